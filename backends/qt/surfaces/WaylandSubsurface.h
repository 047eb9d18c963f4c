// The drawing area on Wayland: a surface of the program's own, a sub-surface of the window's
// surface lying over the client area's visible part, with buffers of its own in shared memory.
// A tick's drawings go into the buffer being drawn and are committed, with the damage limited to
// the dots' squares, before the program waits again; Qt's window buffer is not touched by a tick.
// The sub-surface takes no input, so that clicks reach the window below it, and is transparent
// over the controls, which lie below it on the window's own surface.
#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "backends/qt/surfaces/ClientSurface.h"
#include "backends/qt/surfaces/SubsurfaceBuffers.h"

struct wl_buffer;
struct wl_compositor;
struct wl_display;
struct wl_event_queue;
struct wl_shm;
struct wl_subcompositor;
struct wl_subsurface;
struct wl_surface;

namespace qtbackend {

class WaylandSubsurface final : public ClientSurface {
 public:
  // Each area, in device pixels of the client area, that the window system's repaint must fill:
  // what the sub-surface shows first, what a larger size or a scroll uncovers, what a control
  // leaves.
  using ExposeHandler = std::function<void(const QRect&)>;

  // The sub-surface over client, once its window is on screen on Wayland; nullptr when the program
  // does not run on Wayland or the compositor lacks what the sub-surface needs.
  static std::unique_ptr<WaylandSubsurface> Create(QWidget* client, QRgb background,
                                                   ExposeHandler exposed);
  ~WaylandSubsurface() override;
  WaylandSubsurface(const WaylandSubsurface&) = delete;
  WaylandSubsurface& operator=(const WaylandSubsurface&) = delete;

  QSize Size() const override;
  void Fill(QRgb colour, const std::vector<QRect>& rects) override;
  QImage Read(const QRect& area) const override;
  bool Follow() override { return Place(); }
  void SetBackground(QRgb colour) override { background_ = colour; }
  void Restored() override { ExposeAll(); }
  // Qt's window buffer lies below the sub-surface; a picture taken of the window shows the
  // sub-surface.
  void Paint(QPainter& painter, const QRegion& region) override;

  // Follows the client area: its place on the window's surface, its visible part, its pixel
  // ratio and the controls' rectangles; exposes what becomes visible. False when the sub-surface
  // can no longer show the client area (the window's surface changed, or a pixel ratio that is not
  // a whole multiple of the window's buffer scale).
  bool Place();
  // The whole visible part exposed, as after restoring.
  void ExposeAll();
  // Commits the frame drawn since the last one.
  void Flush();

  // A buffer in shared memory, and the globals the sub-surface binds; the listeners reach them.
  struct Buffer;
  struct Globals;

 private:
  WaylandSubsurface(QWidget* client, QRgb background, ExposeHandler exposed);
  bool Connect();
  std::unique_ptr<Buffer> NewBuffer(const QSize& size);
  // A buffer the compositor does not hold, or SubsurfaceBuffers::kNoBuffer.
  int FreeBuffer();
  int Acquire();
  // The sub-surface is opaque but over the controls.
  void SetOpaqueRegion(const std::vector<QRect>& holes);
  void Expose(const std::vector<QRect>& rects);

  QPointer<QWidget> client_;
  QRgb background_;
  ExposeHandler exposed_;
  SubsurfaceBuffers pixels_;
  wl_display* display_ = nullptr;
  wl_surface* parent_ = nullptr;
  wl_event_queue* queue_ = nullptr;
  std::unique_ptr<Globals> globals_;
  wl_surface* surface_ = nullptr;
  wl_subsurface* subsurface_ = nullptr;
  std::vector<std::unique_ptr<Buffer>> buffers_;
  // Buffers of an earlier size, destroyed once a newer buffer is committed.
  std::vector<std::unique_ptr<Buffer>> retired_;
  QRegion opaque_;
  int opaqueScale_ = 0;
  QPoint place_{-1 << 30, -1 << 30};
  int ratio_ = 0;
  int bufferScale_ = 0;
  bool attached_ = false;
  QMetaObject::Connection flushBeforeWaiting_;
};

}  // namespace qtbackend
