// The real program on the Qt backend inside the test process: each test runs it, drives its
// window from inside the message loop with Qt's own input events, and closes it as the user would.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>

#include "components/Backend.h"
#include "ui/Unit1.h"

namespace qttest {

// The one backend of this process (it owns the QApplication).
components::Backend& Backend();

// The widgets of the running window, found the way a user or a screen reader finds them.
struct Window {
  QWidget* window = nullptr;  // the top-level window captioned "Form1"
  QWidget* client = nullptr;  // its client area: the drawing area, holding the panel
  QWidget* panel = nullptr;
  QLabel* label1 = nullptr;
  QLabel* label2 = nullptr;
  QLineEdit* edit = nullptr;
  QPushButton* button = nullptr;
  QSlider* slider = nullptr;

  // What the client area shows now, panel and controls included.
  QImage Grab() const;
};

// Processes events until done() holds; false after a generous bound (for a hang, not a measure).
bool WaitFor(const std::function<bool()>& done);
// Waits until the animation has made count more steps.
bool WaitForTicks(int count);

// Delivers every event the window system sent until now (a repaint it asked for among them).
void DeliverWindowSystemEvents(const Window& w);

// A key press and release sent to whatever has the keyboard focus (the window when nothing has),
// with the text that the key types given explicitly.
void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
              const QString& text = QString());
// Clicks the Stop/Start button with the mouse.
void ClickButton(const Window& w);
// Running to stopped, by a click on "Stop".
void StopAnimation(const Window& w);

// Calls inspect with the first message box that opens, from inside the box's own loop, and
// closes the box afterwards if inspect left it open. Returns a flag that turns true once done.
// Until then, and only then, a modal box may stay open: otherwise one that is open for a second
// fails the running test with its text and is closed.
std::shared_ptr<bool> OnMessageBox(const std::function<void(QMessageBox*)>& inspect);
// How many modal windows no test expected have been closed so far.
int UnexpectedBoxesClosed();

class QtProgramTest : public ::testing::Test {
 protected:
  // Runs the program; steps run inside its loop once the window is shown and has had its first
  // paint. Then the window is closed by its close button and the exit code is checked.
  void Run(const std::function<void(Window&)>& steps);
};

}  // namespace qttest
