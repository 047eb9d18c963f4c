// The conversions between the layer's pixels and a screen's device pixels.
#include <gtest/gtest.h>

#include <cstdint>

#include "backends/kit/DeviceScale.h"

namespace {

using kit::DeviceScale;

TEST(DeviceScale, EdgesGoToTheNearestDevicePixelSoThatWholeDistancesKeepTheirSize) {
  struct Case {
    double factor;
    std::int64_t value;
    std::int32_t device;
  };
  for (const Case& c :
       {Case{1, -7, -7}, Case{1, 559, 559}, Case{2, -6, -12}, Case{2, 559, 1118},
        Case{1.5, 141, 212}, Case{1.5, 559, 839}, Case{1.5, -6, -9}, Case{1.5, -7, -10},
        Case{1.5, -5, -7}, Case{1.75, 3, 5}, Case{2, std::int64_t{1} << 40, INT32_MAX},
        Case{2, -(std::int64_t{1} << 40), INT32_MIN}}) {
    EXPECT_EQ(DeviceScale(c.factor).ToDevice(c.value), c.device) << c.factor << " x " << c.value;
  }
  // An 8 x 8 box is 12 x 12 at 1.5 wherever it lies.
  const DeviceScale scale(1.5);
  for (std::int32_t left = -3; left < 4; ++left) {
    const components::TRect device =
        scale.ToDevice(components::TRect{left, left, left + 8, left + 8});
    EXPECT_EQ(device.Width(), 12) << left;
    EXPECT_EQ(device.Height(), 12) << left;
  }
}

TEST(DeviceScale, ARepaintCoversEveryPixelOfTheLayerThatItTouches) {
  struct Case {
    double factor;
    components::TRect device;
    components::TRect layer;
  };
  for (const Case& c :
       {Case{1, {3, 4, 10, 11}, {3, 4, 10, 11}}, Case{2, {2, 4, 10, 12}, {1, 2, 5, 6}},
        Case{2, {3, 5, 9, 11}, {1, 2, 5, 6}}, Case{1.5, {3, 0, 6, 2}, {2, 0, 4, 2}},
        Case{1.5, {-3, -2, 1, 1}, {-2, -2, 1, 1}},
        // Layer edges times a factor that is no binary fraction: 10 and 20 at 1.1.
        Case{1.1, {11, 11, 22, 22}, {10, 10, 20, 20}}}) {
    EXPECT_EQ(DeviceScale(c.factor).Covering(c.device), c.layer) << c.factor;
  }
}

TEST(DeviceScale, SizesAndFontsFollowTheFactor) {
  EXPECT_EQ(DeviceScale(2).ToLayer(1401), 701);
  EXPECT_EQ(DeviceScale(1.5).ToLayer(839), 559);
  EXPECT_EQ(DeviceScale(1).ToLayer(839), 839);
  EXPECT_EQ(DeviceScale(1.5).FontHeight(-10), -15);
  EXPECT_EQ(DeviceScale(1.5).FontHeight(-11), -17);  // -16.5 away from zero
  EXPECT_EQ(DeviceScale(2).FontHeight(13), 26);
  EXPECT_EQ(DeviceScale(2).FontHeight(0), 0);
  EXPECT_TRUE(DeviceScale(2).Whole());
  EXPECT_FALSE(DeviceScale(1.5).Whole());
  EXPECT_FALSE(DeviceScale(1).Scaled());
}

}  // namespace
