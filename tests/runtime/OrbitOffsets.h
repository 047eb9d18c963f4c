// The red dot's offsets from the centre that the orbit's own tick computes for an angle and a
// radius: what the reference table holds (data/orbit_offsets.tsv), for its maker and its test.
#pragma once

#include <cstdint>

#include "orbit/Orbit.h"

namespace offsettable {

struct Offsets {
  std::int32_t dx = 0, dy = 0;
  double angle = 0.0;  // the Angle the tick reached
};

// One tick from angle - 1 by a step of 1, as the program reaches every whole angle, on a surface
// that draws nothing, about the centre (0, 0) and in a square too wide to clamp the dot.
inline Offsets OrbitOffsets(double angle, std::int32_t radius) {
  class NoSurface : public orbit::Surface {
    void SetPenColor(orbit::Color) override {}
    void SetBrushColor(orbit::Color) override {}
    void Ellipse(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
  } surface;
  orbit::OrbitState state;
  state.Angle = angle - 1.0;
  state.AngleStep = 1.0;
  state.Radius = radius;
  state.HalfSide = 1 << 20;
  orbit::Tick(state, 0, surface, [] {});
  return {state.DotX, state.DotY, state.Angle};
}

}  // namespace offsettable
