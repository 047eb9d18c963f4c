// What the Qt backend reads of the desktop's scale factor before Qt starts: Xft.dpi of the X
// resources.
#include <gtest/gtest.h>

#include <optional>

#include "backends/qt/startup/DesktopScale.h"

using qtbackend::XftDpiFromResources;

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
