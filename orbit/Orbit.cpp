#include "orbit/Orbit.h"

#include "rtl/RtlMath.h"
#include "rtl/SysUtils.h"

namespace orbit {
namespace {

using components::Extended;

// The whole-pixel part of radius * f, toward zero, as a wrapping 32-bit value. Radius enters the
// extended product exactly; the product can reach 2^31 (radius -2^31 at cos or sin -1), which
// only the low-32-bit rule turns back into a 32-bit value.
std::int32_t ScaledOffset(Extended f, std::int32_t radius) {
  return components::Low32(components::Trunc(f * static_cast<Extended>(radius)));
}

constexpr double kStartAngle = 45.0;
constexpr double kAngleStep = 1.0;
constexpr std::int32_t kDotRadius = 4;

}  // namespace

std::int32_t HalfSideFor(std::int32_t radius) {
  return ScaledOffset(components::Cos(components::DegToRad(kStartAngle)), radius);
}

void CreateStep(OrbitState& state, std::int32_t outerWidth, std::int32_t outerHeight,
                std::int32_t panelHeight, const std::string& radiusText) {
  state.CenterX = components::Half(outerWidth);
  state.CenterY = components::Half(components::WrapSub(outerHeight, panelHeight));
  state.MaxRadius = components::Min(state.CenterX, state.CenterY);
  state.Angle = kStartAngle;
  state.AngleStep = kAngleStep;
  // A text that is no integer ends the step here.
  state.Radius = components::StrToInt(radiusText);
  state.HalfSide = HalfSideFor(state.Radius);
  state.DotRadius = kDotRadius;
}

void Paint(const OrbitState& state, Surface& surface) {
  surface.SetPenColor(state.DrawColor);
  surface.SetBrushColor(state.DrawColor);
  surface.Ellipse(components::WrapSub(state.DotX, state.DotRadius),
                  components::WrapSub(state.DotY, state.DotRadius),
                  components::WrapAdd(state.DotX, state.DotRadius),
                  components::WrapAdd(state.DotY, state.DotRadius));
}

void Tick(OrbitState& state, Color background, Surface& surface,
          const std::function<void()>& raiseOnPaint) {
  // Erase the previous dot by painting it in the window's current background colour.
  state.DrawColor = background;
  Paint(state, surface);

  // The centre dot goes through the window's paint handler, as a repaint would draw it.
  state.DrawColor = kBlack;
  state.DotX = state.CenterX;
  state.DotY = state.CenterY;
  raiseOnPaint();

  state.Angle = static_cast<double>(static_cast<Extended>(state.Angle) + state.AngleStep);
  const Extended radians = components::DegToRad(state.Angle);
  state.DotX =
      components::WrapAdd(ScaledOffset(components::Cos(radians), state.Radius), state.CenterX);
  state.DotY =
      components::WrapAdd(ScaledOffset(components::Sin(radians), state.Radius), state.CenterY);

  // Clamp into the square one coordinate at a time; with a negative half side the second test of
  // each pair wins and pins the dot.
  const std::int32_t right = components::WrapAdd(state.CenterX, state.HalfSide);
  const std::int32_t left = components::WrapSub(state.CenterX, state.HalfSide);
  const std::int32_t bottom = components::WrapAdd(state.CenterY, state.HalfSide);
  const std::int32_t top = components::WrapSub(state.CenterY, state.HalfSide);
  if (right < state.DotX) state.DotX = right;
  if (left > state.DotX) state.DotX = left;
  if (bottom < state.DotY) state.DotY = bottom;
  if (top > state.DotY) state.DotY = top;

  state.DrawColor = kRed;
  Paint(state, surface);
}

}  // namespace orbit
