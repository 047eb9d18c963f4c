/*
 * Draws on an X window made inside the client widget's native window, over the X connection that
 * Qt itself holds. Create must succeed first: it takes the visual's channel masks, which turn
 * colours into pixel values and back, then makes the window and hooks into Qt's event dispatch.
 * Fills, resizes and background changes are only queued and marked as unflushed; they go out in
 * one flush before the event loop sleeps. Expose events come back through the native event filter
 * and are handed to the expose handler, which repaints. Reading pixels waits for the server's
 * reply.
 */
#include "backends/qt/surfaces/XcbSurface.h"

#include <xcb/xcb.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

namespace qtbackend {
namespace {

// The most pixels read back from the X server at once, in bytes.
constexpr int kReadBytes = 64 * 1024;

// The defaults describe a visual that was not found: direct stays false, and Create then gives up.
struct VisualInfo {
  xcb_window_t root = 0;
  std::uint32_t red = 0, green = 0, blue = 0;
  int depth = 0;
  bool direct = false;
};

VisualInfo FindVisual(xcb_connection_t* connection, xcb_visualid_t id) {
  VisualInfo info;
  for (xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(connection));
       screen.rem > 0; xcb_screen_next(&screen)) {
    for (xcb_depth_iterator_t depth = xcb_screen_allowed_depths_iterator(screen.data);
         depth.rem > 0; xcb_depth_next(&depth)) {
      for (xcb_visualtype_iterator_t visual = xcb_depth_visuals_iterator(depth.data);
           visual.rem > 0; xcb_visualtype_next(&visual)) {
        // Visuals are nested in depths and depths in screens, so the match also tells the depth
        // and the root window, which the window's attributes alone are not asked for here.
        if (visual.data->visual_id != id) continue;
        info.root = screen.data->root;
        info.red = visual.data->red_mask;
        info.green = visual.data->green_mask;
        info.blue = visual.data->blue_mask;
        info.depth = depth.data->depth;
        info.direct = visual.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR ||
                      visual.data->_class == XCB_VISUAL_CLASS_DIRECT_COLOR;
        return info;
      }
    }
  }
  return info;
}

// The bits per pixel and the row padding of images of a depth.
bool PixmapFormat(xcb_connection_t* connection, int depth, int& bitsPerPixel, int& pad) {
  const xcb_setup_t* setup = xcb_get_setup(connection);
  for (xcb_format_iterator_t format = xcb_setup_pixmap_formats_iterator(setup); format.rem > 0;
       xcb_format_next(&format)) {
    if (format.data->depth != depth) continue;
    bitsPerPixel = format.data->bits_per_pixel;
    pad = format.data->scanline_pad;
    return true;
  }
  return false;
}

// The connection is borrowed from Qt and must not be closed here. It is null without an
// application object or when Qt runs on another platform than X11.
xcb_connection_t* Connection() {
#if QT_CONFIG(xcb)
  auto* x11 =
      qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 != nullptr ? x11->connection() : nullptr;
#else
  return nullptr;
#endif
}

}  // namespace

bool XcbSurface::Available() {
  return Connection() != nullptr;
}

void XcbSurface::PrepareClient(QWidget& client) {
  client.setAttribute(Qt::WA_NativeWindow);
  // While this attribute is set, ClientArea::paintEngine hands out an engine that drops all
  // drawing; ClientArea clears it again when it falls back to the image.
  client.setAttribute(Qt::WA_PaintOnScreen);
}

std::unique_ptr<XcbSurface> XcbSurface::Create(QWidget* client, QRgb background,
                                               ExposeHandler exposed) {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr || client == nullptr) return nullptr;
  // The controls become windows of their own, which the X server clips the drawing by, as it
  // clips a parent window's drawing by its children.
  for (QObject* child : client->children())
    if (auto* widget = qobject_cast<QWidget*>(child)) widget->winId();
  const auto parentWindow = static_cast<xcb_window_t>(client->winId());
  // Waits for the server's answer; the reply is allocated by xcb and has to be freed by the
  // caller.
  xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
      connection, xcb_get_window_attributes(connection, parentWindow), nullptr);
  if (attributes == nullptr) return nullptr;
  const VisualInfo visual = FindVisual(connection, attributes->visual);
  std::free(attributes);
  // Nothing has been created on the server yet, so returning here leaves nothing to undo.
  if (!visual.direct || visual.red == 0 || visual.green == 0 || visual.blue == 0) return nullptr;
  // The shift is the count of zero bits below the mask and the width its count of set bits: 0x07E0
  // gives shift 5 and 6 bits, 0xFF0000 gives shift 16 and 8 bits.
  const auto channel = [](std::uint32_t mask) {
    return Channel{std::countr_zero(mask), std::popcount(mask)};
  };
  std::unique_ptr<XcbSurface> surface(new XcbSurface(connection, channel(visual.red),
                                                     channel(visual.green), channel(visual.blue),
                                                     visual.depth, std::move(exposed)));
  surface->client_ = client;
  // X refuses a window of zero width or height, so an empty client area still gets one pixel.
  surface->size_ = DeviceSize(*client).expandedTo(QSize(1, 1));
  surface->background_ = background;
  for (xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(connection));
       screen.rem > 0; xcb_screen_next(&screen)) {
    if (screen.data->root != visual.root) continue;
    surface->root_ = screen.data->root;
    // The root's size is kept for Read, which may only ask for pixels that lie on the screen.
    surface->rootSize_ = QSize(screen.data->width_in_pixels, screen.data->height_in_pixels);
  }
  surface->window_ = xcb_generate_id(connection);
  // Exposed areas are filled with the window's colour by the server itself, and a larger size
  // keeps what the window shows, so that only the strips it uncovers are exposed.
  const std::uint32_t values[] = {surface->PixelOf(background), XCB_GRAVITY_NORTH_WEST,
                                  XCB_EVENT_MASK_EXPOSURE};
  // The values must stand in the order of their mask bits, lowest first: back pixel, bit gravity,
  // event mask.
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, surface->window_, parentWindow, 0, 0,
                    static_cast<std::uint16_t>(surface->size_.width()),
                    static_cast<std::uint16_t>(surface->size_.height()), 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                    XCB_CW_BACK_PIXEL | XCB_CW_BIT_GRAVITY | XCB_CW_EVENT_MASK, values);
  // Below the controls' windows, so that the server clips every drawing by them.
  const std::uint32_t below[] = {XCB_STACK_MODE_BELOW};
  xcb_configure_window(connection, surface->window_, XCB_CONFIG_WINDOW_STACK_MODE, below);
  surface->gc_ = xcb_generate_id(connection);
  const std::uint32_t gcValues[] = {0, 0};
  xcb_create_gc(connection, surface->gc_, surface->window_,
                XCB_GC_FOREGROUND | XCB_GC_GRAPHICS_EXPOSURES, gcValues);
  xcb_map_window(connection, surface->window_);
  xcb_flush(connection);
  // From here the surface is known to Qt by its raw address, here and in the lambda below, so it
  // must stay at that address until the destructor unhooks both.
  QCoreApplication::instance()->installNativeEventFilter(surface.get());
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
    XcbSurface* raw = surface.get();
    surface->flushBeforeWaiting_ = QObject::connect(
        dispatcher, &QAbstractEventDispatcher::aboutToBlock, [raw] { raw->Flush(); });
  }
  return surface;
}

XcbSurface::XcbSurface(xcb_connection_t* connection, Channel red, Channel green, Channel blue,
                       int depth, ExposeHandler exposed)
    : connection_(connection),
      red_(red),
      green_(green),
      blue_(blue),
      depth_(depth),
      exposed_(std::move(exposed)) {}

// The connection belongs to Qt's application, so the server's objects are released through it only
// while the application still exists.
XcbSurface::~XcbSurface() {
  QObject::disconnect(flushBeforeWaiting_);
  if (QCoreApplication* app = QCoreApplication::instance()) {
    app->removeNativeEventFilter(this);
    xcb_free_gc(connection_, gc_);
    xcb_destroy_window(connection_, window_);
    xcb_flush(connection_);
  }
}

// Scales each 8-bit part to its channel's width, then shifts it into place. With 5 red bits at
// shift 11, red 200 becomes 200 >> 3 = 25, then 25 << 11 = 0xC800; with 10 bits, 255 becomes 1020.
// The colour's alpha is ignored.
std::uint32_t XcbSurface::PixelOf(QRgb colour) const {
  const auto part = [](int value, const Channel& channel) {
    const std::uint32_t bits = channel.bits >= 8
                                   ? static_cast<std::uint32_t>(value) << (channel.bits - 8)
                                   : static_cast<std::uint32_t>(value) >> (8 - channel.bits);
    return bits << channel.shift;
  };
  return part(qRed(colour), red_) | part(qGreen(colour), green_) | part(qBlue(colour), blue_);
}

// The way back from PixelOf. Narrow channels are stretched so that their largest value gives 255,
// which makes the round trip inexact: red 200 is stored as 25 in 5 bits and read as 25 * 255 / 31
// = 205.
QRgb XcbSurface::ColourOf(std::uint32_t pixel) const {
  const auto part = [pixel](const Channel& channel) {
    const std::uint32_t value = (pixel >> channel.shift) & ((1u << channel.bits) - 1);
    if (channel.bits >= 8) return static_cast<int>(value >> (channel.bits - 8));
    return static_cast<int>(value * 255 / ((1u << channel.bits) - 1));
  };
  return qRgb(part(red_), part(green_), part(blue_));
}

void XcbSurface::Fill(QRgb colour, const std::vector<QRect>& rects) {
  const std::uint32_t pixel = PixelOf(colour);
  // The flag is needed besides the value, as foreground_ starts at 0, which is also a real pixel
  // value: black.
  if (!hasForeground_ || pixel != foreground_) {
    xcb_change_gc(connection_, gc_, XCB_GC_FOREGROUND, &pixel);
    foreground_ = pixel;
    hasForeground_ = true;
  }
  xcb_rectangle_t boxes[32];
  std::size_t n = 0;
  const auto send = [&] {
    if (n > 0)
      xcb_poly_fill_rectangle(connection_, window_, gc_, static_cast<std::uint32_t>(n), boxes);
    n = 0;
  };
  for (const QRect& rect : rects) {
    // Clipped before the casts below, so that no negative position or size reaches the unsigned
    // fields.
    const QRect shown = rect & QRect(QPoint(0, 0), size_);
    if (shown.isEmpty()) continue;
    boxes[n++] = xcb_rectangle_t{
        static_cast<std::int16_t>(shown.x()), static_cast<std::int16_t>(shown.y()),
        static_cast<std::uint16_t>(shown.width()), static_cast<std::uint16_t>(shown.height())};
    // A full batch goes out at once and empties the array: 33 visible rectangles make one request
    // of 32 and one of 1.
    if (n == std::size(boxes)) send();
  }
  send();
  unflushed_ = true;
}

void XcbSurface::Flush() {
  if (!unflushed_) return;
  unflushed_ = false;
  xcb_flush(connection_);
}

void XcbSurface::Resize(const QSize& size) {
  const QSize next = size.expandedTo(QSize(1, 1));
  if (next == size_) return;
  // The new size clips later fills at once, without waiting for the server: it handles one
  // connection's requests in order, so the window has been resized by the time those fills are
  // carried out.
  size_ = next;
  const std::uint32_t values[] = {static_cast<std::uint32_t>(size_.width()),
                                  static_cast<std::uint32_t>(size_.height())};
  xcb_configure_window(connection_, window_, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                       values);
  unflushed_ = true;
}

bool XcbSurface::Follow() {
  if (client_ != nullptr) Resize(DeviceSize(*client_));
  // This surface can follow any change of the client area, so ClientArea does not fall back to the
  // image on its account.
  return true;
}

void XcbSurface::Paint(QPainter& painter, const QRegion& region) {
  if (client_ == nullptr) return;
  const qreal ratio = client_->devicePixelRatioF();
  for (const QRect& rect : region) {
    if (!exposedOnce_) {
      painter.fillRect(rect, QColor(background_));
      continue;
    }
    // In bands of a few rows, so that no large buffer is ever allocated for it.
    const QRect device = DeviceCover(rect, ratio);
    // At 1000 pixels a row takes 4000 bytes, so a band has 65536 / 4000 = 16 rows; a row larger
    // than the limit is still read, one at a time.
    const int rows = std::max(1, kReadBytes / std::max(1, device.width() * 4));
    for (int top = device.top(); top <= device.bottom(); top += rows) {
      // The last band is cut to what remains, as 100 rows in bands of 16 end with one of 4. The +
      // 1 is there because QRect's bottom is the last row inside.
      const QRect band(device.left(), top, device.width(),
                       std::min(rows, device.bottom() + 1 - top));
      QImage shown = Read(band);
      // With the ratio set, the band is drawn at its logical size, one image pixel to one device
      // pixel, at a position divided by the same ratio.
      shown.setDevicePixelRatio(ratio);
      painter.drawImage(QPointF(band.topLeft()) / ratio, shown);
    }
  }
}

void XcbSurface::SetBackground(QRgb colour) {
  const std::uint32_t pixel = PixelOf(colour);
  // This does not recolour what the window already shows; the server uses the new pixel for areas
  // it exposes later.
  xcb_change_window_attributes(connection_, window_, XCB_CW_BACK_PIXEL, &pixel);
  background_ = colour;
  unflushed_ = true;
}

// The image has the size of area, and whatever cannot be read keeps the background colour. Fills
// still queued are included, since waiting for a reply sends them first and the server handles
// them in order.
QImage XcbSurface::Read(const QRect& area) const {
  QImage image(area.size().expandedTo(QSize(0, 0)), QImage::Format_RGB32);
  image.fill(background_);
  // The server gives only the part of a window that lies on the screen.
  QRect shown = area & QRect(QPoint(0, 0), size_);
  xcb_translate_coordinates_reply_t* place = xcb_translate_coordinates_reply(
      connection_, xcb_translate_coordinates(connection_, window_, root_, 0, 0), nullptr);
  if (place == nullptr) return image;
  // Moves the screen's rectangle into window coordinates. For a window at x = -50 on the root, the
  // screen starts at column 50, so columns 0 to 49 are left out; asking for them would make the
  // server refuse the whole request.
  shown &= QRect(QPoint(0, 0), rootSize_).translated(-place->dst_x, -place->dst_y);
  std::free(place);
  int bitsPerPixel = 0, pad = 0;
  if (shown.isEmpty() || !PixmapFormat(connection_, depth_, bitsPerPixel, pad) ||
      (bitsPerPixel != 32 && bitsPerPixel != 16))
    return image;
  xcb_get_image_reply_t* reply = xcb_get_image_reply(
      connection_,
      xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_,
                    static_cast<std::int16_t>(shown.x()), static_cast<std::int16_t>(shown.y()),
                    static_cast<std::uint16_t>(shown.width()),
                    static_cast<std::uint16_t>(shown.height()), ~0u),
      nullptr);
  if (reply == nullptr) return image;
  const std::uint8_t* data = xcb_get_image_data(reply);
  const int length = xcb_get_image_data_length(reply);
  const int rowBits = shown.width() * bitsPerPixel;
  // Rows are padded up to a multiple of pad bits: 5 pixels of 16 bits are 80 bits, which a pad of
  // 32 rounds up to 96, or 12 bytes.
  const int stride = (rowBits + pad - 1) / pad * pad / 8;
  // Stops before a row that the reply does not hold in full.
  for (int y = 0; y < shown.height() && (y + 1) * stride <= length; ++y) {
    // Rows and columns count from shown, which may begin further in than area, so both are shifted
    // by the difference.
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y + shown.top() - area.top()));
    const std::uint8_t* row = data + static_cast<std::ptrdiff_t>(y) * stride;
    for (int x = 0; x < shown.width(); ++x) {
      std::uint32_t pixel = 0;
      if (bitsPerPixel == 32) {
        std::memcpy(&pixel, row + 4 * x, 4);
      } else {
        std::uint16_t half = 0;
        std::memcpy(&half, row + 2 * x, 2);
        pixel = half;
      }
      line[x + shown.left() - area.left()] = ColourOf(pixel);
    }
  }
  std::free(reply);
  return image;
}

bool XcbSurface::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
  if (type != "xcb_generic_event_t" || message == nullptr) return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The top bit only marks events sent by another client, so it is masked off before comparing.
  if ((event->response_type & 0x7F) != XCB_EXPOSE) return false;
  const auto* expose = reinterpret_cast<const xcb_expose_event_t*>(event);
  if (expose->window != window_) return false;
  // Set before the handler runs, so that a Paint from now on reads the window instead of filling
  // with the background.
  exposedOnce_ = true;
  if (exposed_) exposed_(QRect(expose->x, expose->y, expose->width, expose->height));
  // True keeps Qt from handling the event further; events of other kinds or windows pass on to it.
  return true;
}

}  // namespace qtbackend
