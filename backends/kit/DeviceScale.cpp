#include "backends/kit/DeviceScale.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kit {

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

components::TRect DeviceScale::ToDevice(const components::TRect& rect) const {
  return {ToDevice(rect.Left), ToDevice(rect.Top), ToDevice(rect.Right), ToDevice(rect.Bottom)};
}

std::int32_t DeviceScale::ToLayer(std::int64_t deviceSize) const {
  if (whole_ == 1) return Clamped(static_cast<long double>(deviceSize));
  return Clamped(std::floor(static_cast<long double>(deviceSize) / factor_ + 0.5L));
}

components::TRect DeviceScale::Covering(const components::TRect& device) const {
  if (whole_ == 1) return device;
  // A hair of tolerance: a device edge that is exactly a layer edge times the factor stays it.
  const auto down = [this](std::int32_t v) {
    return Clamped(std::floor(static_cast<long double>(v) / factor_ + 1e-9L));
  };
  const auto up = [this](std::int32_t v) {
    return Clamped(std::ceil(static_cast<long double>(v) / factor_ - 1e-9L));
  };
  return {down(device.Left), down(device.Top), up(device.Right), up(device.Bottom)};
}

std::int32_t DeviceScale::FontHeight(std::int32_t height) const {
  return Clamped(std::round(static_cast<long double>(height) * factor_));
}

components::TFont DeviceScale::ToDevice(const components::TFont& font) const {
  components::TFont device = font;
  device.Height = FontHeight(font.Height);
  return device;
}

}  // namespace kit
