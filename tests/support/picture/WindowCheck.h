// The check of a picture of the program's whole window at a whole scale s: either a screenshot of
// a compositor output that shows the window on a wallpaper of one known colour (the window is
// found as the pixels that differ from it), or a picture taken of the window itself (an X window
// without a window manager's frame). The window keeps its outer size of 700 x 559 (a toolkit's
// own frame included) unless it was resized. Its client area is found by the panel Panel1 and its
// raised bevel, which the description puts at fixed places in client coordinates (after the
// density step). Then:
//   - no pixel of the picture is (partly) transparent;
//   - on an output, the window has a frame: a title bar above the client area, a border beside it;
//   - the panel's face has the window's background colour, and no red pixel lies on the panel;
//   - the client area outside the panel holds the window's background colour, the black centre
//     dot and the red dot, and nothing else;
//   - each dot is exactly the disc of its 8s x 8s box (Disc.h);
//   - the black dot's box is at the centre the program computes from the outer size, the red dot's
//     box on the square about it (of half side 70 unless told another), both on the grid of
//     logical pixels.
#pragma once

#include <optional>
#include <string>

#include "Image.h"

namespace picture {

enum class Verdict {
  Pass = 0,
  Fail = 1,
  RedDotHidden = 3,  // the picture says nothing about the red dot: take another one
  NoWindow = 4,      // the picture shows no window yet
};

// What the picture must show besides the rules above.
struct Expectation {
  int width = 700, height = 559;  // the outer size, logical pixels
  bool centre = true;      // false: a repaint has just wiped the centre dot, so none may show
  bool anyRadius = false;  // the red dot may lie anywhere, off its square
  int halfSide = 70;       // the red dot's square: at the start-up radius of 100, half side 70
};

// The checks of one picture at scale s, of a whole output on a wallpaper of the given colour or,
// without one, of the window itself. Each check and what was found is one line of the report.
class WindowCheck {
 public:
  Verdict Check(const Image& image, int s, std::optional<Colour> wallpaper,
                const Expectation& expect = {});

  const std::string& Report() const { return report_; }
  int Failures() const { return failures_; }
  int TransparentPixels() const { return transparent_; }
  int StrayPixels() const { return stray_; }  // in the client area off the panel and both dots
  int RedOnPanel() const { return redOnPanel_; }
  const std::string& BlackDisc() const { return blackDisc_; }
  const std::string& RedDisc() const { return redDisc_; }
  Rect RedDot() const { return redDot_; }

 private:
  void Say(const std::string& line);
  void Expect(bool ok, const std::string& what);

  std::string report_;
  int failures_ = 0;
  int transparent_ = 0;
  int stray_ = 0;
  int redOnPanel_ = 0;
  std::string blackDisc_, redDisc_;
  Rect redDot_;
};

}  // namespace picture
