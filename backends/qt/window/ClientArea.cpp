#include "backends/qt/window/ClientArea.h"

#include <QChildEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

#include "backends/qt/window/FormWindow.h"

namespace qtbackend {
namespace {

// The most pixels read back from the X server at once, in bytes.
constexpr int kReadBytes = 64 * 1024;

// Where Qt's own paints of the client area go on X11: nowhere, the drawing window shows instead.
// A picture taken of the window (grab, render) paints onto its own device, not onto this.
class NoPaintEngine final : public QPaintEngine {
 public:
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  void drawRects(const QRect*, int) override {}
  void drawRects(const QRectF*, int) override {}
  void drawPath(const QPainterPath&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
  void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
  void drawTextItem(const QPointF&, const QTextItem&) override {}
  Type type() const override { return User; }
};

}  // namespace

ClientArea::ClientArea(FormWindow& window)
    : QWidget(&window),
      window_(window),
      screen_(this),
      onX11_(XcbSurface::Available()),
      image_(this) {
  setObjectName(QStringLiteral("ClientArea"));
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  // A larger size repaints only what it uncovers.
  setAttribute(Qt::WA_StaticContents);
  // On X11 the client area is a window of its own, so that the drawing window inside it scrolls
  // with it and the window's scroll bars clip it; Qt's backing store keeps nothing of it, since
  // nothing of Qt's would show there.
  if (onX11_) {
    setAttribute(Qt::WA_NativeWindow);
    setAttribute(Qt::WA_PaintOnScreen);
  }
  screen_.SetSurface(onX11_ ? nullptr : &image_);
}

ClientArea::~ClientArea() {
  screen_.SetSurface(nullptr);
}

void ClientArea::StartWaylandSubsurface() {
  if (waylandTried_) return;
  waylandTried_ = true;
#if defined(ORBIT_WAYLAND_SUBSURFACE)
  wayland_ = WaylandSubsurface::Create(this, window_.Background().rgb(),
                                       [this](const QRect& device) { Exposed(device); });
  if (!wayland_) return;
  screen_.SetSurface(wayland_.get());
  // The sub-surface follows the controls, which lie below it, and the viewport, which clips it.
  for (QObject* child : children())
    if (child->isWidgetType()) child->installEventFilter(this);
  if (parentWidget() != nullptr) parentWidget()->installEventFilter(this);
  PlaceWaylandSubsurface();
#endif
}

void ClientArea::PlaceWaylandSubsurface() {
  if (!wayland_ || wayland_->Place()) return;
  // The image shows the client area from now on, repainted whole at its first paint.
  screen_.SetSurface(&image_);
  wayland_.reset();
  exposedOnce_ = false;
  update();
}

void ClientArea::childEvent(QChildEvent* event) {
  QWidget::childEvent(event);
  if (wayland_ && event->added() && event->child()->isWidgetType()) {
    event->child()->installEventFilter(this);
    PlaceWaylandSubsurface();
  }
}

bool ClientArea::eventFilter(QObject* watched, QEvent* event) {
  if (wayland_) {
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::Hide:
        if (watched->isWidgetType()) PlaceWaylandSubsurface();
        break;
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void ClientArea::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  // A scroll moves the client area inside the viewport.
  PlaceWaylandSubsurface();
}

QSize ClientArea::DeviceSize() const {
  const qreal ratio = devicePixelRatioF();
  return QSize(static_cast<int>(std::ceil(width() * ratio)),
               static_cast<int>(std::ceil(height() * ratio)));
}

void ClientArea::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!onX11_ || x11_) return;
  // The controls become windows of their own, which the X server clips the drawing by, as it
  // clips a parent window's drawing by its children.
  for (QObject* child : children())
    if (auto* widget = qobject_cast<QWidget*>(child)) widget->winId();
  x11_ = XcbSurface::Create(this, DeviceSize(), window_.Background().rgb(),
                            [this](const QRect& device) {
                              x11Exposed_ = true;
                              Exposed(device);
                            });
  screen_.SetSurface(x11_.get());
}

void ClientArea::Exposed(const QRect& device) {
  if (!window_.Repaints() || device.isEmpty()) return;
  struct ExposureScope {
    WindowScreen& screen;
    ~ExposureScope() { screen.SetExposure(nullptr); }
  } scope{screen_};
  screen_.SetExposure(&device);
  window_.Repaint(LogicalCover(device, devicePixelRatioF()));
}

QPaintEngine* ClientArea::paintEngine() const {
  if (!onX11_) return QWidget::paintEngine();
  static NoPaintEngine engine;
  return &engine;
}

void ClientArea::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (onX11_) {
    // Qt's own paints of the client area never reach the screen, the drawing window covers it;
    // a picture taken of the window shows what the drawing window shows.
    const qreal ratio = devicePixelRatioF();
    for (const QRect& rect : event->region()) {
      if (!x11_ || !x11Exposed_) {
        painter.fillRect(rect, window_.Background());
        continue;
      }
      // In bands of a few rows, so that no large buffer is ever allocated for it.
      const QRect device = DeviceCover(rect, ratio);
      const int rows = std::max(1, kReadBytes / std::max(1, device.width() * 4));
      for (int top = device.top(); top <= device.bottom(); top += rows) {
        const QRect band(device.left(), top, device.width(),
                         std::min(rows, device.bottom() + 1 - top));
        QImage shown = x11_->Read(band);
        shown.setDevicePixelRatio(ratio);
        painter.drawImage(QPointF(band.topLeft()) / ratio, shown);
      }
    }
    return;
  }
  if (!waylandTried_ && window_.Repaints())
    StartWaylandSubsurface();
  else
    // A window shown again has a new surface of its own, which the sub-surface cannot follow.
    PlaceWaylandSubsurface();
  if (wayland_) {
    // Qt's window buffer lies below the sub-surface; a picture taken of the window shows the
    // sub-surface.
    const qreal ratio = devicePixelRatioF();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& rect : event->region()) {
      const QRect device = DeviceCover(rect, ratio);
      QImage shown = wayland_->Read(device);
      shown.setDevicePixelRatio(ratio);
      painter.drawImage(QPointF(device.topLeft()) / ratio, shown);
    }
    return;
  }
  const bool allNew = image_.Follow(window_.Background());
  image_.SetPainting(true);
  if ((!exposedOnce_ || allNew) && window_.Repaints()) {
    // The first show, or a new pixel ratio: the window system's repaint of the whole client
    // area.
    exposedOnce_ = true;
    window_.Repaint(rect());
  }
  image_.Paint(painter, event->region());
  image_.SetPainting(false);
}

void ClientArea::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (onX11_) {
    // The server exposes the strips that the new size uncovers.
    if (x11_) x11_->Resize(DeviceSize());
    return;
  }
  if (wayland_) {
    // The sub-surface exposes the strips that the new size uncovers.
    PlaceWaylandSubsurface();
    if (wayland_) return;
  }
  const QSize before = event->oldSize().expandedTo(QSize(0, 0));
  const QSize after = size();
  const bool allNew = image_.Follow(window_.Background());
  if (!window_.Repaints() || !exposedOnce_) return;
  if (allNew) {
    window_.Repaint(rect());
    return;
  }
  // Only the strips that the new size uncovers are repainted.
  if (after.width() > before.width())
    window_.Repaint(QRect(before.width(), 0, after.width() - before.width(), after.height()));
  if (after.height() > before.height()) {
    const int width = std::min(before.width(), after.width());
    if (width > 0)
      window_.Repaint(QRect(0, before.height(), width, after.height() - before.height()));
  }
}

void ClientArea::BackgroundChanged() {
  if (x11_) x11_->SetBackground(window_.Background().rgb());
  if (wayland_) wayland_->SetBackground(window_.Background().rgb());
}

void ClientArea::Restored() {
  if (onX11_) return;
  if (wayland_) {
    wayland_->ExposeAll();
    return;
  }
  exposedOnce_ = true;
  image_.Follow(window_.Background());
  window_.RepaintAll();
}

}  // namespace qtbackend
