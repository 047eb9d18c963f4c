#include "Disc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <utility>

#include "components/Graphics.h"

namespace picture {

namespace {

// The dot's box in the program's own pixels.
constexpr components::TRect kDotBox{0, 0, 8, 8};

}  // namespace

DiscRule::DiscRule(double factor)
    : factor_(factor),
      whole_(std::abs(factor - std::round(factor)) < 1e-9),
      side_(static_cast<int>(std::lround(8 * factor))) {
  for (int y = 0; y < side_; ++y)
    for (int x = 0; x < side_; ++x) count_ += Covers(x, y) ? 1 : 0;
}

bool DiscRule::Covers(int x, int y) const {
  if (whole_) {
    const int f = side_ / 8;
    return x >= 0 && y >= 0 && components::EllipseCovers(kDotBox, x / f, y / f);
  }
  return components::EllipseCovers(components::TRect{0, 0, side_, side_}, x, y);
}

std::string DiscRule::Name() const {
  const std::string pixels = " (" + std::to_string(count_) + " pixels)";
  if (whole_ && side_ == 8) return "the 52-pixel disc";
  const std::string f = std::to_string(side_ / 8);
  if (whole_) return "the 52-pixel disc in " + f + " x " + f + " blocks" + pixels;
  char text[32];
  std::snprintf(text, sizeof text, "%g", factor_);
  const std::string side = std::to_string(side_);
  return "the " + side + " x " + side + " disc of the box at " + text + pixels;
}

bool IsDisc(const Image& image, const Rect& box, const DiscRule& rule, Colour colour,
            Colour background, std::string& what) {
  const int n = rule.Side();
  if (box.Width() != n || box.Height() != n) {
    what = "its box " + box.Text() + " is not " + std::to_string(n) + " x " + std::to_string(n);
    return false;
  }
  if (!image.Bounds().Contains(box.left, box.top) ||
      !image.Bounds().Contains(box.right, box.bottom)) {
    what = "its box " + box.Text() + " is not wholly in the picture";
    return false;
  }
  int count = 0;
  bool exact = true;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const Colour c = image.At(box.left + x, box.top + y);
      if (c != colour && c != background) {
        what = "a pixel " + Hex(c) + " at (" + std::to_string(box.left + x) + "," +
               std::to_string(box.top + y) + ") is neither the dot's colour nor the background";
        return false;
      }
      count += c == colour;
      exact = exact && (c == colour) == rule.Covers(x, y);
    }
  what = exact ? rule.Name()
               : "not " + rule.Name() + ": " + std::to_string(count) + " pixels of another shape";
  return exact;
}

std::string DiscFault(const std::vector<Point>& pixels, const DiscRule& rule) {
  if (pixels.empty()) return "no pixels";
  Rect bounds;
  for (const Point& p : pixels) bounds.Add(p.x, p.y);
  const std::string where = std::to_string(pixels.size()) + " pixels in " +
                            std::to_string(bounds.Width()) + " x " +
                            std::to_string(bounds.Height()) + " at " + std::to_string(bounds.left) +
                            "," + std::to_string(bounds.top);
  std::set<std::pair<int, int>> found;
  for (const Point& p : pixels) found.emplace(p.x - bounds.left, p.y - bounds.top);
  std::set<std::pair<int, int>> expected;
  for (int y = 0; y < rule.Side(); ++y)
    for (int x = 0; x < rule.Side(); ++x)
      if (rule.Covers(x, y)) expected.emplace(x, y);
  if (found == expected) return "";
  return where + ", not " + rule.Name();
}

std::optional<Point> FitDisc(const std::vector<Point>& pixels, const DiscRule& rule,
                             const std::function<bool(int x, int y)>& shows) {
  if (pixels.empty()) return std::nullopt;
  Rect bounds;
  for (const Point& p : pixels) bounds.Add(p.x, p.y);
  const int n = rule.Side();
  std::set<std::pair<int, int>> found;
  for (const Point& p : pixels) found.emplace(p.x, p.y);
  // Every box that holds the pixels' bounds; the one whose showing pixels are exactly them.
  for (int top = bounds.bottom - n + 1; top <= bounds.top; ++top)
    for (int left = bounds.right - n + 1; left <= bounds.left; ++left) {
      std::size_t showing = 0;
      bool exact = true;
      for (int y = 0; y < n && exact; ++y)
        for (int x = 0; x < n && exact; ++x) {
          if (!rule.Covers(x, y) || !shows(left + x, top + y)) continue;
          ++showing;
          exact = found.count({left + x, top + y}) == 1;
        }
      if (exact && showing == found.size()) return Point{left, top};
    }
  return std::nullopt;
}

}  // namespace picture
