// An edit's peer: an EDIT child window. Typed characters go to the layer first (WM_CHAR, one
// code point at a time, a surrogate pair joined, Ctrl with a letter among them), and what comes
// back is what the field gets; the field's editing keys that type nothing (the arrows, Delete,
// Shift+Insert) and its context menu act on it unfiltered, and every change of its text by the
// user is reported.
//
// A text of up to kViewLength units is the control's own. The control lays a longer one (a
// pasted megabyte) out whole on every change and repaint, for seconds: it then holds a view of
// kViewLength units around the caret, and the view moves along as the caret nears its ends (Home
// and End go to the ends of the whole text). The whole text is the layer's (events::EditText, the
// last one SetText gave or this peer reported): the peer keeps no copy of it, only where the view
// lies in it. Every change made in the view (typing, deleting, a paste, Undo) is spliced into the
// layer's text at the same place, converted alone, so that an edit costs what it changes. Pastes
// that make the text long are done here, without handing the pasted text to the control. A
// selection of all the view (Select All) is one of the whole text: typing over it, deleting,
// pasting, copying or cutting it acts on all of it. Any other selection lies within the view.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "backends/kit/LayerCalls.h"
#include "backends/win32/peers/WindowedPeer.h"

namespace win32backend {

class EditWindow final : public WindowedPeer<components::EditPeer, components::TEdit> {
 public:
  static constexpr std::size_t kViewLength = 4096;
  // The view moves once the caret comes this close to one of its ends.
  static constexpr std::size_t kViewMargin = 512;
  // What is typed into the view makes it longer, up to this before it is made anew (which
  // empties the control's undo, so that a typed character could not be taken back).
  static constexpr std::size_t kViewMost = kViewLength + kViewMargin;

  EditWindow(PeerHost& backend, components::ControlPeer& parent, components::TEdit& edit);

  void SetText(const std::string& text) override;
  void SelectAll() override;
  void SetMaxLength(std::int32_t length) override;
  void SetUndoLimit(std::size_t units) override { undoLimit_ = units; }
  void Command(WORD code) override;
  HBRUSH Colors(HDC dc, const ParentFace& face) override;

 private:
  bool Key(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  // False when the field went with what the character caused.
  bool Typed(char32_t character, LPARAM lParam);
  // The field's action on a control character that the key filter let through.
  void Act(char32_t control, LPARAM lParam);

  const std::string& Whole() const;
  bool Long() const { return wholeUnits_ > kViewLength; }
  std::wstring ControlText() const;
  void Selection(DWORD& start, DWORD& end) const;
  bool ViewAllSelected() const;
  // Where a place in the view (in units from its start) lies in the whole text (in bytes).
  std::size_t WholeOffset(std::size_t viewUnits) const;
  void ShowView(std::size_t caret);
  void ShowViewOf(std::string_view part, std::size_t partStart, std::size_t caret);
  void ApplyViewChange(std::wstring view);
  void FollowCaret();
  // How many units the user may still enter in place of the selection.
  std::size_t Room() const;
  bool Paste();
  bool CopyOrCut(bool cut);
  void Insert(std::string text, std::size_t units);
  void Revert(std::size_t units, bool wellFormed, std::size_t caret);

  // The layer's writes being carried out: what they cause is not reported back.
  kit::LayerCalls layerCalls_;
  wchar_t highSurrogate_ = 0;
  // The whole text's length in UTF-16 units, and whether it is well-formed UTF-8 (a text the
  // program set may not be: its malformed bytes become U+FFFD, as the control shows them, at the
  // user's first change).
  std::size_t wholeUnits_ = 0;
  bool wellFormed_ = true;
  // The control's text (the view), and the bytes of the whole text that it shows.
  std::wstring view_;
  std::size_t viewStart_ = 0;
  std::size_t viewEnd_ = 0;
  // Counts the texts SetText gave: a report during which it changed was answered by a new text.
  unsigned textsSet_ = 0;
  // The selection was all of the view of a long text when the change now handled began.
  bool wholeSelected_ = false;
  // Past this many units of text before or after a change by the user, the control keeps no
  // undo history (0: its own rule).
  std::size_t undoLimit_ = 0;
};

}  // namespace win32backend
