// The peers of the controls: each owns one Qt widget, follows the layer's writes and reports what
// the user did through the layer's event calls.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "backends/qt/Conversions.h"
#include "vcl/Backend.h"

class QEvent;

namespace qtbackend {

// What every peer of this backend is besides its layer interface: the widget its children sit in.
class QtPeer {
 public:
  virtual ~QtPeer() = default;
  virtual QWidget* Container() const = 0;
};

// While the layer itself moves the keyboard focus, the focus events that follow are not the
// user's and are not reported back.
class LayerFocusScope {
 public:
  LayerFocusScope() { ++depth_; }
  ~LayerFocusScope() { --depth_; }
  LayerFocusScope(const LayerFocusScope&) = delete;
  LayerFocusScope& operator=(const LayerFocusScope&) = delete;
  static bool Active() { return depth_ > 0; }

 private:
  static inline int depth_ = 0;
};

// Who deletes a peer's widget: the peer, always, and nothing else. A control's widget sits in its
// parent's widget, which as its Qt parent would delete it along with itself; a control can outlive
// its parent (the layer only unlinks it), so a widget about to be deleted first hands the peers'
// widgets inside it back to their peers (out of the window, hidden until their peers delete them).
// Qt's parent ownership stays for the widgets Qt makes inside a peer's own widget.
void MarkPeerOwned(QWidget* widget);
void ReleasePeerOwnedChildren(QWidget* container);

// Tab and Shift+Tab belong to the layer's tab order: true when event was one of them and has been
// reported, from within the control that has the focus (or the form).
bool HandleTabKey(QEvent* event, vcl::TWinControl& within);
bool HandleTabKey(QEvent* event, vcl::TForm* form);

// Scrolls a scrolled window that holds widget so far that widget shows, as a control that the
// keyboard focus moves to is scrolled into view.
void ScrollIntoView(QWidget& widget);

// The common part of every widget peer: geometry, visibility, input, font, focus.
template <class Interface>
class WidgetPeer : public Interface, public QtPeer {
 public:
  ~WidgetPeer() override {
    if (widget_) ReleasePeerOwnedChildren(widget_.get());
  }

  void SetBounds(const vcl::TRect& bounds) override;
  void SetVisible(bool visible) override {
    if (widget_) widget_->setVisible(visible);
  }
  void SetEnabled(bool enabled) override {
    if (widget_) widget_->setEnabled(enabled);
  }
  void SetName(const std::string& name) override {
    if (widget_) widget_->setObjectName(ToQString(name));
  }
  void SetFont(const vcl::TFont& font, vcl::Rgb color) override;
  // A focus that the keyboard moved (Tab, activation): an edit field selects its text then.
  void SetFocus() override {
    LayerFocusScope scope;
    if (!widget_) return;
    widget_->setFocus(Qt::TabFocusReason);
    if (widget_) ScrollIntoView(*widget_);
  }
  void SetAccessibleName(const std::string& name) override {
    if (widget_) widget_->setAccessibleName(ToQString(name));
  }
  QWidget* Container() const override { return widget_.get(); }

 protected:
  explicit WidgetPeer(QWidget* widget) : widget_(widget) { MarkPeerOwned(widget); }
  // The palette role in which the font's colour shows.
  virtual QPalette::ColorRole TextRole() const { return QPalette::WindowText; }

  // The peer's widget, owned by the peer (see MarkPeerOwned).
  std::unique_ptr<QWidget> widget_;
};

template <class Interface>
void WidgetPeer<Interface>::SetBounds(const vcl::TRect& bounds) {
  if (!widget_) return;
  const QRect rect = ToQRect(bounds);
  widget_->setGeometry(bounds.Left, bounds.Top, rect.width(), rect.height());
}

template <class Interface>
void WidgetPeer<Interface>::SetFont(const vcl::TFont& font, vcl::Rgb color) {
  if (!widget_) return;
  widget_->setFont(ToQFont(font));
  QPalette palette = widget_->palette();
  palette.setColor(TextRole(), ToQColor(color));
  widget_->setPalette(palette);
}

// container is set to the widget the panel's controls are placed into.
std::unique_ptr<vcl::PanelPeer> MakePanelPeer(QWidget* parent, QWidget*& container);
std::unique_ptr<vcl::TextPeer> MakeLabelPeer(QWidget* parent);
std::unique_ptr<vcl::EditPeer> MakeEditPeer(vcl::TEdit& edit, QWidget* parent);
std::unique_ptr<vcl::TextPeer> MakeButtonPeer(vcl::TButton& button, QWidget* parent);
std::unique_ptr<vcl::TrackBarPeer> MakeTrackBarPeer(vcl::TTrackBar& bar, QWidget* parent);

}  // namespace qtbackend
