// The floor of any program that draws the dots on X11: no toolkit at all. One X connection, one
// top-level window, and a loop that waits for the next interval (or an X event) in poll, reads
// what the server sent, and draws what the Qt probe draws (XcbDots.h). bench.sh measures it from
// outside beside the Qt probe and the program: what it costs is the wake-up and the write to the
// X server that every tick needs; what the Qt probe costs over it is Qt's event loop.
//
//   orbit_xcb_bare_probe [--interval MS]   (default 22 ms, the program's at speed 45)
#include <poll.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "bench/XcbDots.h"

namespace {

std::int64_t NowNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return std::int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
}

}  // namespace

int main(int argc, char** argv) {
  int interval = 22;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--interval") == 0) interval = std::atoi(argv[i + 1]);
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection) != 0) return 1;
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  const xcb_window_t window = xcb_generate_id(connection);
  const std::uint32_t values[] = {bench::XcbDots::kBackground};
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0,
                    bench::XcbDots::kWidth, bench::XcbDots::kHeight, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, values);
  xcb_map_window(connection, window);
  bench::XcbDots dots(connection, window);
  xcb_flush(connection);

  const std::int64_t period = std::int64_t{interval} * 1000000;
  std::int64_t due = NowNs() + period;
  for (;;) {
    const std::int64_t left = due - NowNs();
    if (left > 0) {
      pollfd server{xcb_get_file_descriptor(connection), POLLIN, 0};
      poll(&server, 1, static_cast<int>((left + 999999) / 1000000));
    }
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) std::free(event);
    if (xcb_connection_has_error(connection) != 0) return 1;
    if (NowNs() < due) continue;
    dots.Step();
    due += period;
  }
}
