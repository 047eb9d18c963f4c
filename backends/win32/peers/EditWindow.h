// An edit's peer: an EDIT child window. Typed characters go to the layer first (WM_CHAR, one
// code point at a time, a surrogate pair joined, Ctrl with a letter among them), and what comes
// back is what the field gets; the field's editing keys that type nothing (the arrows, Delete,
// Shift+Insert) and its context menu act on it unfiltered, and every change of its text by the
// user is reported.
//
// The control lays its whole line out on every change and repaint (a pasted megabyte took it
// seconds a keystroke): a long text is shown through the kit's view of it (LongTextView), which
// keeps no copy of the layer's text and splices every change into it at its place. Pastes that
// make the text long, and every text another program gives the field (WM_SETTEXT,
// EM_REPLACESEL), are put in through the view, never handed to the control.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "backends/kit/LayerCalls.h"
#include "backends/kit/LongTextView.h"
#include "backends/win32/peers/WindowedPeer.h"

namespace win32backend {

class EditWindow final : public WindowedPeer<components::EditPeer, components::TEdit>,
                         private kit::FieldControl {
 public:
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

  // What the view asks of the control.
  void ShowText(std::u16string_view text, std::size_t caret) override;
  void PlaceCaret(std::size_t caret) override;

  std::u16string ControlText();
  LRESULT WholeTextInto(WPARAM size, LPARAM buffer) const;
  void Selection(DWORD& start, DWORD& end) const;
  bool ViewAllSelected() const;
  void FollowCaret();
  // The most characters the user may enter.
  std::size_t Limit() const;
  bool Paste();
  bool CopyOrCut(bool cut);
  LRESULT SetFromOutside(UINT message, WPARAM wParam, LPARAM lParam);

  kit::LongTextView view_;
  // The layer's writes being carried out: what they cause is not reported back.
  kit::LayerCalls layerCalls_;
  wchar_t highSurrogate_ = 0;
  // Past this many units of text before or after a change by the user, the control keeps no
  // undo history (0: its own rule).
  std::size_t undoLimit_ = 0;
};

}  // namespace win32backend
