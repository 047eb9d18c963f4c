// The checks of a picture of the client area alone, down into the panel (the Windows tests crop
// it from the screen): above the panel only the background and the two dots, each exactly its
// disc (Disc.h) as far as it shows. The controls are windows of their own over the drawing area,
// so the panel cuts a dot that passes under it, and the red dot is drawn over the black one where
// they meet.
#pragma once

#include <string>

#include "Image.h"

namespace picture {

// What a check found, as the line its command prints: the dots it found, or "FAILED: " and why.
struct Outcome {
  bool ok = false;
  std::string line;
};

// At the program's own scale: the black dot on the orbit's centre (its x given), the red one on a
// position of the orbit of the radius. The line is "red=X,Y black=X,Y angle=A panel=P" (the dots'
// centres, the first angle from 0 to 359 whose position is the red dot's, the panel's top), or
// "red=hidden black=X,Y angle=-1 panel=P" for a red dot wholly under the panel where the orbit's
// lower side runs; "no red dot" when there is none elsewhere.
Outcome CheckOrbit(const Image& image, int centreX, int radius);

// At device resolution, the window drawn at the factor: both dots exactly their discs at it. The
// line is "black=L,T red=L,T size=S panel=P" (the boxes' top left corners in device pixels, the
// black box's side), red=cut when the panel cuts the red dot; "dots meet" when they touch (the
// picture cannot tell their pixels apart: take another).
Outcome CheckDots(const Image& image, double factor);

}  // namespace picture
