// The disc of a dot as the program draws it at a factor of device pixels to its own: the layer's
// EllipseCovers on the dot's 8 x 8 box, each of its pixels a factor x factor square at a whole
// factor, and at a fractional one the same rule on the box in device pixels (8 x factor a side).
// Both backends draw by this rule (backends/kit/EllipseRaster.h), so a picture must show it
// exactly: whatever else a check finds in a dot's place is wrong.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Image.h"

namespace picture {

class DiscRule {
 public:
  explicit DiscRule(double factor);

  bool Whole() const { return whole_; }
  int Side() const { return side_; }  // of the box, in device pixels
  // Whether the disc covers the pixel x, y of its box (from the box's top left).
  bool Covers(int x, int y) const;
  int Count() const { return count_; }
  // What the disc is: "the 52-pixel disc", "... in 2 x 2 blocks (208 pixels)", "the 12 x 12 disc
  // of the box at 1.5 (112 pixels)".
  std::string Name() const;

 private:
  double factor_;
  bool whole_;
  int side_;
  int count_ = 0;
};

// Whether the box of the image holds the disc in the colour on the background and nothing else.
// Says what it found, or what is wrong, in what.
bool IsDisc(const Image& image, const Rect& box, const DiscRule& rule, Colour colour,
            Colour background, std::string& what);

// Whether the pixels (in any order) are exactly the disc whose box has its top left at their
// bounds' top left. Empty when they are; else what is wrong.
std::string DiscFault(const std::vector<Point>& pixels, const DiscRule& rule);

// The box (its top left) of the one disc whose pixels that show are exactly the pixels given, a
// pixel showing where shows(x, y) says (a dot cut by the panel, or under another dot); nothing
// when there is none.
std::optional<Point> FitDisc(const std::vector<Point>& pixels, const DiscRule& rule,
                             const std::function<bool(int x, int y)>& shows);

}  // namespace picture
