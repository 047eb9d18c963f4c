// The panel's bevel: which pixel of a panel each ring's edges give the highlight or the shadow,
// and what they leave for the face.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/kit/Bevel.h"

namespace {

using components::TBevelCut;
using components::TRect;

// The bevel drawn on a picture of the area, a row a string: 'h' highlight, 's' shadow, '.' the
// face (where the edges fill a pixel twice, the later one shows, as a toolkit fills them).
std::vector<std::string> Picture(const TRect& area, TBevelCut cut, int rings) {
  std::vector<std::string> rows(static_cast<std::size_t>(area.Height()),
                                std::string(static_cast<std::size_t>(area.Width()), '.'));
  for (const kit::BevelEdge& edge : kit::BevelOf(area, cut, rings).edges) {
    EXPECT_FALSE(edge.area.IsEmpty());
    for (int y = edge.area.Top; y < edge.area.Bottom; ++y)
      for (int x = edge.area.Left; x < edge.area.Right; ++x)
        rows.at(static_cast<std::size_t>(y - area.Top))
            .at(static_cast<std::size_t>(x - area.Left)) =
            edge.shade == kit::BevelShade::Highlight ? 'h' : 's';
  }
  return rows;
}

TEST(Bevel, RingsFromTheOutsideLitTopAndLeftShadedBottomAndRight) {
  struct Case {
    const char* name;
    TRect area;
    TBevelCut cut;
    int rings;
    std::vector<std::string> picture;
    TRect inside;
  };
  const Case cases[] = {
      {"raised",
       {10, 20, 16, 24},
       TBevelCut::bvRaised,
       1,
       {"hhhhhs",  //
        "h....s",  //
        "h....s",  //
        "ssssss"},
       {11, 21, 15, 23}},
      {"lowered",
       {0, 0, 6, 4},
       TBevelCut::bvLowered,
       1,
       {"sssssh",  //
        "s....h",  //
        "s....h",  //
        "hhhhhh"},
       {1, 1, 5, 3}},
      {"two rings",
       {0, 0, 7, 6},
       TBevelCut::bvRaised,
       2,
       {"hhhhhhs",  //
        "hhhhhss",  //
        "hh...ss",  //
        "hh...ss",  //
        "hssssss",  //
        "sssssss"},
       {2, 2, 5, 4}},
      // More rings than the area holds: the last one fills a single pixel, shaded.
      {"rings beyond the area",
       {0, 0, 5, 5},
       TBevelCut::bvRaised,
       9,
       {"hhhhs",  //
        "hhhss",  //
        "hhsss",  //
        "hssss",  //
        "sssss"},
       {3, 3, 3, 3}},
      {"none", {0, 0, 4, 3}, TBevelCut::bvNone, 2, {"....", "....", "...."}, {0, 0, 4, 3}},
      {"no rings", {0, 0, 4, 3}, TBevelCut::bvRaised, 0, {"....", "....", "...."}, {0, 0, 4, 3}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Picture(c.area, c.cut, c.rings), c.picture) << c.name;
    EXPECT_EQ(kit::BevelOf(c.area, c.cut, c.rings).inside, c.inside) << c.name;
  }
}

}  // namespace
