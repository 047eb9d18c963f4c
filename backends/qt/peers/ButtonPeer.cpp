#include "backends/qt/peers/ButtonPeer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPushButton>

#include "backends/qt/Conversions.h"
#include "backends/qt/peers/LayerWidget.h"
#include "backends/qt/peers/WidgetPeer.h"
#include "components/Events.h"

namespace qtbackend {
namespace {

// Push button: a click by the mouse, by Space, or by Enter while it has the focus.

class ButtonWidget final : public LayerWidget<QPushButton> {
 public:
  ButtonWidget(components::TButton& button, QWidget* parent)
      : LayerWidget(components::events::Windowed(button), parent) {
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QAbstractButton::clicked, this, [this, &button] {
      // Qt goes on with the button once its signal has returned.
      const BusyScope busy(*this);
      components::events::Clicked(button);
    });
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        modifiers == Qt::NoModifier) {
      event->accept();
      click();
      return;
    }
    QPushButton::keyPressEvent(event);
  }
};

// The button as assistive technology sees it. Qt's own interface presses a button by animating a
// click that lands 100 ms later, and a second press within those 100 ms only restarts the
// animation: two presses gave one click. Here each press is one click, done before the call
// returns, and an error report it raises opens after the caller has its answer.
class AccessibleButton final : public QAccessibleWidget {
 public:
  explicit AccessibleButton(ButtonWidget* button)
      : QAccessibleWidget(button, QAccessible::Button), button_(button) {}

  QString text(QAccessible::Text t) const override {
    QString text = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && text.isEmpty()) text = WithoutMnemonic(button_->text());
    return text;
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.pressed = button_->isDown();
    return state;
  }
  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    if (button_->isEnabled()) names.prepend(pressAction());
    return names;
  }
  void doAction(const QString& action) override {
    if (action != pressAction()) {
      QAccessibleWidget::doAction(action);
      return;
    }
    if (!button_->isEnabled()) return;
    const components::events::AssistiveTechnologyCall call;
    button_->click();
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  // "&Stop" reads "Stop"; "&&" is one ampersand.
  static QString WithoutMnemonic(const QString& caption) {
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
      if (caption[i] == u'&') {
        if (i + 1 >= caption.size()) break;
        ++i;
      }
      shown += caption[i];
    }
    return shown;
  }

  ButtonWidget* button_;
};

QAccessibleInterface* AccessibleButtonFor(const QString&, QObject* object) {
  auto* button = dynamic_cast<ButtonWidget*>(object);
  return button != nullptr ? new AccessibleButton(button) : nullptr;
}

class QtButtonPeer final : public WidgetPeer<components::TextPeer, ButtonWidget> {
 public:
  explicit QtButtonPeer(ButtonWidget* widget) : WidgetPeer(widget) {}
  void SetText(const std::string& text) override { widget_->setText(ToQString(text)); }

 protected:
  QPalette::ColorRole TextRole() const override { return QPalette::ButtonText; }
};

}  // namespace

std::unique_ptr<components::TextPeer> MakeButtonPeer(components::TButton& button, QWidget* parent) {
  static const bool installed = (QAccessible::installFactory(AccessibleButtonFor), true);
  (void)installed;
  auto* widget = new ButtonWidget(button, parent);
  widget->show();
  return std::make_unique<QtButtonPeer>(widget);
}

}  // namespace qtbackend
