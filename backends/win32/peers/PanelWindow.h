// A panel's peer: a child window of the program's own class that paints its face, its bevel
// and its caption, and passes its children's notifications to their peers.
#pragma once

#include "backends/win32/peers/ChildPeer.h"

namespace win32backend {

class PanelWindow final : public ChildPeer<components::PanelPeer> {
 public:
  PanelWindow(PeerHost& backend, components::ControlPeer& parent);
  ~PanelWindow() override;

  static void ForgetClass(HINSTANCE instance);
  static bool DefineClass(HINSTANCE instance);

  void SetFont(const components::TFont& font, components::Rgb color) override;
  void SetText(const std::string& text) override;
  void SetBevel(components::TBevelCut outer, std::int32_t width) override;
  void SetColors(components::Rgb face, components::Rgb highlight, components::Rgb shadow) override;
  HBRUSH Colors(HDC dc, const ParentFace& face) override;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Paint();

  std::wstring caption_;
  HFONT font_ = nullptr;
  components::TBevelCut bevel_ = components::TBevelCut::bvRaised;
  std::int32_t bevelWidth_ = 1;
  COLORREF face_ = 0, highlight_ = 0, shadow_ = 0;
  HBRUSH faceBrush_ = nullptr;
  kit::Containers<HWND>::Entry container_;
};

}  // namespace win32backend
