// The time from exec to the first red dot on the screen, measured from outside: starts a program
// and looks at the X screen's pixels (the root window with every window on it, through shared
// memory) over and over until one of them has the red dot's colour, pure red. Beside it, when a
// window was first mapped on the screen and when the screen first showed anything new. Once the
// dot is seen the program is ended with SIGTERM, its process group with it, or with --let-end
// left to end by itself (a program of the benchmarks, which then prints its own figures; it is
// handed the moment of exec in ORBIT_BENCH_EXEC_NS, CLOCK_MONOTONIC nanoseconds, as orbit_launch
// hands it). A compositor on its X11 backend (weston) shows its output in a window of the X
// server, so a Wayland program is watched the same way.
//
//   orbit_first_dot_probe [--timeout S] [--let-end] -- program [arguments]
// prints one line:
//   map_ms=... shown_ms=... first_dot_ms=... looks=... look_ms=...
// (ms from the fork that execs the program; -1: not seen within the timeout; look_ms: the
// longest time one look took, the figures' resolution). Exits 0 when the dot was seen.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>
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
#include <vector>

namespace {

double NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The screen's picture in shared memory, taken again at each look.
class ScreenPicture {
 public:
  explicit ScreenPicture(Display* display) : display_(display) {
    const int screen = DefaultScreen(display);
    root_ = RootWindow(display, screen);
    image_ = XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen),
                             ZPixmap, nullptr, &segment_, DisplayWidth(display, screen),
                             DisplayHeight(display, screen));
    if (image_ == nullptr || image_->bits_per_pixel != 32) return;
    segment_.shmid = shmget(IPC_PRIVATE, Bytes(), IPC_CREAT | 0600);
    if (segment_.shmid < 0) return;
    segment_.shmaddr = image_->data = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
    segment_.readOnly = False;
    attached_ = XShmAttach(display, &segment_) != False;
    XSync(display, False);
    shmctl(segment_.shmid, IPC_RMID, nullptr);  // gone once both sides let go
  }
  ~ScreenPicture() {
    if (attached_) XShmDetach(display_, &segment_);
    if (segment_.shmaddr != nullptr) shmdt(segment_.shmaddr);
    if (image_ != nullptr) {
      image_->data = nullptr;  // the shared memory's, let go above
      XDestroyImage(image_);
    }
  }
  ScreenPicture(const ScreenPicture&) = delete;
  ScreenPicture& operator=(const ScreenPicture&) = delete;

  bool Ok() const { return attached_; }
  void Take() { XShmGetImage(display_, root_, image_, 0, 0, AllPlanes); }
  std::size_t Bytes() const {
    return static_cast<std::size_t>(image_->bytes_per_line) *
           static_cast<std::size_t>(image_->height);
  }
  const char* Data() const { return image_->data; }

  // Whether a pixel is pure red, in the screen's own pixel layout.
  bool HasRed() const {
    const unsigned long red = image_->red_mask;
    const unsigned long rest = image_->green_mask | image_->blue_mask;
    for (int y = 0; y < image_->height; ++y) {
      const auto* row =
          reinterpret_cast<const std::uint32_t*>(image_->data + y * image_->bytes_per_line);
      for (int x = 0; x < image_->width; ++x) {
        if ((row[x] & red) == red && (row[x] & rest) == 0) return true;
      }
    }
    return false;
  }

 private:
  Display* display_;
  Window root_ = 0;
  XImage* image_ = nullptr;
  XShmSegmentInfo segment_{};
  bool attached_ = false;
};

std::int64_t MonotonicNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return std::int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
}

// Runs the command and watches the screen; the exit code of the probe.
int Watch(Display* display, char** command, double timeout, bool letEnd) {
  ScreenPicture picture(display);
  if (!picture.Ok()) {
    std::fprintf(stderr, "first dot probe: no shared picture of the screen (32-bit pixels)\n");
    return 1;
  }
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  // The window of a program watched before may still be on the screen for a moment (a
  // compositor shows its last frame until it draws the output again).
  const double waitFrom = NowMs();
  for (picture.Take(); picture.HasRed(); picture.Take()) {
    if (NowMs() - waitFrom > 5000) {
      std::fprintf(stderr, "first dot probe: the screen shows red before the program starts\n");
      return 1;
    }
    usleep(10000);
  }
  const std::vector<char> before(picture.Data(), picture.Data() + picture.Bytes());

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
  double mapped = -1, shown = -1, dot = -1, longestLook = 0;
  long looks = 0;
  bool ended = false;
  while (dot < 0 && !ended && NowMs() - start < timeout * 1000) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && mapped < 0) mapped = NowMs() - start;
    }
    const double lookedAt = NowMs();
    picture.Take();
    if (shown < 0 && std::memcmp(before.data(), picture.Data(), before.size()) != 0) {
      shown = lookedAt - start;
    }
    if (picture.HasRed()) dot = lookedAt - start;
    longestLook = std::max(longestLook, NowMs() - lookedAt);
    ++looks;
    ended = waitpid(child, nullptr, WNOHANG) == child;
  }
  if (!ended && letEnd) {
    while (!ended && NowMs() - start < timeout * 1000) {
      ended = waitpid(child, nullptr, WNOHANG) == child;
      if (!ended) usleep(10000);
    }
  }
  if (!ended) {
    kill(-child, SIGTERM);
    waitpid(child, nullptr, 0);
  }
  std::fflush(stdout);
  std::printf("map_ms=%.1f shown_ms=%.1f first_dot_ms=%.1f looks=%ld look_ms=%.1f\n", mapped,
              shown, dot, looks, longestLook);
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
  if (display == nullptr || XShmQueryExtension(display) == False) {
    std::fprintf(stderr, "first dot probe: no X display with shared memory\n");
    return 1;
  }
  const int code = Watch(display, argv + i + 1, timeout, letEnd);
  XCloseDisplay(display);
  return code;
}
