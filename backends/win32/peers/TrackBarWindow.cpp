#include "backends/win32/peers/TrackBarWindow.h"

namespace win32backend {

DWORD TrackBarStyle(bool vertical, components::TTickStyle style, components::TTickMark marks) {
  DWORD bits = vertical ? TBS_VERT : TBS_HORZ;
  if (style == components::TTickStyle::tsNone) return bits | TBS_NOTICKS;
  if (style == components::TTickStyle::tsAuto) bits |= TBS_AUTOTICKS;
  switch (marks) {
    case components::TTickMark::tmBottomRight:
      return bits | (vertical ? TBS_RIGHT : TBS_BOTTOM);
    case components::TTickMark::tmTopLeft:
      return bits | (vertical ? TBS_LEFT : TBS_TOP);
    case components::TTickMark::tmBoth:
      return bits | TBS_BOTH;
  }
  return bits;
}

bool IsScrollAction(WORD code) {
  switch (code) {
    case TB_LINEUP:
    case TB_LINEDOWN:
    case TB_PAGEUP:
    case TB_PAGEDOWN:
    case TB_TOP:
    case TB_BOTTOM:
    case TB_THUMBTRACK:     // a step of a drag
    case TB_THUMBPOSITION:  // the drag let go
      return true;
    default:  // TB_ENDTRACK follows every action
      return false;
  }
}

TrackBarWindow::TrackBarWindow(PeerHost& backend, components::ControlPeer& parent,
                               components::TTrackBar& bar)
    : WindowedPeer(backend, parent, bar, TRACKBAR_CLASSW,
                   TrackBarStyle(false, components::TTickStyle::tsAuto,
                                 components::TTickMark::tmBottomRight)) {}

void TrackBarWindow::Restyle() {
  constexpr DWORD kTickBits = TBS_VERT | TBS_HORZ | TBS_AUTOTICKS | TBS_NOTICKS | TBS_BOTH |
                              TBS_TOP | TBS_BOTTOM | TBS_LEFT | TBS_RIGHT;
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE));
  SetWindowLongPtrW(window_, GWL_STYLE,
                    static_cast<LONG_PTR>((style & ~kTickBits) |
                                          TrackBarStyle(vertical_, tickStyle_, tickMarks_)));
  SendMessageW(window_, TBM_SETTICFREQ, static_cast<WPARAM>(frequency_), 0);
  SetWindowPos(window_, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  InvalidateRect(window_, nullptr, TRUE);
}

void TrackBarWindow::SetOrientation(components::TTrackBarOrientation orientation) {
  vertical_ = orientation == components::TTrackBarOrientation::trVertical;
  Restyle();
}

void TrackBarWindow::SetTicks(components::TTickStyle style, components::TTickMark marks) {
  tickStyle_ = style;
  tickMarks_ = marks;
  Restyle();
}

void TrackBarWindow::SetRange(std::int32_t min, std::int32_t max) {
  SendMessageW(window_, TBM_SETRANGEMIN, FALSE, min);
  SendMessageW(window_, TBM_SETRANGEMAX, TRUE, max);
}

void TrackBarWindow::SetPosition(std::int32_t position) {
  SendMessageW(window_, TBM_SETPOS, TRUE, position);  // sends no notification
}

void TrackBarWindow::SetSteps(std::int32_t lineSize, std::int32_t pageSize) {
  SendMessageW(window_, TBM_SETLINESIZE, 0, lineSize);
  SendMessageW(window_, TBM_SETPAGESIZE, 0, pageSize);
}

void TrackBarWindow::SetTickFrequency(std::int32_t frequency) {
  frequency_ = frequency;
  SendMessageW(window_, TBM_SETTICFREQ, static_cast<WPARAM>(frequency), 0);
}

void TrackBarWindow::Scroll(WORD code) {
  if (!IsScrollAction(code)) return;
  const auto position = static_cast<std::int32_t>(SendMessageW(window_, TBM_GETPOS, 0, 0));
  components::events::Scrolled(component_, position);
}

HBRUSH TrackBarWindow::Colors(HDC dc, const ParentFace& face) {
  // The track bar asks for the background it stands on: its parent's face.
  SetBkColor(dc, face.color);
  return face.brush;
}

}  // namespace win32backend
