// The factor between the layer's pixels and a screen's device pixels, and the conversions between
// the two. A backend whose window is scaled as a whole (the scale rule of DesktopScale.h, from a
// factor of 1.5 on) multiplies every position and size the layer gives on its way to the screen
// and divides what the screen reports on its way back; a toolkit that scales by itself still
// draws the layer's figures through these conversions at its pixel ratio.
#pragma once

#include <cstdint>

#include "components/Graphics.h"

namespace kit {

class DeviceScale {
 public:
  DeviceScale() = default;
  // factor: device pixels per pixel of the layer (1, or the window's factor; not above 0 is 1).
  explicit DeviceScale(double factor);

  double Factor() const { return factor_; }
  bool Scaled() const { return factor_ != 1; }
  // A whole factor: each of the layer's pixels is a square of device pixels.
  bool Whole() const { return whole_ > 0; }
  int WholeFactor() const { return whole_; }

  // A coordinate or an edge, to the nearest device pixel (halves upwards), so that two edges a
  // whole number of the layer's pixels apart keep the same distance wherever they lie.
  std::int32_t ToDevice(std::int64_t value) const;
  components::TRect ToDevice(const components::TRect& rect) const;
  // A size the screen reports, to the nearest of the layer's pixels.
  std::int32_t ToLayer(std::int64_t deviceSize) const;
  // The smallest area of the layer's pixels that covers a device area (a repaint's).
  components::TRect Covering(const components::TRect& device) const;
  // A font height (either sign) for the device: the layer's one times the factor, rounded.
  std::int32_t FontHeight(std::int32_t height) const;
  components::TFont ToDevice(const components::TFont& font) const;

 private:
  double factor_ = 1;
  int whole_ = 1;  // the factor when it is a whole number, else 0
};

}  // namespace kit
