#include "backends/qt/surfaces/WaylandSubsurface.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QPainter>
#include <QWindow>
#include <cmath>
#include <cstring>

#include "backends/qt/surfaces/WaylandNative.h"

namespace qtbackend {
namespace {

// Buffers beyond the two that take turns, for a compositor slow to release them; when it holds
// all of them, a frame is held back until it releases one.
constexpr std::size_t kMostBuffers = 4;

}  // namespace

// The shared memory stays mapped while the buffer lives; its pool and descriptor go as soon as the
// buffer exists (the compositor keeps its own mapping).
struct WaylandSubsurface::Buffer {
  void* data = nullptr;
  std::size_t bytes = 0;
  wl_buffer* buffer = nullptr;
  // Held by the compositor: attached and not yet released.
  bool busy = false;

  ~Buffer() {
    if (buffer != nullptr) wl_buffer_destroy(buffer);
    if (data != nullptr) munmap(data, bytes);
  }
  std::uint32_t* Pixels() const { return static_cast<std::uint32_t*>(data); }
};

struct WaylandSubsurface::Globals {
  wl_compositor* compositor = nullptr;
  std::uint32_t compositorVersion = 0;
  wl_subcompositor* subcompositor = nullptr;
  wl_shm* shm = nullptr;

  ~Globals() {
    if (shm != nullptr) wl_shm_destroy(shm);
    if (subcompositor != nullptr) wl_subcompositor_destroy(subcompositor);
    if (compositor != nullptr) wl_compositor_destroy(compositor);
  }
};

namespace {

void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
            std::uint32_t version) {
  auto* globals = static_cast<WaylandSubsurface::Globals*>(data);
  if (std::strcmp(interface, wl_compositor_interface.name) == 0 && globals->compositor == nullptr) {
    // Version 4 damages in buffer pixels.
    globals->compositorVersion = std::min<std::uint32_t>(version, 4);
    globals->compositor = static_cast<wl_compositor*>(
        wl_registry_bind(registry, name, &wl_compositor_interface, globals->compositorVersion));
  } else if (std::strcmp(interface, wl_subcompositor_interface.name) == 0 &&
             globals->subcompositor == nullptr) {
    globals->subcompositor = static_cast<wl_subcompositor*>(
        wl_registry_bind(registry, name, &wl_subcompositor_interface, 1));
  } else if (std::strcmp(interface, wl_shm_interface.name) == 0 && globals->shm == nullptr) {
    globals->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
  }
}

void GlobalRemoved(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener kRegistryListener = {Global, GlobalRemoved};

void Released(void* data, wl_buffer*) {
  static_cast<WaylandSubsurface::Buffer*>(data)->busy = false;
}

const wl_buffer_listener kBufferListener = {Released};

}  // namespace

WaylandSubsurface::WaylandSubsurface(QWidget* client, QRgb background, ExposeHandler exposed)
    : client_(client),
      background_(background),
      exposed_(std::move(exposed)),
      pixels_([this] { return Acquire(); }) {}

std::unique_ptr<WaylandSubsurface> WaylandSubsurface::Create(QWidget* client, QRgb background,
                                                             ExposeHandler exposed) {
  if (client == nullptr || client->window()->windowHandle() == nullptr) return nullptr;
  const WaylandWindow native = NativeWaylandWindow(client->window()->windowHandle());
  if (native.surface == nullptr) return nullptr;
  std::unique_ptr<WaylandSubsurface> surface(
      new WaylandSubsurface(client, background, std::move(exposed)));
  surface->display_ = native.display;
  surface->parent_ = native.surface;
  if (!surface->Connect()) return nullptr;
  if (!surface->Place()) return nullptr;
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
    WaylandSubsurface* raw = surface.get();
    surface->flushBeforeWaiting_ = QObject::connect(
        dispatcher, &QAbstractEventDispatcher::aboutToBlock, [raw] { raw->Flush(); });
  }
  return surface;
}

bool WaylandSubsurface::Connect() {
  // The globals are looked up on a queue of the program's own, so that Qt's dispatching never
  // runs these listeners, nor ours Qt's.
  queue_ = wl_display_create_queue(display_);
  if (queue_ == nullptr) return false;
  auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display_));
  if (wrapper == nullptr) return false;
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue_);
  wl_registry* registry = wl_display_get_registry(wrapper);
  wl_proxy_wrapper_destroy(wrapper);
  if (registry == nullptr) return false;
  globals_ = std::make_unique<Globals>();
  wl_registry_add_listener(registry, &kRegistryListener, globals_.get());
  const bool answered = wl_display_roundtrip_queue(display_, queue_) >= 0;
  wl_registry_destroy(registry);
  if (!answered || globals_->compositor == nullptr || globals_->subcompositor == nullptr ||
      globals_->shm == nullptr)
    return false;
  surface_ = wl_compositor_create_surface(globals_->compositor);
  if (surface_ == nullptr) return false;
  subsurface_ = wl_subcompositor_get_subsurface(globals_->subcompositor, surface_, parent_);
  if (subsurface_ == nullptr) return false;
  // The sub-surface's frames show as soon as they are committed, not with the window's next frame.
  wl_subsurface_set_desync(subsurface_);
  // Clicks and the pointer go through to the window's surface below.
  wl_region* none = wl_compositor_create_region(globals_->compositor);
  wl_surface_set_input_region(surface_, none);
  wl_region_destroy(none);
  return true;
}

WaylandSubsurface::~WaylandSubsurface() {
  QObject::disconnect(flushBeforeWaiting_);
  if (QCoreApplication::instance() == nullptr) return;
  buffers_.clear();
  retired_.clear();
  if (subsurface_ != nullptr) wl_subsurface_destroy(subsurface_);
  if (surface_ != nullptr) wl_surface_destroy(surface_);
  globals_.reset();
  if (display_ != nullptr) wl_display_flush(display_);
  if (queue_ != nullptr) wl_event_queue_destroy(queue_);
}

QSize WaylandSubsurface::Size() const {
  if (client_ == nullptr || ratio_ == 0) return QSize();
  return client_->size() * ratio_;
}

std::unique_ptr<WaylandSubsurface::Buffer> WaylandSubsurface::NewBuffer(const QSize& size) {
  auto buffer = std::make_unique<Buffer>();
  const int stride = size.width() * 4;
  buffer->bytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(size.height());
  const int fd = memfd_create("orbit-drawing", MFD_CLOEXEC);
  if (fd < 0) return nullptr;
  void* data = ftruncate(fd, static_cast<off_t>(buffer->bytes)) == 0
                   ? mmap(nullptr, buffer->bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)
                   : MAP_FAILED;
  if (data == MAP_FAILED) {
    close(fd);
    return nullptr;
  }
  buffer->data = data;
  // The request carries a duplicate of the descriptor, and a pool goes once its buffers do.
  wl_shm_pool* pool =
      wl_shm_create_pool(globals_->shm, fd, static_cast<std::int32_t>(buffer->bytes));
  close(fd);
  buffer->buffer = wl_shm_pool_create_buffer(pool, 0, size.width(), size.height(), stride,
                                             WL_SHM_FORMAT_ARGB8888);
  wl_shm_pool_destroy(pool);
  wl_buffer_add_listener(buffer->buffer, &kBufferListener, buffer.get());
  return buffer;
}

int WaylandSubsurface::FreeBuffer() {
  // The releases that Qt's reading of the connection has queued meanwhile; nothing waits here.
  wl_display_dispatch_queue_pending(display_, queue_);
  const int latest = pixels_.Latest();
  // The frame shown last, when the compositor no longer holds it, needs no copy at all.
  if (latest >= 0 && !buffers_[static_cast<std::size_t>(latest)]->busy) return latest;
  for (std::size_t i = 0; i < buffers_.size(); ++i)
    if (!buffers_[i]->busy) return static_cast<int>(i);
  return SubsurfaceBuffers::kNoBuffer;
}

int WaylandSubsurface::Acquire() {
  if (const int index = FreeBuffer(); index != SubsurfaceBuffers::kNoBuffer) return index;
  if (buffers_.size() < kMostBuffers) {
    if (auto buffer = NewBuffer(pixels_.Area().size())) {
      const int index = pixels_.AddBuffer(buffer->Pixels());
      buffers_.push_back(std::move(buffer));
      return index;
    }
  }
  // Every buffer is held: the frame waits for a release.
  return SubsurfaceBuffers::kNoBuffer;
}

bool WaylandSubsurface::Place() {
  if (client_ == nullptr) return false;
  QWidget* top = client_->window();
  QWindow* handle = top->windowHandle();
  const WaylandWindow native = NativeWaylandWindow(handle);
  if (native.surface == nullptr || native.surface != parent_) return false;
  const qreal ratio = client_->devicePixelRatioF();
  const int whole = static_cast<int>(std::lround(ratio));
  if (whole < 1 || std::abs(ratio - whole) > 1e-9 || whole % native.bufferScale != 0) return false;

  // The visible part of the client area: the scroll area's viewport clips it.
  QRect visible = client_->rect();
  if (QWidget* viewport = client_->parentWidget())
    visible &= QRect(client_->mapFrom(viewport, QPoint(0, 0)), viewport->size());
  const QRect area =
      visible.isEmpty() ? QRect() : QRect(visible.topLeft() * whole, visible.size() * whole);
  std::vector<QRect> exposed;
  if (area != pixels_.Area() || whole != ratio_) {
    std::vector<std::unique_ptr<Buffer>> next;
    std::vector<std::uint32_t*> memory;
    for (int i = 0; i < 2 && !area.isEmpty(); ++i) {
      auto buffer = NewBuffer(area.size());
      if (buffer == nullptr) return false;
      memory.push_back(buffer->Pixels());
      next.push_back(std::move(buffer));
    }
    exposed = pixels_.Reshape(area, memory, background_, whole == ratio_);
    for (auto& buffer : buffers_) retired_.push_back(std::move(buffer));
    buffers_ = std::move(next);
    ratio_ = whole;
    if (area.isEmpty() && attached_) {
      // Nothing of the client area shows: the sub-surface shows nothing either.
      wl_surface_attach(surface_, nullptr, 0, 0);
      wl_surface_commit(surface_);
      attached_ = false;
      retired_.clear();
    }
  }
  if (native.bufferScale != bufferScale_) {
    bufferScale_ = native.bufferScale;
    wl_surface_set_buffer_scale(surface_, bufferScale_);
  }
  // The place on the window's surface, in its units: Qt draws the window's frame on that
  // surface, around the window's contents.
  const QPoint place = client_->mapTo(top, visible.topLeft()) * whole / bufferScale_ +
                       QPoint(native.frame.left(), native.frame.top());
  if (place != place_) {
    // Takes effect with the window's next commit, which its own repaint after a move or resize
    // makes.
    wl_subsurface_set_position(subsurface_, place.x(), place.y());
    place_ = place;
  }
  // The controls: the sub-surface is transparent over them, and what a control leaves is exposed.
  std::vector<QRect> holes;
  for (QObject* child : client_->children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (widget == nullptr || widget->isWindow() || !widget->isVisibleTo(client_)) continue;
    const QRect geometry = widget->geometry();
    holes.emplace_back(geometry.topLeft() * whole, geometry.size() * whole);
  }
  const std::vector<QRect> uncovered = pixels_.SetHoles(holes, background_);
  exposed.insert(exposed.end(), uncovered.begin(), uncovered.end());
  SetOpaqueRegion(holes);
  Expose(exposed);
  // A new layout is shown at once: a control is never covered for longer than it takes Qt to
  // repaint it.
  Flush();
  return true;
}

void WaylandSubsurface::SetOpaqueRegion(const std::vector<QRect>& holes) {
  // Everything but the controls, in the surface's units: the compositor need not blend it with
  // the window below, nor redraw what lies beneath. The area and the controls lie on whole
  // multiples of the buffer scale.
  const QRect& area = pixels_.Area();
  QRegion opaque(QRect(QPoint(0, 0), area.size()));
  for (const QRect& hole : holes) opaque -= hole.translated(-area.topLeft());
  if (opaque == opaque_ && bufferScale_ == opaqueScale_) return;
  opaque_ = opaque;
  opaqueScale_ = bufferScale_;
  const int scale = std::max(1, bufferScale_);
  wl_region* region = wl_compositor_create_region(globals_->compositor);
  for (const QRect& rect : opaque)
    wl_region_add(region, rect.x() / scale, rect.y() / scale, rect.width() / scale,
                  rect.height() / scale);
  wl_surface_set_opaque_region(surface_, region);
  wl_region_destroy(region);
}

void WaylandSubsurface::Expose(const std::vector<QRect>& rects) {
  for (const QRect& rect : rects) {
    pixels_.Fill(background_, {rect});
    if (exposed_) exposed_(rect);
  }
}

void WaylandSubsurface::ExposeAll() {
  if (!pixels_.Area().isEmpty()) Expose({pixels_.Area()});
}

void WaylandSubsurface::Fill(QRgb colour, const std::vector<QRect>& rects) {
  pixels_.Fill(colour, rects);
}

QImage WaylandSubsurface::Read(const QRect& area) const {
  return pixels_.Read(area, background_);
}

void WaylandSubsurface::Paint(QPainter& painter, const QRegion& region) {
  if (client_ == nullptr) return;
  const qreal ratio = client_->devicePixelRatioF();
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  for (const QRect& rect : region) {
    const QRect device = DeviceCover(rect, ratio);
    QImage shown = pixels_.Read(device, background_);
    shown.setDevicePixelRatio(ratio);
    painter.drawImage(QPointF(device.topLeft()) / ratio, shown);
  }
}

void WaylandSubsurface::Flush() {
  if (!pixels_.Drawing()) {
    // A frame held back for want of a buffer is shown once the compositor has released one; the
    // release itself brings the program back here.
    if (!pixels_.HeldBack() || FreeBuffer() == SubsurfaceBuffers::kNoBuffer || !pixels_.Begin())
      return;
  }
  const std::vector<QRect> damage = pixels_.Finish();
  if (pixels_.HeldBack()) return;
  Buffer& buffer = *buffers_[static_cast<std::size_t>(pixels_.Latest())];
  wl_surface_attach(surface_, buffer.buffer, 0, 0);
  for (const QRect& rect : damage) {
    if (globals_->compositorVersion >= 4) {
      wl_surface_damage_buffer(surface_, rect.x(), rect.y(), rect.width(), rect.height());
    } else {
      const int scale = std::max(1, bufferScale_);
      const int left = rect.left() / scale, top = rect.top() / scale;
      const int right = (rect.right() + scale) / scale, bottom = (rect.bottom() + scale) / scale;
      wl_surface_damage(surface_, left, top, right - left, bottom - top);
    }
  }
  wl_surface_commit(surface_);
  buffer.busy = true;
  attached_ = true;
  // The compositor takes the new buffer before it learns that the old ones are gone.
  retired_.clear();
  wl_display_flush(display_);
}

}  // namespace qtbackend
