// An edit's peer: an EDIT child window. Typed characters go to the layer first (WM_CHAR, one
// code point at a time, a surrogate pair joined), and what comes back is what the field gets;
// the field's own editing keys and pasting act on it unfiltered, and every change of its text
// by the user is reported.
//
// The peer holds the whole text; the control holds a view of it. A text of up to kViewLength
// units is the view itself. The control lays a longer one (a pasted megabyte) out whole on every
// change and repaint, for seconds: it then holds kViewLength units around the caret, and the
// view moves along as the caret nears its ends (Home and End go to the ends of the whole text).
// Every change made in the view (typing, deleting, a paste, Undo) is applied to the whole text at
// the same place, and the layer sees the whole text. Pastes that make the text long are done
// here, without handing the pasted text to the control. A selection of all the view (Select All)
// is one of the whole text: typing over it, deleting, pasting, copying or cutting it acts on all
// of it. Any other selection lies within the view.
#pragma once

#include <cstddef>
#include <string>

#include "backends/win32/WindowedPeer.h"

namespace win32backend {

class EditWindow final : public WindowedPeer<components::EditPeer, components::TEdit> {
 public:
  static constexpr std::size_t kViewLength = 4096;
  // The view moves once the caret comes this close to one of its ends.
  static constexpr std::size_t kViewMargin = 512;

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

  bool Long() const { return whole_.size() > kViewLength; }
  std::wstring ControlText() const;
  bool ViewAllSelected() const;
  void ShowView(std::size_t caret);
  void ApplyViewChange(const std::wstring& view);
  void FollowCaret();
  bool Paste();
  bool CopyOrCut(bool cut);
  void Insert(std::wstring text);
  void GiveBackMemoryOnceShort();

  bool settingText_ = false;
  wchar_t highSurrogate_ = 0;
  // The whole text, and where the control's text (the view) lies in it.
  std::wstring whole_;
  std::size_t viewStart_ = 0;
  std::size_t viewLength_ = 0;
  // The selection was all of the view of a long text when the change now handled began.
  bool wholeSelected_ = false;
};

// Whether a control character typed with Ctrl is one of the field's own editing commands
// (select all, copy, paste, cut, undo) rather than a typed character.
bool IsEditingCommand(wchar_t character, bool controlDown);

// The text of CF_UNICODETEXT on the clipboard; empty when there is none.
std::wstring ClipboardText(HWND owner);

}  // namespace win32backend
