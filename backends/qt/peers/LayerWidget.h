// The base of the widgets of windowed controls (edit field, button, slider).
#pragma once

#include <QFocusEvent>
#include <utility>

#include "backends/qt/peers/WidgetPeer.h"
#include "components/Events.h"

namespace qtbackend {

// A widget of a windowed control: Tab goes to the layer's tab order, and a focus that the user
// gave it (by clicking it, or Qt by activating the window) is reported.
template <class Base>
class LayerWidget : public Base {
 public:
  template <class... Args>
  explicit LayerWidget(components::TWinControl& control, Args&&... args)
      : Base(std::forward<Args>(args)...), control_(control) {}

 protected:
  bool event(QEvent* event) override {
    if (HandleTabKey(event, control_)) return true;
    return Base::event(event);
  }
  void focusInEvent(QFocusEvent* event) override {
    Base::focusInEvent(event);
    // The layer's own focus moves are not reported back; it drops a repeated report itself.
    if (kit::LayerFocusMoves().Active()) return;
    components::events::FocusEntered(control_);
  }

  components::TWinControl& control_;
};

}  // namespace qtbackend
