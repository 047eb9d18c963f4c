// A picture as the window tests' checks see it: its pixels as 0xAARRGGBB, the rectangles and
// points they speak of in the picture's pixels, and the reader of the files the tests' scripts
// write (Netpbm: binary PPM, and PAM with or without alpha, 8 bits a channel, as ImageMagick
// writes them).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace picture {

using Colour = std::uint32_t;  // 0xAARRGGBB

inline constexpr Colour kBlack = 0xFF000000, kRed = 0xFFFF0000;

inline int AlphaOf(Colour c) {
  return static_cast<int>(c >> 24);
}

struct Point {
  int x = 0, y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// A rectangle of pixels, its right and bottom edges inside it; the default one is empty.
struct Rect {
  int left = 0, top = 0, right = -1, bottom = -1;

  static Rect At(int x, int y, int width, int height) {
    return {x, y, x + width - 1, y + height - 1};
  }
  bool Empty() const { return right < left || bottom < top; }
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
  bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
  bool Intersects(const Rect& o) const {
    return !Empty() && !o.Empty() && left <= o.right && o.left <= right && top <= o.bottom &&
           o.top <= bottom;
  }
  Rect Grown(int by) const { return {left - by, top - by, right + by, bottom + by}; }
  // The smallest rectangle that holds this one and the pixel.
  void Add(int x, int y);
  // "(l,t)-(r,b)", or "(none)".
  std::string Text() const;
  friend bool operator==(const Rect& a, const Rect& b) {
    return (a.Empty() && b.Empty()) ||
           (a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom);
  }
};

struct Image {
  int width = 0, height = 0;
  std::vector<Colour> pixels;  // row by row

  Image() = default;
  Image(int w, int h, Colour fill)
      : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}
  Colour At(int x, int y) const { return pixels[Index(x, y)]; }
  void Set(int x, int y, Colour c) { pixels[Index(x, y)] = c; }
  void Fill(const Rect& r, Colour c);
  Rect Bounds() const { return Rect::At(0, 0, width, height); }

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width + x; }
};

// "#aarrggbb".
std::string Hex(Colour c);

// The picture in the file, or nothing with what is wrong in error.
std::optional<Image> ReadNetpbm(const std::string& path, std::string& error);

// The most frequent colour within the rectangle: a window's or a client area's background.
Colour MostFrequent(const Image& image, const Rect& within);

}  // namespace picture
