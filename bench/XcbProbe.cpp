// The floor under Xvfb: a Qt Widgets program that does only what the program's drawing does on
// X11, through Qt's own X connection onto an X window of its own, on the program's timer (the
// drawing of XcbDots.h every interval). No layer, no controls, no paint. bench.sh measures it from
// outside beside the program; the difference is the program's own cost.
//
//   orbit_xcb_probe [--interval MS]   (default 22 ms, the program's at speed 45)
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "bench/XcbDots.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  int interval = 22;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--interval") == 0) interval = std::atoi(argv[i + 1]);
  auto* x11 = application.nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr) return 1;
  xcb_connection_t* connection = x11->connection();

  QWidget top;
  top.resize(bench::XcbDots::kWidth, bench::XcbDots::kHeight);
  top.setAttribute(Qt::WA_NativeWindow);
  top.setAttribute(Qt::WA_PaintOnScreen);
  top.show();
  const xcb_window_t window = xcb_generate_id(connection);
  const std::uint32_t values[] = {bench::XcbDots::kBackground};
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window,
                    static_cast<xcb_window_t>(top.winId()), 0, 0, bench::XcbDots::kWidth,
                    bench::XcbDots::kHeight, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                    XCB_CW_BACK_PIXEL, values);
  xcb_map_window(connection, window);
  bench::XcbDots dots(connection, window);
  xcb_flush(connection);

  QTimer timer;
  timer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer, &QTimer::timeout, [&] { dots.Step(); });
  timer.start(interval);
  return QApplication::exec();
}
