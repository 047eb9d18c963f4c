// The rectangles of a panel's bevel (PanelPeer::SetBevel), for a toolkit to fill: ring by ring
// from the outside in, each ring's lit edges (top and left, up to the last-but-one pixel) and its
// shaded ones (bottom and right, in full). A raised bevel is lit in the highlight and shaded in
// the shadow, a lowered one the other way round. A ring is drawn while the area the rings before
// it leave is not empty.
#pragma once

#include <cstdint>
#include <vector>

#include "components/Backend.h"
#include "components/Graphics.h"

namespace kit {

enum class BevelShade { Highlight, Shadow };

struct BevelEdge {
  components::TRect area;
  BevelShade shade;
  friend bool operator==(const BevelEdge&, const BevelEdge&) = default;
};

struct Bevel {
  std::vector<BevelEdge> edges;  // none of them empty
  components::TRect inside;      // what the rings leave of the area: the face inside the bevel
};

// The bevel of rings rings (in the pixels area is given in) on area.
Bevel BevelOf(const components::TRect& area, components::TBevelCut cut, std::int32_t rings);

}  // namespace kit
