#include "backends/qt/window/FrameExtents.h"

#include <xcb/xcb.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace qtbackend {
namespace {

template <class Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie, nullptr),
                                          &std::free);
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The 32-bit values of a window's property; empty when it is not set.
std::vector<std::uint32_t> Property(xcb_connection_t* connection, xcb_window_t window,
                                    xcb_atom_t property, xcb_atom_t type) {
  const xcb_get_property_cookie_t cookie =
      xcb_get_property(connection, 0, window, property, type, 0, 1024);
  ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection, cookie, nullptr),
                                           &std::free);
  if (!reply || reply->format != 32) return {};
  const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  const int count = xcb_get_property_value_length(reply.get()) / 4;
  return std::vector<std::uint32_t>(values, values + std::max(0, count));
}

// Whether a window manager runs that promises to answer the request: its check window exists
// and it lists the request among what it supports.
bool ManagerAnswers(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t request) {
  const std::vector<std::uint32_t> check =
      Property(connection, root, Atom(connection, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
  if (check.empty()) return false;
  const std::vector<std::uint32_t> own = Property(
      connection, check.front(), Atom(connection, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
  if (own.empty() || own.front() != check.front()) return false;
  const std::vector<std::uint32_t> supported =
      Property(connection, root, Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
  return std::find(supported.begin(), supported.end(), request) != supported.end();
}

}  // namespace

std::optional<QMargins> ExpectedFrameMargins(QWidget& window, int waitMs) {
  auto* x11 =
      qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  if (connection == nullptr) return std::nullopt;
  const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  if (screens.rem == 0) return std::nullopt;
  const xcb_screen_t& screen = *screens.data;
  const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
  if (!ManagerAnswers(connection, screen.root, request)) return std::nullopt;

  // The question is asked for a stand-in: an ordinary top-level window, never mapped, that the
  // window manager frames as it will frame this one. The window's own native window stays
  // untouched until Qt shows it, so that Qt places it by its frame as usual.
  const xcb_window_t probe = xcb_generate_id(connection);
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, probe, screen.root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen.root_visual, 0, nullptr);
  struct Destroy {
    xcb_connection_t* connection;
    xcb_window_t window;
    ~Destroy() {
      xcb_destroy_window(connection, window);
      xcb_flush(connection);
    }
  } destroy{connection, probe};

  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = probe;
  message.type = request;
  xcb_send_event(connection, 0, screen.root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(connection);

  // The answer is the stand-in's _NET_FRAME_EXTENTS: left, right, top, bottom in device pixels.
  const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
  QElapsedTimer clock;
  clock.start();
  for (;;) {
    const std::vector<std::uint32_t> values =
        Property(connection, probe, extents, XCB_ATOM_CARDINAL);
    if (values.size() == 4) {
      const qreal ratio = window.devicePixelRatioF();
      auto scaled = [ratio](std::uint32_t v) { return static_cast<int>(std::lround(v / ratio)); };
      return QMargins(scaled(values[0]), scaled(values[2]), scaled(values[1]), scaled(values[3]));
    }
    if (clock.elapsed() >= waitMs) return std::nullopt;
    QThread::msleep(1);
  }
}

}  // namespace qtbackend
