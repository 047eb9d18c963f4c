// The client area on X11: an X window of the program's own inside the client area's native
// window, below the controls' windows, drawn on directly through Qt's own X connection. The X
// server clips the drawing by the controls' windows, keeps nothing of it, fills whatever becomes
// visible with the window's colour and reports it as exposed; Qt never paints on this window.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "backends/qt/surfaces/ClientSurface.h"

struct xcb_connection_t;

namespace qtbackend {

class XcbSurface final : public ClientSurface, public QAbstractNativeEventFilter {
 public:
  // Whether the program runs on X11.
  static bool Available();
  // Readies client, before it is first shown, for a drawing window inside it: a native window of
  // its own, so that the drawing window scrolls with it and the window's scroll bars clip it, on
  // which nothing of Qt's paints.
  static void PrepareClient(QWidget& client);
  // The drawing window for client's native window, of its size, once it is shown; the controls on
  // it become windows of their own, which the X server clips the drawing by. nullptr when the
  // program does not run on X11 or the window's visual has no direct colours. Each exposed area
  // is reported in device pixels, in the order the X server reports them.
  static std::unique_ptr<XcbSurface> Create(QWidget* client, QRgb background,
                                            ExposeHandler exposed);
  ~XcbSurface() override;
  XcbSurface(const XcbSurface&) = delete;
  XcbSurface& operator=(const XcbSurface&) = delete;

  QSize Size() const override { return size_; }
  void Fill(QRgb colour, const std::vector<QRect>& rects) override;
  QImage Read(const QRect& area) const override;
  // The server exposes the strips that a larger size uncovers.
  bool Follow() override;
  // The colour the X server fills exposed areas with.
  void SetBackground(QRgb colour) override;
  // The X server exposes the window mapped again by itself.
  void Restored() override {}
  // Qt's own paints of the client area never reach the screen, the drawing window covers it; a
  // picture taken of the window shows what the drawing window shows.
  void Paint(QPainter& painter, const QRegion& region) override;
  // Sends what was drawn to the X server.
  void Flush();

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

 private:
  // A direct-colour visual's channel: where its bits lie in a pixel value.
  struct Channel {
    int shift = 0, bits = 8;
  };
  XcbSurface(xcb_connection_t* connection, Channel red, Channel green, Channel blue, int depth,
             ExposeHandler exposed);
  void Resize(const QSize& size);
  std::uint32_t PixelOf(QRgb colour) const;
  QRgb ColourOf(std::uint32_t pixel) const;

  xcb_connection_t* connection_;
  QPointer<QWidget> client_;
  std::uint32_t window_ = 0;
  std::uint32_t gc_ = 0;
  Channel red_, green_, blue_;
  int depth_;
  ExposeHandler exposed_;
  // Whether the server has exposed the window once: before, it shows only the window's colour.
  bool exposedOnce_ = false;
  QSize size_;
  QRgb background_ = 0;
  std::uint32_t root_ = 0;
  QSize rootSize_;
  std::uint32_t foreground_ = 0;
  bool hasForeground_ = false;
  bool unflushed_ = false;
  QMetaObject::Connection flushBeforeWaiting_;
};

}  // namespace qtbackend
