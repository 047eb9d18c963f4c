// Colours, fonts, rectangles and the canvas with its pen and brush.
#pragma once

#include <cstdint>
#include <string>

namespace components {

class PaintDevice;
class Backend;

// 0x00BBGGRR for a plain colour; with the top bit set, the index of a system colour.
using TColor = std::uint32_t;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clSystemColor = 0x80000000;
inline constexpr TColor clWindow = clSystemColor | 5;
inline constexpr TColor clWindowText = clSystemColor | 8;
inline constexpr TColor clBtnFace = clSystemColor | 15;
inline constexpr TColor clBtnShadow = clSystemColor | 16;
inline constexpr TColor clBtnText = clSystemColor | 18;
inline constexpr TColor clBtnHighlight = clSystemColor | 20;

inline constexpr bool IsSystemColor(TColor c) {
  return (c & clSystemColor) != 0;
}

// A colour as it reaches the screen.
struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};
inline constexpr Rgb PlainColorToRgb(TColor c) {
  return Rgb{static_cast<std::uint8_t>(c & 0xFF), static_cast<std::uint8_t>((c >> 8) & 0xFF),
             static_cast<std::uint8_t>((c >> 16) & 0xFF)};
}

struct TRect {
  std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  std::int64_t Width() const { return std::int64_t{Right} - Left; }
  std::int64_t Height() const { return std::int64_t{Bottom} - Top; }
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  TRect Intersect(const TRect& o) const;
  friend bool operator==(const TRect&, const TRect&) = default;
};

// The pixels an Ellipse on the box covers: those whose centres lie inside the ellipse inscribed in
// the box, or on its edge. Of those, the ones with a left, right, upper or lower neighbour that is
// not covered form the outline in the pen's colour; the rest is the interior in the brush's. For
// the program's dots, 8 x 8 boxes, that is a disc of 52 pixels whose rows are 4, 6, 8, 8, 8, 8, 6
// and 4 pixels wide, centred in the box. Every backend covers exactly the pixels of this rule, for
// any box.
inline bool EllipseCovers(const TRect& box, std::int64_t x, std::int64_t y) {
  const std::int64_t l = box.Left < box.Right ? box.Left : box.Right;
  const std::int64_t r = box.Left < box.Right ? box.Right : box.Left;
  const std::int64_t t = box.Top < box.Bottom ? box.Top : box.Bottom;
  const std::int64_t b = box.Top < box.Bottom ? box.Bottom : box.Top;
  if (x < l || x >= r || y < t || y >= b) return false;
  const long double rx = static_cast<long double>(r - l) / 2.0L;
  const long double ry = static_cast<long double>(b - t) / 2.0L;
  const long double dx =
      (static_cast<long double>(x) + 0.5L - (static_cast<long double>(l) + rx)) / rx;
  const long double dy =
      (static_cast<long double>(y) + 0.5L - (static_cast<long double>(t) + ry)) / ry;
  return dx * dx + dy * dy <= 1.0L;
}
inline bool EllipseOutlineAt(const TRect& box, std::int64_t x, std::int64_t y) {
  return EllipseCovers(box, x, y) &&
         (!EllipseCovers(box, x - 1, y) || !EllipseCovers(box, x + 1, y) ||
          !EllipseCovers(box, x, y - 1) || !EllipseCovers(box, x, y + 1));
}

struct TSize {
  std::int32_t cx = 0, cy = 0;
  friend bool operator==(const TSize&, const TSize&) = default;
};

enum class TFontCharset : std::uint8_t { Ansi = 0, Default = 1 };

// The largest font height, in pixels either way, that a description may give.
inline constexpr std::int32_t kLargestFontHeight = 32767;

// A font description; Height < 0 is the character height in pixels, as stored in a description.
struct TFont {
  std::string Name = "MS Sans Serif";
  std::int32_t Height = -11;
  TColor Color = clWindowText;
  TFontCharset Charset = TFontCharset::Default;
  bool Bold = false, Italic = false, Underline = false, StrikeOut = false;
  friend bool operator==(const TFont&, const TFont&) = default;
};

// The font every control starts with before a description sets another.
TFont DefaultFont();

class TCanvas;

class TPen {
 public:
  explicit TPen(TCanvas& canvas) : canvas_(canvas) {}
  TColor Color() const { return color_; }
  void SetColor(TColor value);

 private:
  TCanvas& canvas_;
  TColor color_ = clBlack;
};

enum class TBrushStyle { bsSolid, bsClear };

class TBrush {
 public:
  explicit TBrush(TCanvas& canvas) : canvas_(canvas) {}
  TColor Color() const { return color_; }
  // Setting a colour also makes a clear brush solid.
  void SetColor(TColor value);
  TBrushStyle Style() const { return style_; }
  void SetStyle(TBrushStyle value);

 private:
  TCanvas& canvas_;
  TColor color_ = clWhite;
  TBrushStyle style_ = TBrushStyle::bsSolid;
};

// Draws on a window's screen: at once outside a repaint, clipped to the repainted area during one.
// The pen is solid, one pixel wide, in copy mode.
class TCanvas {
 public:
  TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TPen* Pen() { return &pen_; }
  TBrush* Brush() { return &brush_; }

  // The ellipse inscribed in the rectangle, reaching up to but not including right and bottom.
  void Ellipse(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);

  // Attaches the canvas to the screen it draws on (nullptr detaches; drawing then goes nowhere),
  // with the backend that resolves its system colours.
  void Attach(PaintDevice* device, Backend* backend);
  PaintDevice* Device() const { return device_; }
  // Limits drawing to an area while a repaint runs; nullptr lifts the limit.
  void SetClip(const TRect* area);

 private:
  friend class TPen;
  friend class TBrush;
  void PenChanged();
  void BrushChanged();

  TPen pen_;
  TBrush brush_;
  PaintDevice* device_ = nullptr;
  Backend* backend_ = nullptr;
};

}  // namespace components
