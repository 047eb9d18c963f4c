// The time from exec to the first red dot on the screen, measured from outside: starts a program
// and watches what the X server draws on its screen (the root window with every window on it)
// until a pixel there has the red dot's colour, pure red. The X server reports each rectangle
// drawn (the Damage extension, raw rectangles); the probe reads the pixels of each one as it is
// reported, so it sees a dot when it is drawn and adds no load of its own between drawings.
// Beside it, when a window was first mapped on the screen and when the first drawing came. Once
// the dot is seen the program is ended with SIGTERM, its process group with it, or with --let-end
// left to end by itself (a program of the benchmarks, which then prints its own figures; it is
// handed the moment of exec in ORBIT_BENCH_EXEC_NS, CLOCK_MONOTONIC nanoseconds, as orbit_launch
// hands it). A compositor on its X11 backend (weston) draws its output into a window of the X
// server, so a Wayland program is watched the same way.
//
//   orbit_first_dot_probe [--timeout S] [--let-end] -- program [arguments]
// prints one line:
//   map_ms=... shown_ms=... first_dot_ms=... rects=...
// (ms from the fork that execs the program; -1: not seen within the timeout; rects: the drawn
// rectangles read). Exits 0 when the dot was seen.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

double NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

std::int64_t MonotonicNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return std::int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
}

// Whether a rectangle of the screen holds a pure red pixel, in the screen's own pixel layout.
bool HasRed(Display* display, Window root, int x, int y, unsigned width, unsigned height) {
  if (width == 0 || height == 0) return false;
  XImage* image = XGetImage(display, root, x, y, width, height, AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  const unsigned long red = image->red_mask;
  const unsigned long rest = image->green_mask | image->blue_mask;
  const auto isRed = [&](unsigned long pixel) {
    return (pixel & red) == red && (pixel & rest) == 0;
  };
  bool found = false;
  for (int row = 0; row < image->height && !found; ++row) {
    if (image->bits_per_pixel == 32) {
      // The screen's usual layout, read directly: a window's first drawing is all of it.
      const auto* pixels =
          reinterpret_cast<const std::uint32_t*>(image->data + row * image->bytes_per_line);
      found = std::any_of(pixels, pixels + image->width, isRed);
    } else {
      for (int column = 0; column < image->width && !found; ++column)
        found = isRed(XGetPixel(image, column, row));
    }
  }
  XDestroyImage(image);
  return found;
}

// Waits until an event comes or the deadline (NowMs) passes; false at the deadline.
bool WaitForEvent(Display* display, double deadline) {
  if (XPending(display) > 0) return true;
  const double left = deadline - NowMs();
  if (left <= 0) return false;
  pollfd server{ConnectionNumber(display), POLLIN, 0};
  poll(&server, 1, static_cast<int>(std::min(left, 50.0)) + 1);
  return XPending(display) > 0 || NowMs() < deadline;
}

// Runs the command and watches the screen; the exit code of the probe.
int Watch(Display* display, int damageEvent, char** command, double timeout, bool letEnd) {
  const int screen = DefaultScreen(display);
  const Window root = RootWindow(display, screen);
  const int width = DisplayWidth(display, screen), height = DisplayHeight(display, screen);
  XSelectInput(display, root, SubstructureNotifyMask);
  const Damage damage = XDamageCreate(display, root, XDamageReportRawRectangles);
  // The window of a program watched before may still be on the screen for a moment (a
  // compositor shows its last frame until it draws the output again).
  const double waitFrom = NowMs();
  while (HasRed(display, root, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height))) {
    if (NowMs() - waitFrom > 5000) {
      std::fprintf(stderr, "first dot probe: the screen shows red before the program starts\n");
      return 1;
    }
    usleep(10000);
  }
  // Nothing drawn for a while: the screen has settled (a compositor draws the output again
  // after the window of a program watched before has gone).
  for (double quietFrom = NowMs(); NowMs() - quietFrom < 200 && NowMs() - waitFrom < 5000;) {
    XSync(display, False);
    bool drawn = false;
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      drawn = drawn || event.type == damageEvent + XDamageNotify;
    }
    if (drawn) quietFrom = NowMs();
    usleep(10000);
  }

  const double start = NowMs();
  const std::string execNs = std::to_string(MonotonicNs());
  const pid_t child = fork();
  if (child == 0) {
    setpgid(0, 0);
    setenv("ORBIT_BENCH_EXEC_NS", execNs.c_str(), 1);
    execvp(command[0], command);
    std::perror("first dot probe: exec");
    _exit(127);
  }
  setpgid(child, child);
  const double deadline = start + timeout * 1000;
  double mapped = -1, shown = -1, dot = -1;
  long rects = 0;
  bool ended = false;
  while (dot < 0 && !ended && WaitForEvent(display, deadline)) {
    while (dot < 0 && XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      const double at = NowMs() - start;
      if (event.type == MapNotify && mapped < 0) mapped = at;
      if (event.type != damageEvent + XDamageNotify) continue;
      const auto& drawn = reinterpret_cast<const XDamageNotifyEvent&>(event);
      if (shown < 0) shown = at;
      ++rects;
      if (HasRed(display, root, drawn.area.x, drawn.area.y, drawn.area.width, drawn.area.height))
        dot = at;
    }
    ended = waitpid(child, nullptr, WNOHANG) == child;
  }
  XDamageDestroy(display, damage);
  if (!ended && letEnd) {
    while (!ended && NowMs() < deadline) {
      ended = waitpid(child, nullptr, WNOHANG) == child;
      if (!ended) usleep(10000);
    }
  }
  if (!ended) {
    kill(-child, SIGTERM);
    waitpid(child, nullptr, 0);
  }
  std::fflush(stdout);
  std::printf("map_ms=%.1f shown_ms=%.1f first_dot_ms=%.1f rects=%ld\n", mapped, shown, dot, rects);
  return dot < 0 ? 3 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  double timeout = 20;
  bool letEnd = false;
  int i = 1;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    if (std::strcmp(argv[i], "--timeout") == 0 && i + 1 < argc) timeout = std::atof(argv[++i]);
    if (std::strcmp(argv[i], "--let-end") == 0) letEnd = true;
  }
  if (i + 1 >= argc) {
    std::fprintf(stderr, "usage: %s [--timeout S] [--let-end] -- program [arguments]\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  int damageEvent = 0, damageError = 0;
  if (display == nullptr || XDamageQueryExtension(display, &damageEvent, &damageError) == False) {
    std::fprintf(stderr, "first dot probe: no X display with the Damage extension\n");
    return 1;
  }
  const int code = Watch(display, damageEvent, argv + i + 1, timeout, letEnd);
  XCloseDisplay(display);
  return code;
}
