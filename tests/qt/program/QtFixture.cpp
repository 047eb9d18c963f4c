#include "QtFixture.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Program.h"
#include "backends/qt/QtBackend.h"

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace qttest {
namespace {

int argc = 1;
char programName[] = "qt_tests";
char* argv[] = {programName, nullptr};

std::unique_ptr<components::Backend>& BackendSlot() {
  static std::unique_ptr<components::Backend> backend;
  return backend;
}

// The QApplication lives from before the first test to after the last.
class QtEnvironment final : public ::testing::Environment {
 public:
  void SetUp() override { Backend(); }
  void TearDown() override { BackendSlot().reset(); }
};

[[maybe_unused]] const auto* const environment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

template <class T>
T* Child(QWidget* parent, const char* name) {
  T* child = parent->findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(child, nullptr) << name;
  return child;
}

Window FindWindow() {
  Window w;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->windowTitle() == QLatin1String("Form1") && top->isVisible()) w.window = top;
  EXPECT_NE(w.window, nullptr) << "no visible window captioned Form1";
  if (w.window == nullptr) return w;
  w.client = Child<QWidget>(w.window, "ClientArea");
  w.panel = Child<QWidget>(w.window, "Panel1");
  w.label1 = Child<QLabel>(w.window, "Label1");
  w.label2 = Child<QLabel>(w.window, "Label2");
  w.edit = Child<QLineEdit>(w.window, "Edit1");
  w.button = Child<QPushButton>(w.window, "Button1");
  w.slider = Child<QSlider>(w.window, "TrackBar1");
  return w;
}

// Message boxes a test announced through OnMessageBox and that have not opened yet, and the
// timers that look for them.
int expectedBoxes = 0;
int unexpectedBoxesClosed = 0;
std::vector<QPointer<QTimer>> boxPolls;

// A test that ends before its box came leaves no expectation behind for the tests after it.
class ForgetExpectedBoxes final : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override {
    for (const QPointer<QTimer>& poll : boxPolls) delete poll.data();
    boxPolls.clear();
  }
};

[[maybe_unused]] const bool listening = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new ForgetExpectedBoxes);
  return true;
}();

std::string Describe(QWidget* box) {
  std::string text = "\"" + box->windowTitle().toStdString() + "\"";
  if (auto* message = qobject_cast<QMessageBox*>(box))
    text += ": \"" + message->text().toStdString() + "\"";
  return text + " (" + box->metaObject()->className() + ")";
}

// While no test awaits a box, a modal window that stays open for a second fails the running test
// with its caption and text and is closed, so that its loop returns: a box nobody answers would
// otherwise hold the test until its time limit.
void WatchForUnexpectedBoxes() {
  auto* watchdog = new QTimer(qApp);
  auto seen = std::make_shared<std::map<QWidget*, QElapsedTimer>>();
  QObject::connect(watchdog, &QTimer::timeout, watchdog, [seen] {
    std::map<QWidget*, QElapsedTimer> open;
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (!top->isVisible() || !top->isModal()) continue;
      const auto known = seen->find(top);
      open[top] = known != seen->end() ? known->second : QElapsedTimer();
      if (!open[top].isValid()) open[top].start();
    }
    *seen = open;
    if (expectedBoxes > 0) return;
    for (auto& [box, since] : open) {
      if (since.elapsed() < 1000) continue;
      ADD_FAILURE() << "a modal window no test expected: " << Describe(box);
      ++unexpectedBoxesClosed;
      seen->erase(box);
      if (auto* dialog = qobject_cast<QDialog*>(box))
        dialog->done(0);
      else
        box->close();
      return;  // the next one at the next round, after this one's loop has returned
    }
  });
  watchdog->start(100);
}

#if QT_CONFIG(xcb)
// Sees the notification of one change of one property of one window.
class PropertyMark final : public QAbstractNativeEventFilter {
 public:
  PropertyMark(xcb_window_t window, xcb_atom_t atom) : window(window), atom(atom) {}
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t" || message == nullptr) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
    const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    if (notify->window == window && notify->atom == atom) seen = true;
    return false;
  }
  const xcb_window_t window;
  const xcb_atom_t atom;
  bool seen = false;
};
#endif

}  // namespace

components::Backend& Backend() {
  auto& backend = BackendSlot();
  if (!backend) {
    backend = qtbackend::CreateBackend(argc, argv);
    WatchForUnexpectedBoxes();
  }
  return *backend;
}

int UnexpectedBoxesClosed() {
  return unexpectedBoxesClosed;
}

QImage Window::Grab() const {
  return client->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool WaitFor(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > 20000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

bool WaitForTicks(int count) {
  const double target = Form1->Orbit.Angle + count;
  return WaitFor([target] { return Form1->Orbit.Angle >= target; });
}

void DeliverWindowSystemEvents(const Window& w) {
  QCoreApplication::sendPostedEvents();
#if QT_CONFIG(xcb)
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (QGuiApplication::platformName() == QLatin1String("xcb") && x11 != nullptr) {
    // A round trip alone is not enough: Qt takes the X server's events over on a thread of its
    // own, which on a busy machine may hand them to the loop long after the reply came. A change
    // of a property of the window is notified in the same stream after every event sent before
    // it, so once its notification has come through the loop, so have they.
    xcb_connection_t* connection = x11->connection();
    static constexpr char kName[] = "ORBIT_TEST_MARK";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, sizeof kName - 1, kName), nullptr);
    ASSERT_NE(atom, nullptr);
    PropertyMark mark(static_cast<xcb_window_t>(w.window->winId()), atom->atom);
    std::free(atom);
    qApp->installNativeEventFilter(&mark);
    static std::uint32_t count = 0;
    ++count;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, mark.window, mark.atom,
                        XCB_ATOM_CARDINAL, 32, 1, &count);
    xcb_flush(connection);
    EXPECT_TRUE(WaitFor([&mark] { return mark.seen; })) << "the X server's events did not come";
    qApp->removeNativeEventFilter(&mark);
    return;
  }
#endif
  // Qt's offscreen platform has no server: what it sent is in the loop's queue already.
  QGuiApplication::sync();
  QCoreApplication::processEvents();
}

void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
  QWidget* target = QApplication::focusWidget();
  if (target == nullptr) target = QApplication::activeWindow();
  ASSERT_NE(target, nullptr);
  QTest::sendKeyEvent(QTest::Press, target, key, text, modifiers);
  if (QApplication::focusWidget() != nullptr) target = QApplication::focusWidget();
  QTest::sendKeyEvent(QTest::Release, target, key, text, modifiers);
}

void ClickButton(const Window& w) {
  QTest::mouseClick(w.button, Qt::LeftButton);
}

void StopAnimation(const Window& w) {
  ASSERT_TRUE(Form1->Timer1->Enabled());
  ClickButton(w);
  ASSERT_FALSE(Form1->Timer1->Enabled());
}

std::shared_ptr<bool> OnMessageBox(const std::function<void(QMessageBox*)>& inspect) {
  auto done = std::make_shared<bool>(false);
  auto* poll = new QTimer(qApp);
  ++expectedBoxes;
  boxPolls.emplace_back(poll);
  QObject::connect(poll, &QObject::destroyed, [done] {
    if (!*done) --expectedBoxes;
  });
  QObject::connect(poll, &QTimer::timeout, poll, [poll, inspect, done] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(top);
      if (box == nullptr || !box->isVisible()) continue;
      poll->stop();
      QPointer<QMessageBox> guard(box);
      inspect(box);
      if (guard && guard->isVisible()) guard->done(0);
      *done = true;
      --expectedBoxes;
      poll->deleteLater();
      return;
    }
  });
  poll->start(5);
  return done;
}

void QtProgramTest::Run(const std::function<void(Window&)>& steps) {
  Backend();
  bool ran = false;
  // A timer of its own, not a posted call: inside a posted call Qt would hold back the calls
  // posted after it, the window's first paint among them.
  QTimer::singleShot(1, [&] {
    ran = true;
    Window w = FindWindow();
    if (w.window == nullptr || w.slider == nullptr || w.client == nullptr) {
      QCoreApplication::exit(2);
      return;
    }
    // The window has been shown. A window system exposes it some time later (on a busy machine
    // after the steps would have begun), and its first paint comes with that: wait for the
    // exposure, then for everything the system sent until now, so that no paint of the show is
    // left to come during the steps.
    QWindow* handle = w.window->windowHandle();
    EXPECT_TRUE(WaitFor([handle] { return handle != nullptr && handle->isExposed(); }))
        << "the window was shown but never exposed";
    DeliverWindowSystemEvents(w);
    steps(w);
    // The close button.
    w.window->close();
  });
  const int exitCode = app::RunProgram(Backend());
  EXPECT_TRUE(ran);
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(Form1, nullptr);
}

}  // namespace qttest
