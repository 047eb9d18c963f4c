// What the floor probes draw each interval through xcb: the red dot's last square erased, the
// black centre dot, and the red dot one step further on its square, each disc the 52 pixels of an
// 8 x 8 box as three filled rectangles; then one flush.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>

namespace bench {

class XcbDots {
 public:
  XcbDots(xcb_connection_t* connection, xcb_window_t window)
      : connection_(connection), window_(window), gc_(xcb_generate_id(connection)) {
    const std::uint32_t values[] = {0, 0};
    xcb_create_gc(connection_, gc_, window_, XCB_GC_FOREGROUND | XCB_GC_GRAPHICS_EXPOSURES, values);
  }

  void Step() {
    SetColour(kBackground);
    const xcb_rectangle_t last = {At(lastX_), At(lastY_), 8, 8};
    xcb_poly_fill_rectangle(connection_, window_, gc_, 1, &last);
    Disc(kCentreX - 4, kCentreY - 4, kBlack);
    OnSquare(++step_, lastX_, lastY_);
    Disc(lastX_, lastY_, kRed);
    xcb_flush(connection_);
  }

  static constexpr std::uint32_t kBackground = 0xF0F0F0;
  static constexpr int kWidth = 684, kHeight = 520;

 private:
  static constexpr std::uint32_t kBlack = 0x000000, kRed = 0xFF0000;
  static constexpr int kCentreX = 350, kCentreY = 252, kHalfSide = 70;

  static std::int16_t At(int v) { return static_cast<std::int16_t>(v); }
  void SetColour(std::uint32_t colour) {
    xcb_change_gc(connection_, gc_, XCB_GC_FOREGROUND, &colour);
  }
  void Disc(int x, int y, std::uint32_t colour) {
    SetColour(colour);
    const xcb_rectangle_t rows[] = {
        {At(x + 2), At(y), 4, 8}, {At(x + 1), At(y + 1), 6, 6}, {At(x), At(y + 2), 8, 4}};
    xcb_poly_fill_rectangle(connection_, window_, gc_, 3, rows);
  }
  // A point on the square of half side kHalfSide about the centre, one step per tick, 280 a lap.
  static void OnSquare(int step, int& x, int& y) {
    const int side = (step / 70) % 4, along = step % 70 * 2 - kHalfSide;
    const int xs[] = {along, kHalfSide, -along, -kHalfSide};
    const int ys[] = {-kHalfSide, along, kHalfSide, -along};
    x = kCentreX + xs[side] - 4;
    y = kCentreY + ys[side] - 4;
  }

  xcb_connection_t* connection_;
  xcb_window_t window_;
  xcb_gcontext_t gc_;
  int step_ = 0, lastX_ = 0, lastY_ = 0;
};

}  // namespace bench
