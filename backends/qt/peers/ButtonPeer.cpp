#include "backends/qt/peers/ButtonPeer.h"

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
    connect(this, &QAbstractButton::clicked, this,
            [&button] { components::events::Clicked(button); });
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

class QtButtonPeer final : public WidgetPeer<components::TextPeer, ButtonWidget> {
 public:
  explicit QtButtonPeer(ButtonWidget* widget) : WidgetPeer(widget) {}
  void SetText(const std::string& text) override { widget_->setText(ToQString(text)); }

 protected:
  QPalette::ColorRole TextRole() const override { return QPalette::ButtonText; }
};

}  // namespace

std::unique_ptr<components::TextPeer> MakeButtonPeer(components::TButton& button, QWidget* parent) {
  auto* widget = new ButtonWidget(button, parent);
  widget->show();
  return std::make_unique<QtButtonPeer>(widget);
}

}  // namespace qtbackend
