#include "backends/qt/FormWindow.h"

#include <QBackingStore>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QShowEvent>
#include <QWindow>
#include <algorithm>

#include "backends/qt/Conversions.h"
#include "vcl/Events.h"

namespace qtbackend {
namespace {

vcl::TRect ToTRect(const QRect& rect) {
  return vcl::TRect{rect.left(), rect.top(), rect.left() + rect.width(),
                    rect.top() + rect.height()};
}

}  // namespace

// ---------------------------------------------------------------------------------------------

ClientArea::ClientArea(FormWindow& window) : QWidget(&window), window_(window), screen_(this) {
  setObjectName(QStringLiteral("ClientArea"));
  setFocusPolicy(Qt::NoFocus);
  // The backing store keeps what the program drew: a paint replays only the drawings since the
  // last one, and a larger size repaints only what it uncovers.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setAttribute(Qt::WA_StaticContents);
}

void ClientArea::paintEvent(QPaintEvent* event) {
  QBackingStore* store = window()->backingStore();
  if (store == nullptr || redirected(nullptr) != store->paintDevice()) {
    // A picture of the client area taken elsewhere (grab, render): what the screen shows.
    PaintCopy(event->region());
    return;
  }
  // Before the first paint the backing store holds nothing: what was drawn on the window until
  // then is lost, as on a window that was not yet mapped.
  if (!painted_) screen_.Discard();
  painted_ = true;
  // What neither the kept pixels nor the drawings since the last paint cover, Qt repaints for
  // its own reasons (the first show, a restore, a scroll, a lost backing store): that is the
  // window system's repaint, erased first, and the drawings it makes are replayed by this very
  // paint.
  const QRegion uncovered = screen_.Uncovered(event->region().subtracted(keptArea_));
  QPainter painter(this);
  if (!kept_.isNull()) {
    painter.drawImage(keptArea_.topLeft(), kept_);
    kept_ = QImage();
    keptArea_ = QRect();
  }
  screen_.BeginPaint();
  if (window_.Repaints()) {
    for (const QRect& rect : uncovered) window_.Repaint(rect);
  } else {
    for (const QRect& rect : uncovered) painter.fillRect(rect, window_.Background());
  }
  screen_.Replay(painter);
  screen_.EndPaint();
  shownOffset_ = mapTo(window(), QPoint(0, 0));
  shownArea_ = visibleRegion().boundingRect();
}

const QImage* ClientArea::StoreImage() {
  QBackingStore* store = window()->backingStore();
  const QPaintDevice* device = store != nullptr ? store->paintDevice() : nullptr;
  if (device == nullptr || device->devType() != QInternal::Image) return nullptr;
  return static_cast<const QImage*>(device);
}

void ClientArea::PaintCopy(const QRegion& region) {
  QPainter painter(this);
  for (const QRect& rect : region) painter.fillRect(rect, window_.Background());
  const QImage* shown = StoreImage();
  if (painted_ && shown != nullptr) {
    const QRect area = region.boundingRect() & shownArea_;
    const qreal ratio = devicePixelRatioF();
    const QRectF source((area.topLeft() + shownOffset_).toPointF() * ratio,
                        area.size().toSizeF() * ratio);
    if (!area.isEmpty()) painter.drawImage(QRectF(area), *shown, source);
  }
  if (!kept_.isNull()) painter.drawImage(keptArea_.topLeft(), kept_);
  // The drawings since the last paint show too, and stay for the window's own next paint.
  screen_.Replay(painter, false);
}

void ClientArea::KeepShown(const QSize& size) {
  // Only once between two paints: until the next one, the backing store still holds what the
  // last paint left.
  if (!painted_ || !kept_.isNull()) return;
  const QImage* image = StoreImage();
  if (image == nullptr) return;
  const QImage& shown = *image;
  const QRect area = shownArea_ & QRect(QPoint(0, 0), size);
  const qreal ratio = devicePixelRatioF();
  const QRect pixels(((area.topLeft() + shownOffset_).toPointF() * ratio).toPoint(),
                     (area.size().toSizeF() * ratio).toSize());
  if (area.isEmpty() || !shown.rect().contains(pixels)) return;
  kept_ = shown.copy(pixels);
  kept_.setDevicePixelRatio(ratio);
  keptArea_ = area;
}

void ClientArea::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const QSize before = event->oldSize().expandedTo(QSize(0, 0));
  const QSize after = size();
  // Qt repaints the whole window at a new size, the backing store made anew: what both sizes
  // share is kept for that paint, as a window system keeps it.
  KeepShown(before.boundedTo(after));
  if (!window_.Repaints()) return;
  // Only the strips that the new size uncovers are repainted.
  if (after.width() > before.width())
    window_.Repaint(QRect(before.width(), 0, after.width() - before.width(), after.height()));
  if (after.height() > before.height()) {
    const int width = std::min(before.width(), after.width());
    if (width > 0)
      window_.Repaint(QRect(0, before.height(), width, after.height() - before.height()));
  }
}

// ---------------------------------------------------------------------------------------------

FormWindow::FormWindow(vcl::TForm& form)
    : QScrollArea(nullptr), form_(form), client_(new ClientArea(*this)) {
  setObjectName(ToQString(form.Name()));
  setWindowFlags(Qt::Window);
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::NoFocus);
  setWidgetResizable(true);
  setWidget(client_);
  client_->setAutoFillBackground(false);
  viewport()->setFocusPolicy(Qt::NoFocus);
}

void FormWindow::SetBackground(const QColor& color) {
  background_ = color;
  for (QWidget* widget :
       {static_cast<QWidget*>(this), viewport(), static_cast<QWidget*>(client_)}) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
  }
}

QMargins FormWindow::FrameMargins() const {
  const QWindow* window = windowHandle();
  return window != nullptr && isVisible() ? window->frameMargins() : appliedMargins_;
}

void FormWindow::SetOuterBounds(const QRect& outer) {
  outer_ = outer;
  ApplyOuterBounds();
}

void FormWindow::ApplyOuterBounds() {
  if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) return;
  ++applying_;
  const QMargins m = appliedMargins_;
  move(outer_.topLeft());
  resize(std::max(1, outer_.width() - m.left() - m.right()),
         std::max(1, outer_.height() - m.top() - m.bottom()));
  reportedOuter_ = outer_.size();
  --applying_;
}

void FormWindow::GeometryChanged() {
  if (!shownOnce_ || applying_ > 0) return;
  const QMargins margins = FrameMargins();
  if (margins != appliedMargins_ && windowState() == Qt::WindowNoState) {
    // The window manager's frame is known now: the outer size stays, the client size gives way.
    appliedMargins_ = margins;
    ApplyOuterBounds();
    return;
  }
  if (minimized_) return;
  const QSize outer = frameGeometry().size();
  if (outer != reportedOuter_) {
    reportedOuter_ = outer;
    vcl::events::Resized(form_, outer.width(), outer.height());
  }
}

void FormWindow::ShowAs(vcl::ShowRequest request) {
  switch (request) {
    case vcl::ShowRequest::Normal:
      show();
      raise();
      activateWindow();
      break;
    case vcl::ShowRequest::Maximized:
      showMaximized();
      raise();
      activateWindow();
      break;
    case vcl::ShowRequest::MinimizedNoActivate:
      setAttribute(Qt::WA_ShowWithoutActivating, true);
      showMinimized();
      break;
  }
}

void FormWindow::CloseFromLayer() {
  closingFromLayer_ = true;
  close();
  closingFromLayer_ = false;
}

void FormWindow::Repaint(const QRect& area) {
  if (area.isEmpty()) return;
  vcl::events::Paint(form_, ToTRect(area), true);
}

void FormWindow::RepaintAll() {
  if (Repaints()) Repaint(client_->rect());
}

bool FormWindow::event(QEvent* event) {
  if (HandleTabKey(event, &form_)) return true;
  if (event->type() == QEvent::WindowActivate) GeometryChanged();
  return QScrollArea::event(event);
}

bool FormWindow::focusNextPrevChild(bool) {
  // The focus moves only by the layer's tab order. Qt asks here when the focused widget is
  // disabled or hidden; the layer moves the focus on its own then.
  return false;
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
  // The window's scroll bars do not follow the keyboard.
  event->ignore();
}

void FormWindow::closeEvent(QCloseEvent* event) {
  if (closingFromLayer_) {
    event->accept();
    return;
  }
  // The close button, the window menu, Alt+F4: the layer decides, and closes through Close().
  event->ignore();
  vcl::events::CloseRequested(form_);
}

void FormWindow::changeEvent(QEvent* event) {
  QScrollArea::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange) return;
  const bool minimized = isMinimized();
  if (minimized != minimized_) {
    minimized_ = minimized;
    if (!minimized) setAttribute(Qt::WA_ShowWithoutActivating, false);
    if (shownOnce_) {
      vcl::events::Minimized(form_, minimized);
      // Restored: the whole client area is repainted.
      if (!minimized) RepaintAll();
    }
  }
  GeometryChanged();
}

void FormWindow::showEvent(QShowEvent* event) {
  QScrollArea::showEvent(event);
  if (shownOnce_) return;
  shownOnce_ = true;
  minimized_ = isMinimized();
  if (minimized_) {
    vcl::events::Minimized(form_, true);
    return;
  }
  // The first show paints the whole client area: the client area's first paint is the window
  // system's repaint of all of it.
}

void FormWindow::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  GeometryChanged();
}

void FormWindow::moveEvent(QMoveEvent* event) {
  QScrollArea::moveEvent(event);
  GeometryChanged();
}

// ---------------------------------------------------------------------------------------------

FormPeerImpl::FormPeerImpl(vcl::TForm& form) : window_(std::make_unique<FormWindow>(form)) {}

FormPeerImpl::~FormPeerImpl() {
  ReleasePeerOwnedChildren(window_->Client());
}

void FormPeerImpl::SetVisible(bool visible) {
  if (!window_) return;
  // The first show is the layer's Show with the launcher's request.
  if (!visible)
    window_->hide();
  else if (window_->ShownOnce())
    window_->show();
}

void FormPeerImpl::SetEnabled(bool enabled) {
  if (window_) window_->setEnabled(enabled);
}

void FormPeerImpl::SetFont(const vcl::TFont& font) {
  if (window_) window_->setFont(ToQFont(font));
}

void FormPeerImpl::SetText(const std::string& text) {
  if (window_) window_->setWindowTitle(ToQString(text));
}

vcl::PaintDevice& FormPeerImpl::Screen() {
  return window_->Client()->Screen();
}

void FormPeerImpl::SetColor(vcl::TColor, vcl::Rgb screen) {
  if (!window_) return;
  const QColor color = ToQColor(screen);
  if (color == window_->Background()) return;
  window_->SetBackground(color);
  if (!window_->ShownOnce()) return;
  // A new colour on a shown window repaints it, as the window system asks.
  QPointer<FormWindow> window(window_.get());
  QMetaObject::invokeMethod(
      window_.get(),
      [window] {
        if (window) window->RepaintAll();
      },
      Qt::QueuedConnection);
}

void FormPeerImpl::SetBounds(const vcl::TRect& bounds) {
  if (!window_) return;
  const QRect rect = ToQRect(bounds);
  window_->SetOuterBounds(QRect(bounds.Left, bounds.Top, rect.width(), rect.height()));
}

void FormPeerImpl::SetScrollExtent(std::int32_t right, std::int32_t bottom) {
  if (window_) window_->Client()->setMinimumSize(std::max(0, right), std::max(0, bottom));
}

void FormPeerImpl::Show(vcl::ShowRequest request) {
  if (window_) window_->ShowAs(request);
}

void FormPeerImpl::ClearFocus() {
  if (!window_) return;
  LayerFocusScope scope;
  if (QWidget* focused = window_->focusWidget()) focused->clearFocus();
}

void FormPeerImpl::Close() {
  if (window_) window_->CloseFromLayer();
}

QWidget* FormPeerImpl::Container() const {
  return window_ ? window_->Client() : nullptr;
}

}  // namespace qtbackend
