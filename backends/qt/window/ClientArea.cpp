#include "backends/qt/window/ClientArea.h"

#include <QChildEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include "backends/qt/surfaces/ImageSurface.h"
#include "backends/qt/window/FormWindow.h"

namespace qtbackend {
namespace {

// Where Qt's own paints of the client area go while it paints on screen (a native surface shows
// instead): nowhere. A picture taken of the window (grab, render) paints onto its own device, not
// onto this.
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

NoPaintEngine& NowhereEngine() {
  static NoPaintEngine engine;
  return engine;
}

}  // namespace

ClientArea::ClientArea(FormWindow& window)
    : QWidget(&window),
      window_(window),
      screen_(this),
      // The window's colour follows with the form's first SetColor (BackgroundChanged).
      surface_(std::make_unique<ImageSurface>(this, qRgb(255, 255, 255), ExposeHandler())),
      choice_(*this) {
  setObjectName(QStringLiteral("ClientArea"));
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  // A larger size repaints only what it uncovers.
  setAttribute(Qt::WA_StaticContents);
  screen_.SetSurface(surface_.get());
}

ClientArea::~ClientArea() {
  screen_.SetSurface(nullptr);
}

ClientSurface::ExposeHandler ClientArea::ExposeHandler() {
  return [this](const QRect& device) { return Exposed(device); };
}

void ClientArea::TakeNativeSurface(SurfaceChoice::Moment moment) {
  if (choice_.Made()) return;
  std::unique_ptr<ClientSurface> native =
      choice_.Native(moment, window_.Background().rgb(), ExposeHandler());
  if (native) {
    Use(std::move(native));
    native_ = true;
    Follow();
  } else if (choice_.Made()) {
    FallBackToImage();
  }
}

void ClientArea::Use(std::unique_ptr<ClientSurface> surface) {
  screen_.SetSurface(surface.get());
  surface_ = std::move(surface);
}

void ClientArea::FallBackToImage() {
  // The image shows through Qt's own paints.
  setAttribute(Qt::WA_PaintOnScreen, false);
  if (!native_) return;
  native_ = false;
  Use(std::make_unique<ImageSurface>(this, window_.Background().rgb(), ExposeHandler()));
  update();
}

void ClientArea::Follow() {
  if (!surface_->Follow()) FallBackToImage();
}

void ClientArea::childEvent(QChildEvent* event) {
  QWidget::childEvent(event);
  // The surface follows the controls (a Wayland sub-surface lies over them).
  if (event->added() && event->child()->isWidgetType()) {
    event->child()->installEventFilter(this);
    Follow();
  }
}

bool ClientArea::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
      if (watched->isWidgetType()) Follow();
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void ClientArea::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  // A scroll moves the client area inside the viewport.
  Follow();
}

void ClientArea::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The surface follows the viewport, which clips the client area.
  if (parentWidget() != nullptr) parentWidget()->installEventFilter(this);
  TakeNativeSurface(SurfaceChoice::Moment::Shown);
}

bool ClientArea::Exposed(const QRect& device) {
  if (!window_.Repaints()) return false;
  if (device.isEmpty()) return true;
  // The repaint's handler may free the form, and the client area with it.
  const auto alive = window_.Watch();
  screen_.SetExposure(&device);
  window_.Repaint(LogicalCover(device, devicePixelRatioF()));
  if (alive) screen_.SetExposure(nullptr);
  return true;
}

QPaintEngine* ClientArea::paintEngine() const {
  if (!testAttribute(Qt::WA_PaintOnScreen)) return QWidget::paintEngine();
  return &NowhereEngine();
}

void ClientArea::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (window_.Repaints()) TakeNativeSurface(SurfaceChoice::Moment::OnScreen);
  // A window shown again may have a new surface of its own, which a native surface cannot follow.
  Follow();
  // A paint on screen goes nowhere, the native surface shows instead: nothing is read back for it
  // (on X11 a round trip for the whole area, while the first tick may be due).
  if (painter.paintEngine() == &NowhereEngine()) return;
  surface_->Paint(painter, event->region());
}

void ClientArea::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The surface exposes the strips that the new size uncovers.
  Follow();
}

void ClientArea::BackgroundChanged() {
  surface_->SetBackground(window_.Background().rgb());
}

void ClientArea::Restored() {
  surface_->Restored();
}

}  // namespace qtbackend
