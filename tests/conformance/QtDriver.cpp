// The suite's driver on the Qt backend: the program's real window in this process, found by its
// widgets' names, driven with Qt's own input events on the real clock. On Qt's offscreen
// platform the drawing area is an image; on X11 its pixels are read back from the X server, and
// the window system's exposure is made by covering part of the window and uncovering it.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>
#include <memory>
#include <stdexcept>

#include "Driver.h"
#include "ProcessBackend.h"
#include "RepaintCount.h"
#include "SliderHandle.h"
#include "TimerGate.h"
#include "app/Program.h"
#include "backends/kit/ControlCharacters.h"
#include "backends/qt/QtBackend.h"
#include "components/Form.h"
#include "ui/Unit1.h"

namespace conformance {
namespace {

int argc = 1;
char programName[] = "conformance_qt";
char* argv[] = {programName, nullptr};

// The process's backend owns the QApplication.
using Held = ProcessBackend<components::Backend>;
[[maybe_unused]] const auto* const environment = ::testing::AddGlobalTestEnvironment(new Held);
components::Backend& RealBackend() {
  auto& backend = Held::Slot();
  if (!backend) backend = qtbackend::CreateBackend(argc, argv);
  if (!backend) throw std::runtime_error("no window system for the Qt backend");
  return *backend;
}

bool OnX11() {
  return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Runs the loop until done() holds or ms have passed, waking at least every 5 ms.
bool Loop(const std::function<bool()>& done, std::uint64_t ms) {
  QElapsedTimer clock;
  clock.start();
  QTimer wake;
  wake.start(5);
  while (!done()) {
    if (static_cast<std::uint64_t>(clock.elapsed()) >= ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  return true;
}

components::MessageIcon IconOf(const QMessageBox& box) {
  switch (box.icon()) {
    case QMessageBox::Critical:
      return components::MessageIcon::Stop;
    case QMessageBox::Warning:
      return components::MessageIcon::Warning;
    case QMessageBox::Information:
      return components::MessageIcon::Information;
    default:
      return components::MessageIcon::None;
  }
}

const char* MenuItemText(MenuItem item) {
  switch (item) {
    case MenuItem::Undo:
      return "Undo";
    case MenuItem::Cut:
      return "Cut";
    case MenuItem::Copy:
      return "Copy";
    case MenuItem::Paste:
      return "Paste";
    case MenuItem::Delete:
      return "Delete";
    case MenuItem::SelectAll:
      return "Select All";
  }
  return "";
}

std::string ButtonText(const QAbstractButton* button) {
  return button->text().remove(QLatin1Char('&')).toStdString();
}

class QtDriver final : public Driver {
 public:
  std::string Name() const override { return OnX11() ? "qt_x11" : "qt"; }
  std::optional<std::string> Cannot(Ability ability) const override {
    RealBackend();  // the platform is known once the application is made
    const QString platform = QGuiApplication::platformName();
    switch (ability) {
      case Ability::ReadPixels:
        if (platform == QLatin1String("offscreen") || OnX11()) return std::nullopt;
        return "the pixels of a " + platform.toStdString() + " window cannot be read back";
      case Ability::Expose:
        if (OnX11()) return std::nullopt;
        return "the " + platform.toStdString() +
               " platform has no window system that uncovers a window";
      case Ability::Minimize:
        if (platform == QLatin1String("offscreen")) return std::nullopt;
        return "on " + platform.toStdString() +
               " only a window manager minimises a window, and this display may have none";
      default:
        // The field's and the accessibility's: Qt's own on every platform.
        break;
    }
    return std::nullopt;
  }

  int Run(const Launch& launch, const std::function<void()>& steps) override {
    gate_ = std::make_unique<TimerGate>(RealBackend(), launch.grantedTimerStarts);
    boxes_ = 0;
    QTimer boxWatch;
    QObject::connect(&boxWatch, &QTimer::timeout, [this] { WatchBoxes(); });
    boxWatch.start(5);
    // A timer of its own, not a posted call: inside a posted call Qt would hold back the calls
    // posted after it, the window's first paint among them.
    QTimer starter;
    bool started = false;
    QElapsedTimer activationWait;
    activationWait.start();
    QObject::connect(&starter, &QTimer::timeout, [&] {
      if (started || box_ || Form1 == nullptr || !FindWindow()) return;
      // The user starts on an active window: on a real display its activation (and with it the
      // keyboard focus on the first control) arrives from the X server some time after the show.
      // Wait for it, but not for ever: a display that never activates the window fails the focus
      // checks instead of hanging the suite.
      if (!window_->isActiveWindow() && activationWait.elapsed() < 2000) return;
      started = true;
      starter.stop();
      // The window has been shown; its first paint was posted behind the show.
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
      steps();
      if (window_ && window_->isVisible()) window_->close();
    });
    starter.start(1);
    const int exitCode = app::RunProgram(*gate_);
    window_ = nullptr;
    return exitCode;
  }
  void RefuseTimers(bool refuse) override { gate_->Refuse(refuse); }

  void Type(char32_t c) override {
    const QString text = QString::fromUcs4(&c, 1);
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    if (c == U'\b') {
      key = Qt::Key_Backspace;
    } else if (c == U'\r') {
      key = Qt::Key_Return;
    } else if (c == U'\x1b') {
      key = Qt::Key_Escape;
    } else if (c > 0 && c < 0x20) {
      // Ctrl with a letter, as X sends it: the control character as the key's text.
      key = static_cast<Qt::Key>(Qt::Key_A + static_cast<int>(c) - 1);
      modifiers = Qt::ControlModifier;
    } else if (c < 0x100) {
      key = static_cast<Qt::Key>(QChar(static_cast<char16_t>(c)).toUpper().unicode());
    }
    SendKey(key, modifiers, text);
  }
  void Paste(const std::string& text) override {
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (field == nullptr) return;
    QApplication::clipboard()->setText(QString::fromStdString(text));
    field->paste();
  }
  void Press(Key key) override {
    switch (key) {
      case Key::Backspace:
        SendKey(Qt::Key_Backspace, Qt::NoModifier, "\b");
        break;
      case Key::Delete:
        SendKey(Qt::Key_Delete, Qt::NoModifier, "\x7f");
        break;
      case Key::Home:
        SendKey(Qt::Key_Home, Qt::NoModifier, {});
        break;
      case Key::End:
        SendKey(Qt::Key_End, Qt::NoModifier, {});
        break;
      case Key::Left:
        SendKey(Qt::Key_Left, Qt::NoModifier, {});
        break;
      case Key::Right:
        SendKey(Qt::Key_Right, Qt::NoModifier, {});
        break;
      case Key::PageUp:
        SendKey(Qt::Key_PageUp, Qt::NoModifier, {});
        break;
      case Key::PageDown:
        SendKey(Qt::Key_PageDown, Qt::NoModifier, {});
        break;
      case Key::Tab:
        SendKey(Qt::Key_Tab, Qt::NoModifier, "\t");
        break;
      case Key::ShiftTab:
        SendKey(Qt::Key_Backtab, Qt::ShiftModifier, {});
        break;
      case Key::Enter:
        SendKey(Qt::Key_Return, Qt::NoModifier, "\r");
        break;
      case Key::Escape:
        SendKey(Qt::Key_Escape, Qt::NoModifier, "\x1b");
        break;
      case Key::Space:
        SendKey(Qt::Key_Space, Qt::NoModifier, " ");
        break;
      case Key::SelectAll:
        // The field's own select-all, as its context menu offers it: Ctrl+A is a typed
        // character that the program's key filter sees.
        if (auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget())) field->selectAll();
        break;
      case Key::Undo:
        if (auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
          // What came after the last edit, before the user opens the menu.
          QCoreApplication::processEvents();
          std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
          for (QAction* action : menu->actions())
            if (action->text().remove(u'&').startsWith(QLatin1String("Undo")) &&
                action->isEnabled())
              action->trigger();
        }
        break;
      case Key::ShiftInsert:
        SendKey(Qt::Key_Insert, Qt::ShiftModifier, {});
        break;
      case Key::CtrlInsert:
        SendKey(Qt::Key_Insert, Qt::ControlModifier, {});
        break;
      case Key::ShiftDelete:
        SendKey(Qt::Key_Delete, Qt::ShiftModifier, {});
        break;
    }
  }
  void PressCtrlWith(char letter) override {
    const char32_t typed = kit::ControlCharacterOf(letter);
    if (typed == 0) throw std::logic_error("Ctrl goes with a letter here");
    // As X sends it: the letter's key, its control character as the text.
    SendKey(static_cast<Qt::Key>(Qt::Key_A + static_cast<int>(typed) - 1), Qt::ControlModifier,
            QString(QChar(static_cast<char16_t>(typed))));
  }
  // The keymaps of X11 and of Wayland give Ctrl with a letter its control character as the key's
  // text, and the field hands that to the key filter before the line edit could take the key as a
  // shortcut of its own.
  std::optional<char32_t> TypedWithCtrl(char letter) const override {
    return kit::ControlCharacterOf(letter);
  }
  void SetClipboard(const std::string& text) override {
    QApplication::clipboard()->setText(QString::fromStdString(text));
  }
  std::string Clipboard() override { return QApplication::clipboard()->text().toStdString(); }
  void Click(const std::string& control) override {
    QWidget* widget = Widget(control);
    // A click into the window activates it, as the window system does (after a message box,
    // for one).
    if (!window_->isActiveWindow()) {
      window_->activateWindow();
      Loop([this] { return window_->isActiveWindow(); }, 2000);
    }
    if (auto* slider = qobject_cast<QSlider*>(widget)) {
      // On the thumb, so that the click moves nothing.
      const QPoint at = qttest::SliderHandleRect(slider).center();
      QTest::mousePress(slider, Qt::LeftButton, {}, at);
      QTest::mouseRelease(slider, Qt::LeftButton, {}, at);
      return;
    }
    QTest::mouseClick(widget, Qt::LeftButton);
  }
  // The field opens its menu as a popup: a timer finds it once it shows and clicks the item,
  // which closes it.
  void FromContextMenu(const std::string& control, MenuItem item) override {
    auto* field = qobject_cast<QLineEdit*>(Widget(control));
    if (field == nullptr) throw std::logic_error(control + " has no context menu");
    const QString wanted = QString::fromLatin1(MenuItemText(item));
    bool chosen = false;
    QString fault;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr || chosen) return;
      chosen = true;
      for (QAction* action : menu->actions()) {
        if (action->text().remove(u'&').section(u'\t', 0, 0) != wanted) continue;
        if (!action->isEnabled()) break;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        return;
      }
      fault = "no enabled item " + wanted + " in the context menu";
      menu->close();
    });
    poll.start(5);
    const QPoint at = field->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, field->mapToGlobal(at));
    QApplication::sendEvent(field, &event);
    EXPECT_TRUE(Loop([&] { return chosen; }, 20000)) << "no context menu";
    EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
    // What the item did, handled.
    QCoreApplication::processEvents();
    // The window system gives the window its activation back once the menu has closed (or the
    // box that an item opened). The offscreen platform can lose it when the menu closes before
    // its own activation has arrived, as it does under the emulator: given back here, so that the
    // keys that follow reach the field as they would on a display.
    if (!window_->isActiveWindow() && QApplication::activePopupWidget() == nullptr &&
        QApplication::activeModalWidget() == nullptr) {
      window_->activateWindow();
      Loop([this] { return window_->isActiveWindow(); }, 2000);
    }
  }

  // Through the field's accessible value, as the AT-SPI bridge sets it; the call answers nothing.
  OutsideAnswer SetTextFromOutside(const std::string& control, const std::string& text) override {
    QAccessibleInterface* object = QAccessible::queryAccessibleInterface(Widget(control));
    if (object == nullptr) throw std::logic_error(control + " has no accessible interface");
    const int boxes = boxes_;
    object->setText(QAccessible::Value, QString::fromStdString(text));
    return OutsideAnswer{std::nullopt, boxes_ == boxes};
  }

  std::string Text(const std::string& control) override {
    QWidget* widget = Widget(control);
    if (auto* field = qobject_cast<QLineEdit*>(widget)) return field->text().toStdString();
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text().toStdString();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text().toStdString();
    return widget->windowTitle().toStdString();
  }
  std::string ControlText(const std::string& control) override {
    auto* field = qobject_cast<QLineEdit*>(Widget(control));
    if (field == nullptr) throw std::logic_error(control + " is no field");
    return field->text().toStdString();
  }
  std::int32_t SliderPosition(const std::string& control) override {
    auto* slider = qobject_cast<QSlider*>(Widget(control));
    return slider != nullptr ? slider->value() : -1;
  }
  bool Enabled(const std::string& control) override { return Widget(control)->isEnabled(); }
  std::string Focused() override {
    for (QWidget* w = QApplication::focusWidget(); w != nullptr && w != window_;
         w = w->parentWidget()) {
      const QString name = w->objectName();
      if (name == QLatin1String("Edit1") || name == QLatin1String("Button1") ||
          name == QLatin1String("TrackBar1"))
        return name.toStdString();
    }
    return {};
  }
  std::string Caption() override { return window_->windowTitle().toStdString(); }
  std::string AccessibleName(const std::string& control) override {
    QAccessibleInterface* object = QAccessible::queryAccessibleInterface(Widget(control));
    return object != nullptr ? object->text(QAccessible::Name).toStdString() : std::string();
  }
  // What the AT-SPI bridge reads of a text: the text interface's characters, all of them. Its
  // value must be the same.
  std::string AccessibleText(const std::string& control) override {
    QAccessibleInterface* object = QAccessible::queryAccessibleInterface(Widget(control));
    QAccessibleTextInterface* text = object != nullptr ? object->textInterface() : nullptr;
    if (text == nullptr) return {};
    const QString all = text->text(0, text->characterCount());
    EXPECT_TRUE(object->text(QAccessible::Value) == all) << "the value is not the text";
    return all.toStdString();
  }
  // The client area is the widget that the window's viewport scrolls.
  components::TRect ClientBounds(const std::string& control) override {
    QWidget* widget = Widget(control);
    return Bounds(QRect(widget->mapTo(client_, QPoint(0, 0)), widget->size()));
  }
  components::TRect ShownArea() override {
    QWidget* viewport = client_->parentWidget();
    return Bounds(QRect(client_->mapFrom(viewport, QPoint(0, 0)), viewport->size()));
  }
  Picture DrawingArea() override {
    QCoreApplication::processEvents();
    QImage image;
    if (OnX11()) {
      QScreen* screen = client_->screen();
      image = screen->grabWindow(client_->winId()).toImage();
    } else {
      image = client_->grab().toImage();
    }
    image = image.convertToFormat(QImage::Format_RGB32);
    Picture picture;
    picture.width = image.width();
    picture.height = image.height();
    picture.pixels.reserve(static_cast<std::size_t>(picture.width) *
                           static_cast<std::size_t>(picture.height));
    for (int y = 0; y < image.height(); ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < image.width(); ++x)
        picture.pixels.push_back(components::Rgb{static_cast<std::uint8_t>(qRed(line[x])),
                                                 static_cast<std::uint8_t>(qGreen(line[x])),
                                                 static_cast<std::uint8_t>(qBlue(line[x]))});
    }
    return picture;
  }
  double DevicePixelRatio() override {
    RealBackend();
    if (client_) return client_->devicePixelRatioF();
    return QGuiApplication::primaryScreen()->devicePixelRatio();
  }
  components::Rgb WindowColor() override {
    return components::ColorToRgb(Form1->Color(), RealBackend());
  }

  std::uint64_t Now() override {
    static QElapsedTimer clock = [] {
      QElapsedTimer c;
      c.start();
      return c;
    }();
    return static_cast<std::uint64_t>(clock.elapsed());
  }
  bool VirtualTime() const override { return false; }
  void Advance(std::uint64_t ms) override {
    Loop([] { return false; }, ms);
  }
  bool WaitUntil(const std::function<bool()>& done, std::uint64_t atMostMs) override {
    return Loop(done, atMostMs);
  }

  void Expose(const components::TRect& area) override {
    // Something covers part of the drawing area and goes away: the X server asks the window to
    // repaint what it uncovers.
    RepaintCount paints;
    {
      QWidget cover(nullptr,
                    Qt::ToolTip | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
      cover.setAutoFillBackground(true);
      cover.setPalette(QPalette(Qt::magenta));
      cover.setGeometry(
          QRect(client_->mapToGlobal(QPoint(area.Left, area.Top)),
                QSize(static_cast<int>(area.Width()), static_cast<int>(area.Height()))));
      cover.show();
      Loop([&] { return cover.windowHandle() != nullptr && cover.windowHandle()->isExposed(); },
           5000);
      Advance(50);
      paints.count = 0;
    }
    EXPECT_TRUE(Loop([&] { return paints.count > 0; }, 5000)) << "no repaint after the exposure";
    Advance(50);
  }
  void Minimize() override { window_->showMinimized(); }
  void Restore() override { window_->showNormal(); }
  bool Minimized() override { return window_->isMinimized(); }
  void Resize(std::int32_t outerWidth, std::int32_t outerHeight) override {
    const QSize frame = window_->frameGeometry().size() - window_->size();
    window_->resize(QSize(outerWidth, outerHeight) - frame);
    EXPECT_TRUE(
        Loop([&] { return Form1->Width() == outerWidth && Form1->Height() == outerHeight; }, 5000))
        << "the layer did not get the new size";
    QCoreApplication::processEvents();
  }
  void ScrollToStart() override {
    auto* area = qobject_cast<QAbstractScrollArea*>(window_.data());
    if (area == nullptr) throw std::logic_error("the window does not scroll");
    area->horizontalScrollBar()->setValue(0);
    area->verticalScrollBar()->setValue(0);
  }
  void Close() override { window_->close(); }

  void OnMessageBox(std::function<void(const MessageBoxView&)> inspect) override {
    inspect_ = std::move(inspect);
  }
  void PressButton(const std::string& name) override {
    if (!box_) throw std::logic_error("no message box is open");
    for (QAbstractButton* button : box_->buttons())
      if (ButtonText(button) == name) {
        QTest::mouseClick(button, Qt::LeftButton);
        return;
      }
    throw std::logic_error("the box has no button " + name);
  }
  int MessageBoxesShown() override { return boxes_; }

 private:
  bool FindWindow() {
    window_ = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->windowTitle() == QLatin1String("Form1") && top->isVisible()) window_ = top;
    if (window_ == nullptr) return false;
    client_ = window_->findChild<QWidget*>(QStringLiteral("ClientArea"));
    return client_ != nullptr;
  }
  static components::TRect Bounds(const QRect& rect) {
    return components::TRect{rect.left(), rect.top(), rect.left() + rect.width(),
                             rect.top() + rect.height()};
  }
  QWidget* Widget(const std::string& control) {
    QWidget* widget = window_->findChild<QWidget*>(QString::fromStdString(control));
    if (widget == nullptr) throw std::logic_error("the window has no control " + control);
    return widget;
  }
  // A key press and release to whatever has the keyboard focus (the window when nothing has).
  void SendKey(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QPointer<QWidget> target = QApplication::focusWidget();
    if (target == nullptr) target = window_;
    QTest::sendKeyEvent(QTest::Press, target, key, text, modifiers);
    // The release goes where the focus is now: the press may have moved it, or freed its widget.
    if (QApplication::focusWidget() != nullptr) target = QApplication::focusWidget();
    if (target == nullptr) target = window_;
    QTest::sendKeyEvent(QTest::Release, target, key, text, modifiers);
  }
  // Each box as it opens, from inside its own loop: shown to inspect, then closed if still open.
  void WatchBoxes() {
    if (box_) return;
    for (QWidget* top : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(top);
      if (box == nullptr || !box->isVisible() || box->property("seen").toBool()) continue;
      box->setProperty("seen", true);
      box_ = box;
      ++boxes_;
      MessageBoxView view{
          box->text().toStdString(), box->windowTitle().toStdString(), {}, IconOf(*box)};
      for (QAbstractButton* button : box->buttons()) view.buttons.push_back(ButtonText(button));
      if (inspect_) inspect_(view);
      if (box_ && box_->isVisible() && !box_->buttons().isEmpty())
        QTest::mouseClick(box_->buttons().front(), Qt::LeftButton);
      box_ = nullptr;
      return;
    }
  }

  std::unique_ptr<TimerGate> gate_;
  QPointer<QWidget> window_;
  QPointer<QWidget> client_;
  QPointer<QMessageBox> box_;
  std::function<void(const MessageBoxView&)> inspect_;
  int boxes_ = 0;
};

}  // namespace

std::unique_ptr<Driver> MakeDriver() {
  return std::make_unique<QtDriver>();
}

}  // namespace conformance
