#include "orbit/Orbit.h"

#include "runtime/Arithmetic.h"
#include "runtime/Strings.h"

namespace orbit {
namespace {

using runtime::Extended;

// The whole-pixel part of radius * f, toward zero, as a wrapping 32-bit value. Radius enters the
// extended product exactly; the product can reach 2^31 (radius -2^31 at cos or sin -1), which
// only the low-32-bit rule turns back into a 32-bit value.
std::int32_t ScaledOffset(runtime::Extended f, std::int32_t radius) {
  return runtime::Low32(runtime::Trunc(f * static_cast<runtime::Extended>(radius)));
}

constexpr double kStartAngle = 45.0;
constexpr double kAngleStep = 1.0;
constexpr std::int32_t kDotRadius = 4;

}  // namespace

std::int32_t HalfSideFor(std::int32_t radius) {
  return ScaledOffset(runtime::Cos(runtime::DegToRad(kStartAngle)), radius);
}

void CreateStep(OrbitState& state, std::int32_t outerWidth, std::int32_t outerHeight,
                std::int32_t panelHeight, const std::string& radiusText) {
  state.CenterX = runtime::Half(outerWidth);
  state.CenterY = runtime::Half(runtime::WrapSub(outerHeight, panelHeight));
  state.MaxRadius = runtime::Min(state.CenterX, state.CenterY);
  state.Angle = kStartAngle;
  state.AngleStep = kAngleStep;
  // A text that is no integer ends the step here.
  state.Radius = runtime::StrToInt(radiusText);
  state.HalfSide = HalfSideFor(state.Radius);
  state.DotRadius = kDotRadius;
}

void Paint(const OrbitState& state, Surface& surface) {
  surface.SetPenColor(state.DrawColor);
  surface.SetBrushColor(state.DrawColor);
  surface.Ellipse(
      runtime::WrapSub(state.DotX, state.DotRadius), runtime::WrapSub(state.DotY, state.DotRadius),
      runtime::WrapAdd(state.DotX, state.DotRadius), runtime::WrapAdd(state.DotY, state.DotRadius));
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

  state.Angle = static_cast<double>(static_cast<runtime::Extended>(state.Angle) + state.AngleStep);
  const runtime::Extended radians = runtime::DegToRad(state.Angle);
  state.DotX = runtime::WrapAdd(ScaledOffset(runtime::Cos(radians), state.Radius), state.CenterX);
  state.DotY = runtime::WrapAdd(ScaledOffset(runtime::Sin(radians), state.Radius), state.CenterY);

  // Clamp into the square one coordinate at a time; with a negative half side the second test of
  // each pair wins and pins the dot.
  const std::int32_t right = runtime::WrapAdd(state.CenterX, state.HalfSide);
  const std::int32_t left = runtime::WrapSub(state.CenterX, state.HalfSide);
  const std::int32_t bottom = runtime::WrapAdd(state.CenterY, state.HalfSide);
  const std::int32_t top = runtime::WrapSub(state.CenterY, state.HalfSide);
  if (right < state.DotX) state.DotX = right;
  if (left > state.DotX) state.DotX = left;
  if (bottom < state.DotY) state.DotY = bottom;
  if (top > state.DotY) state.DotY = top;

  state.DrawColor = kRed;
  Paint(state, surface);
}

}  // namespace orbit
