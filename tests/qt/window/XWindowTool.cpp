// Asks the window manager for what a user does to a window, and reports the window's geometry,
// for the window-manager test. The display comes from DISPLAY.
//
//   x_window_tool outer <id>              prints the outer bounds: x y width height, frame included
//   x_window_tool maximize <id>           asks for the maximised state (the title bar's button)
//   x_window_tool unmaximize <id>         asks for the normal state again
//   x_window_tool iconify <id>            minimises the window
//   x_window_tool restore <id> <ms>       activates a minimised window as a task bar does, waits
//                                         for its map, and for ms milliseconds from the map on
//                                         prints every size the window takes: "map WxH", then
//                                         "size WxH" per change
//   x_window_tool state <id>              prints the window's _NET_WM_STATE atoms and WM_STATE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

Display* display = nullptr;

Atom AtomOf(const char* name) {
  return XInternAtom(display, name, False);
}

void SendToRoot(Window window, const char* type, long a, long b, long c, long d) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = AtomOf(type);
  event.xclient.format = 32;
  event.xclient.data.l[0] = a;
  event.xclient.data.l[1] = b;
  event.xclient.data.l[2] = c;
  event.xclient.data.l[3] = d;
  XSendEvent(display, DefaultRootWindow(display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(display);
}

// The four cardinals of _NET_FRAME_EXTENTS: left, right, top, bottom; zero without a frame.
void FrameExtents(Window window, long extents[4]) {
  extents[0] = extents[1] = extents[2] = extents[3] = 0;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, AtomOf("_NET_FRAME_EXTENTS"), 0, 4, False, XA_CARDINAL,
                         &type, &format, &count, &after, &data) == Success &&
      data != nullptr && format == 32 && count == 4) {
    const auto* values = reinterpret_cast<const long*>(data);
    for (int i = 0; i < 4; ++i) extents[i] = values[i];
  }
  if (data != nullptr) XFree(data);
}

int Outer(Window window) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, window, &attributes) == 0) return 1;
  int x = 0, y = 0;
  Window child = None;
  XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
  long e[4];
  FrameExtents(window, e);
  std::printf("%ld %ld %ld %ld\n", x - e[0], y - e[2], attributes.width + e[0] + e[1],
              attributes.height + e[2] + e[3]);
  return 0;
}

int State(Window window) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, AtomOf("_NET_WM_STATE"), 0, 64, False, XA_ATOM, &type,
                         &format, &count, &after, &data) == Success &&
      data != nullptr) {
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count; ++i) {
      char* name = XGetAtomName(display, atoms[i]);
      std::printf("%s ", name);
      XFree(name);
    }
    XFree(data);
    data = nullptr;
  }
  if (XGetWindowProperty(display, window, AtomOf("WM_STATE"), 0, 2, False, AnyPropertyType, &type,
                         &format, &count, &after, &data) == Success &&
      data != nullptr && count > 0) {
    const long state = reinterpret_cast<const long*>(data)[0];
    std::printf("%s", state == IconicState ? "Iconic" : state == NormalState ? "Normal" : "Other");
    XFree(data);
  }
  std::printf("\n");
  return 0;
}

int Restore(Window window, int milliseconds) {
  XSelectInput(display, window, StructureNotifyMask);
  XSync(display, False);
  // Source 2: a pager or task bar, which the window manager obeys at once.
  SendToRoot(window, "_NET_ACTIVE_WINDOW", 2, CurrentTime, 0, 0);
  const auto start = std::chrono::steady_clock::now();
  // The window manager maps the window when it gets to it, later on a busy machine: the watch
  // begins at the map. Until then the bound is one against a hang, not a measure.
  auto end = start + std::chrono::seconds(30);
  bool mapped = false;
  int lastWidth = -1, lastHeight = -1;
  for (;;) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      const long ms = static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                            std::chrono::steady_clock::now() - start)
                                            .count());
      if (event.type == MapNotify && event.xmap.window == window) {
        // The size right at the map: what the first frame on the screen shows.
        XWindowAttributes attributes;
        XGetWindowAttributes(display, window, &attributes);
        if (!mapped)
          end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        mapped = true;
        lastWidth = attributes.width;
        lastHeight = attributes.height;
        std::printf("map %dx%d %ldms\n", lastWidth, lastHeight, ms);
      } else if (event.type == ConfigureNotify && event.xconfigure.window == window && mapped) {
        if (event.xconfigure.width != lastWidth || event.xconfigure.height != lastHeight) {
          lastWidth = event.xconfigure.width;
          lastHeight = event.xconfigure.height;
          std::printf("size %dx%d %ldms\n", lastWidth, lastHeight, ms);
        }
      }
    }
    const auto now = std::chrono::steady_clock::now();
    if (now >= end) break;
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    poll(&fd, 1,
         static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count() +
                          1));
  }
  std::fflush(stdout);
  return mapped ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s outer|maximize|unmaximize|iconify|restore|state <id> [ms]\n",
                 argv[0]);
    return 2;
  }
  display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "cannot open the display\n");
    return 2;
  }
  const std::string command = argv[1];
  const Window window = static_cast<Window>(std::strtoul(argv[2], nullptr, 0));
  int result = 0;
  if (command == "outer") {
    result = Outer(window);
  } else if (command == "maximize" || command == "unmaximize") {
    SendToRoot(window, "_NET_WM_STATE", command == "maximize" ? 1 : 0,
               static_cast<long>(AtomOf("_NET_WM_STATE_MAXIMIZED_VERT")),
               static_cast<long>(AtomOf("_NET_WM_STATE_MAXIMIZED_HORZ")), 2);
  } else if (command == "iconify") {
    result = XIconifyWindow(display, window, DefaultScreen(display)) != 0 ? 0 : 1;
    XFlush(display);
  } else if (command == "restore" && argc == 4) {
    result = Restore(window, std::atoi(argv[3]));
  } else if (command == "state") {
    result = State(window);
  } else {
    std::fprintf(stderr, "unknown command %s\n", command.c_str());
    result = 2;
  }
  XCloseDisplay(display);
  return result;
}
