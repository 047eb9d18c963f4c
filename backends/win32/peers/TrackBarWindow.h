// A track bar's peer: a TRACKBAR_CLASS child window of the common controls. Its scroll
// notifications become the layer's: one per action of the user, once the position is the new
// one; the TB_ENDTRACK that follows each action is none.
#pragma once

#include "backends/win32/peers/WindowedPeer.h"

namespace win32backend {

class TrackBarWindow final : public WindowedPeer<components::TrackBarPeer, components::TTrackBar> {
 public:
  TrackBarWindow(PeerHost& backend, components::ControlPeer& parent, components::TTrackBar& bar);

  void SetOrientation(components::TTrackBarOrientation orientation) override;
  void SetTicks(components::TTickStyle style, components::TTickMark marks) override;
  void SetRange(std::int32_t min, std::int32_t max) override;
  void SetPosition(std::int32_t position) override;
  void SetSteps(std::int32_t lineSize, std::int32_t pageSize) override;
  void SetTickFrequency(std::int32_t frequency) override;
  void Scroll(WORD code) override;
  HBRUSH Colors(HDC dc, const ParentFace& face) override;

 private:
  void Restyle();

  bool vertical_ = false;
  components::TTickStyle tickStyle_ = components::TTickStyle::tsAuto;
  components::TTickMark tickMarks_ = components::TTickMark::tmBottomRight;
  std::int32_t frequency_ = 1;
};

// The track bar's style bits for an orientation and its tick marks.
DWORD TrackBarStyle(bool vertical, components::TTickStyle style, components::TTickMark marks);
// Whether a track bar's notification code is an action of the user to report.
bool IsScrollAction(WORD code);

}  // namespace win32backend
