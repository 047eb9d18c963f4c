// The common part of this backend's control peers: each owns one Qt widget, follows the layer's
// writes and reports what the user did through the layer's event calls.
#pragma once

#include <QWidget>
#include <memory>

#include "backends/kit/LayerCalls.h"
#include "backends/qt/Conversions.h"
#include "backends/qt/window/KeyboardFocus.h"
#include "components/Backend.h"

namespace qtbackend {

// Who deletes a peer's widget: the peer, always, and nothing else. A control's widget sits in its
// parent's widget, which as its Qt parent would delete it along with itself; a control can outlive
// its parent (the layer only unlinks it), so a widget about to be deleted first hands the peers'
// widgets inside it back to their peers (out of the window, hidden until their peers delete them).
// Qt's parent ownership stays for the widgets Qt makes inside a peer's own widget.
void MarkPeerOwned(QWidget* widget);
void ReleasePeerOwnedChildren(QWidget* container);

// The common part of every widget peer: geometry, visibility, input, font, focus. Widget is the
// class of the peer's widget.
template <class Interface, class Widget = QWidget>
class WidgetPeer : public Interface {
 public:
  ~WidgetPeer() override {
    ReleasePeerOwnedChildren(widget_.get());
    // Freed by a handler that the widget's own event or report runs (LayerWidget): Qt deletes
    // the widget once it is done with it.
    if constexpr (requires(Widget & w) {
                    w.Busy();
                    w.Orphan();
                  }) {
      if (widget_->Busy()) {
        Widget* widget = widget_.release();
        widget->Orphan();
        widget->deleteLater();
      }
    }
  }
  WidgetPeer(const WidgetPeer&) = delete;
  WidgetPeer& operator=(const WidgetPeer&) = delete;

  void SetBounds(const components::TRect& bounds) override;
  // A widget that its parent handed back (see MarkPeerOwned) stays hidden: shown without a
  // parent it would become a window of its own.
  void SetVisible(bool visible) override {
    widget_->setVisible(visible && widget_->parentWidget() != nullptr);
  }
  void SetEnabled(bool enabled) override { widget_->setEnabled(enabled); }
  void SetName(const std::string& name) override { widget_->setObjectName(ToQString(name)); }
  void SetFont(const components::TFont& font, components::Rgb color) override;
  // A focus that the keyboard moved (Tab, activation): Qt's styles show it as such.
  void SetFocus() override {
    const auto move = kit::LayerFocusMoves().Enter();
    widget_->setFocus(Qt::TabFocusReason);
  }
  void SetAccessibleName(const std::string& name) override {
    widget_->setAccessibleName(ToQString(name));
  }

 protected:
  // Takes widget over; the peer is its one owner from now on.
  explicit WidgetPeer(Widget* widget) : widget_(widget) { MarkPeerOwned(widget); }
  // The palette role in which the font's colour shows.
  virtual QPalette::ColorRole TextRole() const { return QPalette::WindowText; }

  // The peer's widget, owned by the peer and by nothing else (see MarkPeerOwned): never null, and
  // never deleted behind the peer's back.
  std::unique_ptr<Widget> widget_;
};

template <class Interface, class Widget>
void WidgetPeer<Interface, Widget>::SetBounds(const components::TRect& bounds) {
  const QRect rect = ToQRect(bounds);
  widget_->setGeometry(bounds.Left, bounds.Top, rect.width(), rect.height());
}

template <class Interface, class Widget>
void WidgetPeer<Interface, Widget>::SetFont(const components::TFont& font, components::Rgb color) {
  widget_->setFont(ToQFont(font));
  QPalette palette = widget_->palette();
  palette.setColor(TextRole(), ToQColor(color));
  widget_->setPalette(palette);
}

}  // namespace qtbackend
