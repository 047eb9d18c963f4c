#include "backends/win32/window/DeviceScale.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace win32backend {

namespace {
std::int32_t Clamped(long double value) {
  constexpr auto lowest = static_cast<long double>(std::numeric_limits<std::int32_t>::min());
  constexpr auto highest = static_cast<long double>(std::numeric_limits<std::int32_t>::max());
  return static_cast<std::int32_t>(std::clamp(value, lowest, highest));
}
}  // namespace

DeviceScale::DeviceScale(double factor) : factor_(factor > 0 ? factor : 1) {
  const double nearest = std::round(factor_);
  whole_ = std::abs(factor_ - nearest) < 1e-9 ? static_cast<int>(nearest) : 0;
  if (whole_ != 0) factor_ = nearest;
}

std::int32_t DeviceScale::ToDevice(std::int64_t value) const {
  if (whole_ != 0) return Clamped(static_cast<long double>(value) * whole_);
  return Clamped(std::floor(static_cast<long double>(value) * factor_ + 0.5L));
}

RECT DeviceScale::ToDevice(const components::TRect& rect) const {
  return RECT{ToDevice(rect.Left), ToDevice(rect.Top), ToDevice(rect.Right), ToDevice(rect.Bottom)};
}

std::int32_t DeviceScale::ToLayer(std::int64_t deviceSize) const {
  if (whole_ == 1) return Clamped(static_cast<long double>(deviceSize));
  return Clamped(std::floor(static_cast<long double>(deviceSize) / factor_ + 0.5L));
}

components::TRect DeviceScale::Covering(const RECT& device) const {
  if (whole_ == 1) return {device.left, device.top, device.right, device.bottom};
  // A hair of tolerance: a device edge that is exactly a layer edge times the factor stays it.
  const auto down = [this](LONG v) {
    return Clamped(std::floor(static_cast<long double>(v) / factor_ + 1e-9L));
  };
  const auto up = [this](LONG v) {
    return Clamped(std::ceil(static_cast<long double>(v) / factor_ - 1e-9L));
  };
  return {down(device.left), down(device.top), up(device.right), up(device.bottom)};
}

std::int32_t DeviceScale::FontHeight(std::int32_t height) const {
  return Clamped(std::round(static_cast<long double>(height) * factor_));
}

components::TFont DeviceScale::ToDevice(const components::TFont& font) const {
  components::TFont device = font;
  device.Height = FontHeight(font.Height);
  return device;
}

int SystemDpi(HWND window) {
  // Looked up, not imported: the program still starts on a Windows without it.
  using DpiForWindow = UINT(WINAPI*)(HWND);
  static const auto dpiForWindow = [] {
    HMODULE user = GetModuleHandleW(L"user32.dll");
    FARPROC found = user != nullptr ? GetProcAddress(user, "GetDpiForWindow") : nullptr;
    return reinterpret_cast<DpiForWindow>(reinterpret_cast<void*>(found));
  }();
  if (window != nullptr && dpiForWindow != nullptr) {
    const UINT dpi = dpiForWindow(window);
    if (dpi > 0) return static_cast<int>(dpi);
  }
  HDC screen = GetDC(nullptr);
  const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

components::ScaleDecision DecideForDpi(int dpi) {
  components::DesktopDensity desktop;
  desktop.screenDpi = dpi;
  return components::DecideScale(desktop);
}

}  // namespace win32backend
