// The decision on the desktop's scale factor: which factor the whole window is scaled by, and
// which density the program sees, from what the desktop and the user ask for.
#include <gtest/gtest.h>

#include <optional>

#include "components/DesktopScale.h"

using components::DecideScale;
using components::DesktopDensity;

TEST(DesktopScale, BelowOnePointFiveTheProgramSeesTheDensityFromThereTheWindowIsScaled) {
  struct Case {
    const char* name;
    DesktopDensity desktop;
    int programDpi;
    double windowFactor;
  };
  const Case cases[] = {
      {"nothing asked", {}, 96, 1},
      {"Xft.dpi 96", {std::nullopt, std::nullopt, 96}, 96, 1},
      {"Xft.dpi 120", {std::nullopt, std::nullopt, 120}, 120, 1},
      {"Xft.dpi 143", {std::nullopt, std::nullopt, 143}, 143, 1},
      {"Xft.dpi 144", {std::nullopt, std::nullopt, 144}, 96, 1.5},
      {"Xft.dpi 168", {std::nullopt, std::nullopt, 168}, 96, 1.75},
      {"Xft.dpi 192", {std::nullopt, std::nullopt, 192}, 96, 2},
      {"Xft.dpi 72", {std::nullopt, std::nullopt, 72}, 72, 1},
      {"QT_SCALE_FACTOR 1.25", {1.25, std::nullopt, std::nullopt}, 120, 1},
      {"QT_SCALE_FACTOR 1.5", {1.5, std::nullopt, std::nullopt}, 96, 1.5},
      {"QT_SCALE_FACTOR 2", {2, std::nullopt, std::nullopt}, 96, 2},
      {"QT_FONT_DPI 120", {std::nullopt, 120, std::nullopt}, 120, 1},
      {"QT_FONT_DPI before Xft.dpi", {std::nullopt, 96, 192}, 96, 1},
      {"QT_FONT_DPI 192", {std::nullopt, 192, std::nullopt}, 96, 2},
      // Qt multiplies its factor from the density by QT_SCALE_FACTOR.
      {"Xft.dpi 120 times 1.2", {1.2, std::nullopt, 120}, 96, 1.5},
      {"Xft.dpi 120 times 2", {2, std::nullopt, 120}, 96, 2.5},
      {"Xft.dpi 192 times 0.5", {0.5, std::nullopt, 192}, 96, 1},
      // A factor a hair below 1.5 from a rounded setting counts as 1.5.
      {"QT_SCALE_FACTOR 1.4999999", {1.4999999, std::nullopt, std::nullopt}, 96, 1.4999999},
      {"QT_SCALE_FACTOR 1.49", {1.49, std::nullopt, std::nullopt}, 143, 1},
      // Past 32 the window could not be placed whole: the factor is held there.
      {"QT_SCALE_FACTOR 32", {32, std::nullopt, std::nullopt}, 96, 32},
      {"QT_SCALE_FACTOR 100", {100, std::nullopt, std::nullopt}, 96, 32},
      {"QT_SCALE_FACTOR 1e9", {1e9, std::nullopt, std::nullopt}, 96, 32},
      {"QT_FONT_DPI 100000", {std::nullopt, 100000, std::nullopt}, 96, 32},
      {"Xft.dpi 1e300 times 1e300", {1e300, std::nullopt, 1e300}, 96, 32},
  };
  for (const Case& c : cases) {
    const components::ScaleDecision decision = DecideScale(c.desktop);
    EXPECT_EQ(decision.programDpi, c.programDpi) << c.name;
    EXPECT_DOUBLE_EQ(decision.windowFactor, c.windowFactor) << c.name;
  }
}
