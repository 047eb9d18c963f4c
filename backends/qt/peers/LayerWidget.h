// The base of the widgets of windowed controls (edit field, button, slider).
#pragma once

#include <QFocusEvent>
#include <utility>

#include "backends/kit/LayerCalls.h"
#include "backends/kit/PeerLife.h"
#include "backends/qt/peers/WidgetPeer.h"
#include "components/Events.h"

namespace qtbackend {

// A widget of a windowed control: Tab goes to the layer's tab order, and a focus that the user
// gave it (by clicking it, or Qt by activating the window) is reported.
//
// A handler that a report runs may free the control, and with it the peer, while the widget is
// inside one of its own events or signals, where Qt goes on using the widget once the report has
// returned. The widget then outlives its peer until Qt is done with it (see WidgetPeer): its life
// as the peer's ends at once (no watcher sees it alive, it reports nothing more), it is taken
// out of sight and the focus, and Qt deletes it once back in its loop.
template <class Base>
class LayerWidget : public Base {
 public:
  template <class... Args>
  explicit LayerWidget(components::TWinControl& control, Args&&... args)
      : Base(std::forward<Args>(args)...), control_(control) {}

  // Inside one of its own events or reports: deleting it now would pull it from under Qt.
  bool Busy() const { return busy_ > 0; }
  // Its peer has gone: the widget is the layer's no more.
  void Orphan() {
    life_.End();
    QObject::disconnect(this, nullptr, this, nullptr);
    this->setObjectName(QString());
    this->clearFocus();
    this->hide();
  }

 protected:
  // Counts a stretch of the widget's own code in which a report may free its peer.
  class BusyScope {
   public:
    explicit BusyScope(LayerWidget& widget) : busy_(widget.busy_) { ++busy_; }
    ~BusyScope() { --busy_; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

   private:
    int& busy_;
  };

  bool event(QEvent* event) override {
    if (life_.Ended()) return Base::event(event);
    const BusyScope busy(*this);
    if (HandleTabKey(event, control_)) return true;
    return Base::event(event);
  }
  void focusInEvent(QFocusEvent* event) override {
    Base::focusInEvent(event);
    // The layer's own focus moves are not reported back; it drops a repeated report itself.
    if (kit::LayerFocusMoves().Active() || life_.Ended()) return;
    components::events::FocusEntered(control_);
  }

  components::TWinControl& control_;
  // Watched across every report after which the widget goes on.
  kit::PeerLife life_;

 private:
  int busy_ = 0;
};

}  // namespace qtbackend
