// The start-up decision on the desktop's scale factor: which factor Qt scales the window by, and
// which density the program sees, from what the desktop and the user ask for.
#include <gtest/gtest.h>

#include <optional>

#include "backends/qt/startup/DesktopScale.h"

using qtbackend::DecideScale;
using qtbackend::DesktopDensity;
using qtbackend::XftDpiFromResources;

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
  };
  for (const Case& c : cases) {
    const qtbackend::ScaleDecision decision = DecideScale(c.desktop);
    EXPECT_EQ(decision.programDpi, c.programDpi) << c.name;
    EXPECT_DOUBLE_EQ(decision.windowFactor, c.windowFactor) << c.name;
  }
}

TEST(DesktopScale, ReadsXftDpiFromTheXResources) {
  struct Case {
    const char* resources;
    std::optional<double> dpi;
  };
  const Case cases[] = {
      {"Xft.dpi:\t120\n", 120},
      {"Xft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n", 144},
      {"Xft.dpi: 96", 96},
      {"  Xft.dpi :\t120.5\n", 120.5},
      {"Xft.dpi:\t120\nXft.dpi:\t192\n", 192},  // the last entry counts
      {"Xft.dpi:\tlarge\n", std::nullopt},
      {"Xft.dpi:\t0\n", std::nullopt},
      {"Xft.dpix:\t120\nXcursor.size:\t24\n", std::nullopt},
      {"*dpi:\t120\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(XftDpiFromResources(c.resources), c.dpi) << c.resources;
}
