// The client area on X11: an X window of the program's own inside the client area's native
// window, below the controls' windows, drawn on directly through Qt's own X connection. The X
// server clips the drawing by the controls' windows, keeps nothing of it, fills whatever becomes
// visible with the window's colour and reports it as exposed; Qt never paints on this window.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QMetaObject>
#include <QWidget>
#include <functional>
#include <memory>

#include "backends/qt/surfaces/ClientSurface.h"

struct xcb_connection_t;

namespace qtbackend {

class XcbSurface final : public ClientSurface, public QAbstractNativeEventFilter {
 public:
  // Each exposed area, in device pixels, in the order the X server reports them.
  using ExposeHandler = std::function<void(const QRect&)>;

  // The window for parent's native window, of the given device size and colour; nullptr when
  // the program does not run on X11 or the window's visual has no direct colours.
  // Whether the program runs on X11.
  static bool Available();
  static std::unique_ptr<XcbSurface> Create(QWidget* parent, const QSize& size, QRgb background,
                                            ExposeHandler exposed);
  ~XcbSurface() override;
  XcbSurface(const XcbSurface&) = delete;
  XcbSurface& operator=(const XcbSurface&) = delete;

  QSize Size() const override { return size_; }
  void Fill(QRgb colour, const std::vector<QRect>& rects) override;
  QImage Read(const QRect& area) const override;

  void Resize(const QSize& size);
  // The colour the X server fills exposed areas with.
  void SetBackground(QRgb colour);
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
  std::uint32_t PixelOf(QRgb colour) const;
  QRgb ColourOf(std::uint32_t pixel) const;

  xcb_connection_t* connection_;
  std::uint32_t window_ = 0;
  std::uint32_t gc_ = 0;
  Channel red_, green_, blue_;
  int depth_;
  ExposeHandler exposed_;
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
