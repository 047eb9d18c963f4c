#include "backends/kit/Bevel.h"

namespace kit {

Bevel BevelOf(const components::TRect& area, components::TBevelCut cut, std::int32_t rings) {
  Bevel bevel{{}, area};
  if (cut == components::TBevelCut::bvNone) return bevel;
  const bool raised = cut == components::TBevelCut::bvRaised;
  const BevelShade lit = raised ? BevelShade::Highlight : BevelShade::Shadow;
  const BevelShade shaded = raised ? BevelShade::Shadow : BevelShade::Highlight;
  components::TRect& edge = bevel.inside;
  const auto put = [&bevel](components::TRect rect, BevelShade shade) {
    if (!rect.IsEmpty()) bevel.edges.push_back({rect, shade});
  };
  for (std::int32_t ring = 0; ring < rings && !edge.IsEmpty(); ++ring) {
    put({edge.Left, edge.Top, edge.Right - 1, edge.Top + 1}, lit);
    put({edge.Left, edge.Top, edge.Left + 1, edge.Bottom - 1}, lit);
    put({edge.Right - 1, edge.Top, edge.Right, edge.Bottom}, shaded);
    put({edge.Left, edge.Bottom - 1, edge.Right, edge.Bottom}, shaded);
    edge = {edge.Left + 1, edge.Top + 1, edge.Right - 1, edge.Bottom - 1};
  }
  // Rings that used up the area leave an empty face where the last one ended.
  if (edge.Right < edge.Left) edge.Right = edge.Left;
  if (edge.Bottom < edge.Top) edge.Bottom = edge.Top;
  return bevel;
}

}  // namespace kit
