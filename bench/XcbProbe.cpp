// The floor under Xvfb: a Qt Widgets program that does only what the program's drawing does on
// X11, through Qt's own X connection onto an X window of its own, on the program's timer: every
// interval it erases the red dot's last square, draws the black centre dot and the red dot one step
// further on its square as a few filled rectangles, and flushes. No layer, no controls, no paint.
// bench.sh measures it from outside beside the program; the difference is the program's own cost.
//
//   orbit_xcb_probe [--interval MS]   (default 22 ms, the program's at speed 45)
#include <xcb/xcb.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::uint32_t kBackground = 0xF0F0F0, kBlack = 0x000000, kRed = 0xFF0000;
constexpr int kCentreX = 350, kCentreY = 252, kHalfSide = 70;

// The 52-pixel disc of an 8 x 8 box as three rectangles.
void Disc(xcb_connection_t* connection, xcb_window_t window, xcb_gcontext_t gc, int x, int y,
          std::uint32_t colour) {
  xcb_change_gc(connection, gc, XCB_GC_FOREGROUND, &colour);
  const auto at = [](int v) { return static_cast<std::int16_t>(v); };
  const xcb_rectangle_t rows[] = {
      {at(x + 2), at(y), 4, 8}, {at(x + 1), at(y + 1), 6, 6}, {at(x), at(y + 2), 8, 4}};
  xcb_poly_fill_rectangle(connection, window, gc, 3, rows);
}

// A point on the square of half side kHalfSide about the centre, one step per tick, 280 a lap.
void OnSquare(int step, int& x, int& y) {
  const int side = (step / 70) % 4, along = step % 70 * 2 - kHalfSide;
  const int xs[] = {along, kHalfSide, -along, -kHalfSide};
  const int ys[] = {-kHalfSide, along, kHalfSide, -along};
  x = kCentreX + xs[side] - 4;
  y = kCentreY + ys[side] - 4;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  int interval = 22;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--interval") == 0) interval = std::atoi(argv[i + 1]);
  auto* x11 = application.nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr) return 1;
  xcb_connection_t* connection = x11->connection();

  QWidget top;
  top.resize(684, 520);
  top.setAttribute(Qt::WA_NativeWindow);
  top.setAttribute(Qt::WA_PaintOnScreen);
  top.show();
  const xcb_window_t window = xcb_generate_id(connection);
  const std::uint32_t values[] = {kBackground};
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window,
                    static_cast<xcb_window_t>(top.winId()), 0, 0, 684, 520, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL, values);
  xcb_map_window(connection, window);
  const xcb_gcontext_t gc = xcb_generate_id(connection);
  const std::uint32_t gcValues[] = {0, 0};
  xcb_create_gc(connection, gc, window, XCB_GC_FOREGROUND | XCB_GC_GRAPHICS_EXPOSURES, gcValues);
  xcb_flush(connection);

  int step = 0, lastX = 0, lastY = 0;
  QTimer timer;
  timer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    xcb_change_gc(connection, gc, XCB_GC_FOREGROUND, &kBackground);
    const xcb_rectangle_t last = {static_cast<std::int16_t>(lastX),
                                  static_cast<std::int16_t>(lastY), 8, 8};
    xcb_poly_fill_rectangle(connection, window, gc, 1, &last);
    Disc(connection, window, gc, kCentreX - 4, kCentreY - 4, kBlack);
    OnSquare(++step, lastX, lastY);
    Disc(connection, window, gc, lastX, lastY, kRed);
    xcb_flush(connection);
  });
  timer.start(interval);
  return QApplication::exec();
}
