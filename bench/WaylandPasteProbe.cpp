// Watches a program on Wayland while a script pastes into it. It offers the text of a file as
// the seat's selection (a data source of its own, written down the pipe the reading program
// hands over), and, since one Wayland client cannot ask another whether it answers, it samples
// the program's main thread every 2 ms through /proc: the thread waits for events when it sleeps
// in poll, ppoll, select or epoll_wait (or their variants); any other state (running, runnable,
// asleep anywhere else, in a page fault) counts as busy. The script names the steps on standard
// input ("step NAME", "quit"); at the end one line of figures per step follows:
//   step=NAME longest_ms=... busy_cpu_ms=... clipboard_ms=... after_clipboard_ms=...
// longest_ms is the longest stretch that began in the step between two samples that found the
// thread waiting for events with only busy samples between them (so at most one sampling period
// longer than the stretch itself, like the longest wait of an event that arrives in it),
// busy_cpu_ms the thread's CPU time (user and system) over that stretch, clipboard_ms how long
// the clipboard's transfer that began in the step took (from the program's request to the pipe's
// close) and after_clipboard_ms the longest stretch from the moment the pipe was closed on; a
// figure that did not occur is -1. With "-" for the text file it only samples, on any display
// server (under X beside the pings of orbit_paste_probe, to compare the two measures). The steps
// are those of PasteSteps.h, in its order: one out of it ends the probe with an error. --steps
// prints them.
//
//   orbit_wayland_paste_probe <pid> <text file | ->
//   orbit_wayland_paste_probe --steps
#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "PasteSteps.h"

namespace {

using pastesteps::NowMs;

// Beside the figures of every probe (the clipboard's transfer ends with the pipe's close; longest
// is the longest stretch), the thread's CPU time over that stretch.
struct Step : pastesteps::StepFigures {
  double longestCpu = -1;
};

// One look at the main thread: whether it waits for events, and its CPU time so far.
struct Sample {
  bool gone = false;
  bool waiting = false;
  double cpuMs = 0;
};

// The main thread's /proc files, kept open and read again from the start for each sample.
class MainThread {
 public:
  explicit MainThread(const std::string& pid)
      : stat_(open(("/proc/" + pid + "/task/" + pid + "/stat").c_str(), O_RDONLY)),
        syscall_(open(("/proc/" + pid + "/task/" + pid + "/syscall").c_str(), O_RDONLY)),
        tick_(1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK))) {}
  ~MainThread() {
    if (stat_ >= 0) close(stat_);
    if (syscall_ >= 0) close(syscall_);
  }
  MainThread(const MainThread&) = delete;
  MainThread& operator=(const MainThread&) = delete;

  [[nodiscard]] bool Open() const { return stat_ >= 0 && syscall_ >= 0; }

  Sample Look() const {
    Sample sample;
    char buffer[1024];
    const ssize_t n = pread(stat_, buffer, sizeof buffer - 1, 0);
    if (n <= 0) {
      sample.gone = true;
      return sample;
    }
    buffer[n] = '\0';
    // The fields after the command name, which stands in parentheses and may hold blanks:
    // state (3rd field), then utime and stime (14th and 15th).
    const char* after = std::strrchr(buffer, ')');
    if (after == nullptr || after[1] == '\0') {
      sample.gone = true;
      return sample;
    }
    const char state = after[2];
    const char* p = after + 2;
    unsigned long long utime = 0, stime = 0;
    for (int field = 3; field <= 15 && *p != '\0'; ++field) {
      if (field == 14) utime = std::strtoull(p, nullptr, 10);
      if (field == 15) stime = std::strtoull(p, nullptr, 10);
      p = std::strchr(p, ' ');
      if (p == nullptr) break;
      ++p;
    }
    sample.cpuMs = static_cast<double>(utime + stime) * tick_;
    if (state == 'S') {
      // The number of the system call it sleeps in, or "running" when it just woke.
      char call[64];
      const ssize_t m = pread(syscall_, call, sizeof call - 1, 0);
      if (m > 0) {
        call[m] = '\0';
        const long number = std::strtol(call, nullptr, 10);
        sample.waiting =
            (call[0] >= '0' && call[0] <= '9') &&
            (number == SYS_poll || number == SYS_ppoll || number == SYS_select ||
             number == SYS_pselect6 || number == SYS_epoll_wait || number == SYS_epoll_pwait);
      }
    }
    return sample;
  }

 private:
  int stat_;
  int syscall_;
  double tick_;
};

// The seat's selection: our data source, and the transfer to the program that asked for it.
struct Clipboard {
  std::string text;
  wl_seat* seat = nullptr;
  wl_data_device_manager* manager = nullptr;
  int fd = -1;
  std::size_t sent = 0;
  double started = 0;
  bool done = false;  // the transfer of the current step has ended
  double doneAt = -1;
};

void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t version) {
  auto* clipboard = static_cast<Clipboard*>(data);
  if (std::strcmp(interface, wl_seat_interface.name) == 0 && clipboard->seat == nullptr) {
    clipboard->seat =
        static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  } else if (std::strcmp(interface, wl_data_device_manager_interface.name) == 0) {
    clipboard->manager = static_cast<wl_data_device_manager*>(wl_registry_bind(
        registry, name, &wl_data_device_manager_interface, std::min<std::uint32_t>(version, 3)));
  }
}
void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener kRegistry = {OnGlobal, OnGlobalRemove};

void OnTarget(void*, wl_data_source*, const char*) {}
void OnSend(void* data, wl_data_source*, const char*, std::int32_t fd) {
  auto* clipboard = static_cast<Clipboard*>(data);
  if (clipboard->fd >= 0) close(clipboard->fd);  // a new request replaces one left unfinished
  clipboard->fd = fd;
  clipboard->sent = 0;
  clipboard->started = NowMs();
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}
void OnCancelled(void*, wl_data_source* source) {
  wl_data_source_destroy(source);
}
void OnDndDropPerformed(void*, wl_data_source*) {}
void OnDndFinished(void*, wl_data_source*) {}
void OnAction(void*, wl_data_source*, std::uint32_t) {}
const wl_data_source_listener kSource = {OnTarget,           OnSend,        OnCancelled,
                                         OnDndDropPerformed, OnDndFinished, OnAction};

// Connects to the Wayland display and offers the clipboard's text as the seat's selection; the
// connection, or null with the reason on standard error.
wl_display* OfferSelection(Clipboard& clipboard) {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "cannot connect to the Wayland display\n");
    return nullptr;
  }
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistry, &clipboard);
  wl_display_roundtrip(display);
  if (clipboard.seat == nullptr || clipboard.manager == nullptr) {
    std::fprintf(stderr, "the compositor offers no seat or no data device\n");
    wl_display_disconnect(display);
    return nullptr;
  }
  wl_data_device* device =
      wl_data_device_manager_get_data_device(clipboard.manager, clipboard.seat);
  wl_data_source* source = wl_data_device_manager_create_data_source(clipboard.manager);
  wl_data_source_add_listener(source, &kSource, &clipboard);
  for (const char* type : {"text/plain;charset=utf-8", "text/plain", "UTF8_STRING", "STRING"})
    wl_data_source_offer(source, type);
  // No input event of ours to take a serial from: the compositor takes a selection with none
  // while the seat holds no other.
  wl_data_device_set_selection(device, source, 0);
  wl_display_roundtrip(display);
  return display;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--steps") == 0) {
    pastesteps::Print();
    return 0;
  }
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <pid> <text file>\n", argv[0]);
    return 2;
  }
  std::signal(SIGPIPE, SIG_IGN);  // a program that closes its end early ends only that transfer
  const MainThread thread(argv[1]);
  if (!thread.Open()) {
    std::fprintf(stderr, "cannot read the main thread of process %s\n", argv[1]);
    return 2;
  }
  Clipboard clipboard;
  wl_display* display = nullptr;
  if (std::strcmp(argv[2], "-") != 0) {
    std::ifstream file(argv[2], std::ios::binary);
    clipboard.text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    display = OfferSelection(clipboard);
    if (display == nullptr) return 2;
  }

  pastesteps::Script<Step> script("orbit_wayland_paste_probe");
  std::vector<Step>& steps = script.Steps();
  // The stretch under way: when the last sample that found the thread waiting was taken, the
  // CPU time then, and whether a busy sample has come since.
  Sample first = thread.Look();
  double lastWaitingAt = NowMs();
  double lastWaitingCpu = first.cpuMs;
  std::size_t stretchStep = 0;
  bool busySince = !first.waiting;
  double nextSample = NowMs();

  for (;;) {
    const double now = NowMs();
    if (now >= nextSample) {
      nextSample = now + 2;
      const Sample sample = thread.Look();
      if (sample.gone) break;
      if (sample.waiting) {
        if (busySince) {
          Step& step = steps[stretchStep];
          const double length = now - lastWaitingAt;
          if (length > step.longest) {
            step.longest = length;
            step.longestCpu = sample.cpuMs - lastWaitingCpu;
          }
          if (step.clipboardEndAt >= 0 && now > step.clipboardEndAt)
            step.afterClipboard =
                std::max(step.afterClipboard, now - std::max(lastWaitingAt, step.clipboardEndAt));
        }
        lastWaitingAt = now;
        lastWaitingCpu = sample.cpuMs;
        stretchStep = steps.size() - 1;
        busySince = false;
      } else {
        busySince = true;
      }
    }
    // At the end the stretch under way is waited for, within a bound.
    if (script.Quitting() && (!busySince || now - script.QuitAt() > 30000)) break;

    // The pipe takes what it can; the rest waits for the next turn.
    while (clipboard.fd >= 0) {
      const std::size_t n = std::min<std::size_t>(1 << 20, clipboard.text.size() - clipboard.sent);
      const ssize_t written =
          n == 0 ? 0 : write(clipboard.fd, clipboard.text.data() + clipboard.sent, n);
      if (written > 0) {
        clipboard.sent += static_cast<std::size_t>(written);
        continue;
      }
      if (written < 0 && errno == EAGAIN) break;
      // All written, or the reader has gone.
      close(clipboard.fd);
      clipboard.fd = -1;
      steps.back().ClipboardDone(clipboard.started);
    }

    if (display != nullptr) {
      wl_display_flush(display);
      while (wl_display_prepare_read(display) != 0) wl_display_dispatch_pending(display);
    }
    pollfd fds[3] = {{display != nullptr ? wl_display_get_fd(display) : -1, POLLIN, 0},
                     {script.Quitting() ? -1 : 0, POLLIN, 0},
                     {clipboard.fd, POLLOUT, 0}};
    const int wait = std::max(0, static_cast<int>(nextSample - NowMs()));
    const bool ready = poll(fds, 3, wait) > 0;
    if (display != nullptr) {
      if (ready && (fds[0].revents & POLLIN) != 0) {
        wl_display_read_events(display);
      } else {
        wl_display_cancel_read(display);
      }
      wl_display_dispatch_pending(display);
    }
    if ((fds[1].revents & (POLLIN | POLLHUP)) != 0) {
      char buffer[256];
      if (!script.Take(buffer, read(0, buffer, sizeof buffer), [](const std::string&) {})) return 2;
    }
  }
  for (const Step& step : steps)
    std::printf(
        "step=%s longest_ms=%.0f busy_cpu_ms=%.0f clipboard_ms=%.0f after_clipboard_ms=%.0f\n",
        step.name.c_str(), step.longest, step.longestCpu, step.clipboard, step.afterClipboard);
  if (display != nullptr) wl_display_disconnect(display);
  return 0;
}
