// An edit's peer: an EDIT child window. Typed characters go to the layer first (WM_CHAR, one
// code point at a time, a surrogate pair joined), and what comes back is what the field gets;
// the field's own editing keys and pasting act on it unfiltered, and every change of its text
// by the user is reported.
#pragma once

#include "backends/win32/WindowedPeer.h"

namespace win32backend {

class EditWindow final : public WindowedPeer<components::EditPeer, components::TEdit> {
 public:
  EditWindow(Win32Backend& backend, components::ControlPeer& parent, components::TEdit& edit);

  void SetText(const std::string& text) override;
  void SelectAll() override;
  void SetMaxLength(std::int32_t length) override;
  void Command(WORD code) override;
  HBRUSH Colors(HDC dc, const ParentFace& face) override;

 private:
  bool Key(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void Typed(char32_t character, LPARAM lParam);
  std::string Text() const;

  bool settingText_ = false;
  wchar_t highSurrogate_ = 0;
};

// Whether a control character typed with Ctrl is one of the field's own editing commands
// (select all, copy, paste, cut, undo) rather than a typed character.
bool IsEditingCommand(wchar_t character, bool controlDown);

}  // namespace win32backend
