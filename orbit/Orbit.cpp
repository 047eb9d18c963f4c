#include "orbit/Orbit.h"

#include "rtl/RtlMath.h"
#include "rtl/SysUtils.h"

namespace orbit {
namespace {

using vcl::Extended;

// The whole-pixel part of radius * f, toward zero, as a wrapping 32-bit value. Radius enters the
// extended product exactly; the product can reach 2^31 (radius -2^31 at cos or sin -1), which
// only the low-32-bit rule turns back into a 32-bit value.
std::int32_t ScaledOffset(Extended f, std::int32_t radius) {
  return vcl::Low32(vcl::Trunc(f * static_cast<Extended>(radius)));
}

constexpr double kStartAngle = 45.0;
constexpr double kAngleStep = 1.0;
constexpr std::int32_t kDotRadius = 4;

}  // namespace

std::int32_t HalfSideFor(std::int32_t radius) {
  return ScaledOffset(vcl::Cos(vcl::DegToRad(kStartAngle)), radius);
}

void CreateStep(OrbitState& state, std::int32_t outerWidth, std::int32_t outerHeight,
                std::int32_t panelHeight, const std::string& radiusText) {
  state.CenterX = vcl::Half(outerWidth);
  state.CenterY = vcl::Half(vcl::WrapSub(outerHeight, panelHeight));
  state.MaxRadius = vcl::Min(state.CenterX, state.CenterY);
  state.Angle = kStartAngle;
  state.AngleStep = kAngleStep;
  // A text that is no integer ends the step here.
  state.Radius = vcl::StrToInt(radiusText);
  state.HalfSide = HalfSideFor(state.Radius);
  state.DotRadius = kDotRadius;
}

void Paint(const OrbitState& state, Surface& surface) {
  surface.SetPenColor(state.DrawColor);
  surface.SetBrushColor(state.DrawColor);
  surface.Ellipse(
      vcl::WrapSub(state.DotX, state.DotRadius), vcl::WrapSub(state.DotY, state.DotRadius),
      vcl::WrapAdd(state.DotX, state.DotRadius), vcl::WrapAdd(state.DotY, state.DotRadius));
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
  const Extended radians = vcl::DegToRad(state.Angle);
  state.DotX = vcl::WrapAdd(ScaledOffset(vcl::Cos(radians), state.Radius), state.CenterX);
  state.DotY = vcl::WrapAdd(ScaledOffset(vcl::Sin(radians), state.Radius), state.CenterY);

  // Clamp into the square one coordinate at a time; with a negative half side the second test of
  // each pair wins and pins the dot.
  const std::int32_t right = vcl::WrapAdd(state.CenterX, state.HalfSide);
  const std::int32_t left = vcl::WrapSub(state.CenterX, state.HalfSide);
  const std::int32_t bottom = vcl::WrapAdd(state.CenterY, state.HalfSide);
  const std::int32_t top = vcl::WrapSub(state.CenterY, state.HalfSide);
  if (right < state.DotX) state.DotX = right;
  if (left > state.DotX) state.DotX = left;
  if (bottom < state.DotY) state.DotY = bottom;
  if (top > state.DotY) state.DotY = top;

  state.DrawColor = kRed;
  Paint(state, surface);
}

}  // namespace orbit
