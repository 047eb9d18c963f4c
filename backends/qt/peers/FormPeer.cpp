#include "backends/qt/peers/FormPeer.h"

#include <algorithm>

#include "backends/kit/LayerCalls.h"
#include "backends/qt/Conversions.h"
#include "backends/qt/peers/WidgetPeer.h"

namespace qtbackend {

QtFormPeer::QtFormPeer(components::TForm& form, kit::Containers<QWidget*>& containers)
    : window_(std::make_unique<FormWindow>(form)),
      container_(containers.Add(*this, window_->Client())) {}

QtFormPeer::~QtFormPeer() {
  ReleasePeerOwnedChildren(window_->Client());
}

void QtFormPeer::SetVisible(bool visible) {
  if (!window_) return;
  // The first show is the layer's Show with the launcher's request.
  if (!visible)
    window_->hide();
  else if (window_->ShownOnce())
    window_->show();
}

void QtFormPeer::SetEnabled(bool enabled) {
  if (window_) window_->setEnabled(enabled);
}

void QtFormPeer::SetName(const std::string& name) {
  if (window_) window_->setObjectName(ToQString(name));
}

void QtFormPeer::SetFont(const components::TFont& font, components::Rgb) {
  if (window_) window_->setFont(ToQFont(font));
}

void QtFormPeer::SetAccessibleName(const std::string& name) {
  if (window_) window_->setAccessibleName(ToQString(name));
}

void QtFormPeer::SetText(const std::string& text) {
  if (window_) window_->setWindowTitle(ToQString(text));
}

components::PaintDevice& QtFormPeer::Screen() {
  return window_->Client()->Screen();
}

void QtFormPeer::SetColor(components::TColor, components::Rgb screen) {
  if (!window_) return;
  const QColor color = ToQColor(screen);
  if (color == window_->Background()) return;
  window_->SetBackground(color);
  if (!window_->ShownOnce()) return;
  // A new colour on a shown window repaints it, as the window system asks (not once the window
  // has gone, which takes the queued call with it).
  QMetaObject::invokeMethod(
      window_.get(), [window = window_.get()] { window->RepaintAll(); }, Qt::QueuedConnection);
}

void QtFormPeer::SetBounds(const components::TRect& bounds) {
  if (!window_) return;
  const QRect rect = ToQRect(bounds);
  window_->SetOuterBounds(QRect(bounds.Left, bounds.Top, rect.width(), rect.height()));
}

void QtFormPeer::SetScrollExtent(std::int32_t right, std::int32_t bottom) {
  if (window_) window_->Client()->setMinimumSize(std::max(0, right), std::max(0, bottom));
}

void QtFormPeer::Show(components::ShowRequest request) {
  if (window_) window_->ShowAs(request);
}

void QtFormPeer::ClearFocus() {
  if (!window_) return;
  const auto move = kit::LayerFocusMoves().Enter();
  if (QWidget* focused = window_->focusWidget()) focused->clearFocus();
}

void QtFormPeer::ScrollIntoView(const components::TRect& area) {
  if (window_) window_->ScrollIntoView(ToQRect(area));
}

void QtFormPeer::Close() {
  if (window_) window_->CloseFromLayer();
}

}  // namespace qtbackend
