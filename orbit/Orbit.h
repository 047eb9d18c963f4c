// The orbit animation: its state, the creation step, one tick, and the paint of the current dot.
// It draws through a three-operation Surface and knows nothing of any window system.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace orbit {

// A 32-bit colour value: 0x00BBGGRR, or a system colour when the top bit is set.
using Color = std::uint32_t;
inline constexpr Color kBlack = 0x000000;
inline constexpr Color kRed = 0x0000FF;

// What the animation draws on: the window's canvas.
class Surface {
 public:
  virtual ~Surface() = default;
  virtual void SetPenColor(Color color) = 0;
  virtual void SetBrushColor(Color color) = 0;
  // A filled ellipse inscribed in the rectangle; the figure reaches up to, not including, right
  // and bottom.
  virtual void Ellipse(std::int32_t left, std::int32_t top, std::int32_t right,
                       std::int32_t bottom) = 0;
};

// The eleven fields, in this order, zero before the creation step.
struct OrbitState {
  Color DrawColor = 0;
  double Angle = 0.0;
  double AngleStep = 0.0;
  std::int32_t CenterX = 0;
  std::int32_t CenterY = 0;
  std::int32_t HalfSide = 0;
  std::int32_t Radius = 0;
  std::int32_t DotX = 0;
  std::int32_t DotY = 0;
  std::int32_t DotRadius = 0;
  std::int32_t MaxRadius = 0;
};

// trunc(cos(45 degrees) * radius): half the side of the square inscribed in the orbit circle.
std::int32_t HalfSideFor(std::int32_t radius);

// Sets the state from the window's outer size, the control panel's outer height and the radius
// text. Raises runtime::EConvertError when the text is no integer, leaving Radius, HalfSide and
// DotRadius as they were.
void CreateStep(OrbitState& state, std::int32_t outerWidth, std::int32_t outerHeight,
                std::int32_t panelHeight, const std::string& radiusText);

// One dot in DrawColor at (DotX, DotY): pen colour, brush colour, ellipse.
void Paint(const OrbitState& state, Surface& surface);

// One tick: erase the old dot in the background colour, draw the centre dot through the window's
// bound paint handler (raiseOnPaint), step the angle, place and clamp the dot, draw it in red.
void Tick(OrbitState& state, Color background, Surface& surface,
          const std::function<void()>& raiseOnPaint);

}  // namespace orbit
