// The factor between the layer's pixels and the screen's device pixels. Below a desktop factor
// of 1.5 it is 1 and nothing is converted: the program lays itself out for the screen's density.
// From 1.5 on the program sees 96 dpi and every position, size and font it gives is multiplied
// here on its way to the window system, and what the window system reports is divided on its way
// back, so that the whole window is the 96 dpi window enlarged.
#pragma once

#include <windows.h>

#include <cstdint>

#include "components/DesktopScale.h"
#include "components/Graphics.h"

namespace win32backend {

class DeviceScale {
 public:
  DeviceScale() = default;
  // factor: the window's factor of the scale rule (1, or 1.5 and more).
  explicit DeviceScale(double factor);

  double Factor() const { return factor_; }
  bool Scaled() const { return factor_ != 1; }
  // A whole factor: each of the layer's pixels is a square of device pixels.
  bool Whole() const { return whole_ > 0; }
  int WholeFactor() const { return whole_; }

  // A coordinate or an edge, to the nearest device pixel (halves upwards), so that two edges a
  // whole number of the layer's pixels apart keep the same distance wherever they lie.
  std::int32_t ToDevice(std::int64_t value) const;
  RECT ToDevice(const components::TRect& rect) const;
  // A size the window system reports, to the nearest of the layer's pixels.
  std::int32_t ToLayer(std::int64_t deviceSize) const;
  // The smallest area of the layer's pixels that covers a device area (a repaint's).
  components::TRect Covering(const RECT& device) const;
  // A font height (either sign) for the device: the layer's one times the factor, rounded.
  std::int32_t FontHeight(std::int32_t height) const;
  components::TFont ToDevice(const components::TFont& font) const;

 private:
  double factor_ = 1;
  int whole_ = 1;  // the factor when it is a whole number, else 0
};

// The screen's density for the program's windows: what the system tells for a window (Windows 10
// 1607 on; for the program, declared aware of the system's density, that density), else the
// system's (LOGPIXELSY). window: one of the program's, or nullptr.
int SystemDpi(HWND window);

// The rule of the layer for a density the system reports.
components::ScaleDecision DecideForDpi(int dpi);

}  // namespace win32backend
