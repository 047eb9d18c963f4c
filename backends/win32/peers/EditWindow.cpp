#include "backends/win32/peers/EditWindow.h"

#include <algorithm>
#include <cwchar>
#include <optional>
#include <string_view>

#include "backends/kit/ControlCharacters.h"
#include "backends/kit/Unicode.h"
#include "backends/win32/Clipboard.h"
#include "backends/win32/WideText.h"
#include "backends/win32/loop/MessageLoop.h"

namespace win32backend {

namespace {

// The messages by which the control changes its text or hands it on, for which the selection
// they act on must be known first.
bool ActsOnSelection(UINT message) {
  switch (message) {
    case WM_CHAR:
    case WM_KEYDOWN:
    case WM_PASTE:
    case WM_CUT:
    case WM_COPY:
    case WM_CLEAR:
    case WM_UNDO:
    case EM_UNDO:
    case EM_REPLACESEL:
    case WM_SETTEXT:
    case WM_IME_CHAR:
    case WM_UNICHAR:
      return true;
    default:
      return false;
  }
}

}  // namespace

EditWindow::EditWindow(PeerHost& backend, components::ControlPeer& parent, components::TEdit& edit)
    : WindowedPeer(backend, parent, edit, L"EDIT", ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE),
      // The control holds no longer text whole than the view's: Wine's lays a run of digits (a
      // radius with leading zeros) out in time that grows with the square of its length, 4,096 of
      // them taking it some 60 ms to set (docs/benchmarks.md, "What the edit control costs").
      view_(edit, *this, life_, kit::LongTextView::kViewLength) {}

void EditWindow::SetText(const std::string&) {
  view_.TextSet();
}

void EditWindow::SelectAll() {
  // From the start to the end, the caret at the end.
  SendMessageW(window_, EM_SETSEL, 0, -1);
  view_.SelectedAll();
}

void EditWindow::SetMaxLength(std::int32_t length) {
  // 0 is the control's largest limit too. A text the program sets is not cut by it.
  SendMessageW(window_, EM_SETLIMITTEXT, static_cast<WPARAM>(length < 0 ? 0 : length), 0);
}

void EditWindow::Command(WORD code) {
  if (code != EN_CHANGE || layerCalls_.Active()) return;
  const std::size_t unitsBefore = view_.Units();
  if (view_.Edited(ControlText()) == kit::LongTextView::Report::kGone) return;
  // The layer's undo limit instead of the control's own: a text too large for it leaves no undo.
  if (undoLimit_ > 0 && std::max(unitsBefore, view_.Units()) > undoLimit_)
    SendMessageW(window_, EM_EMPTYUNDOBUFFER, 0, 0);
  // A long text that reached the control whole becomes a view.
  if (view_.NeedsNewView()) {
    DWORD start = 0, end = 0;
    Selection(start, end);
    view_.ShowNewView(end);
  }
}

HBRUSH EditWindow::Colors(HDC dc, const ParentFace&) {
  SetTextColor(dc, textColor_);
  return nullptr;  // the system's field colour (or its disabled look)
}

void EditWindow::ShowText(std::u16string_view text, std::size_t caret) {
  {
    const auto call = layerCalls_.Enter();
    SetWindowTextW(window_, std::wstring(text.begin(), text.end()).c_str());
  }
  PlaceCaret(caret);
}

void EditWindow::PlaceCaret(std::size_t caret) {
  const auto call = layerCalls_.Enter();
  const auto at = static_cast<LPARAM>(caret);
  SendMessageW(window_, EM_SETSEL, static_cast<WPARAM>(at), at);
  SendMessageW(window_, EM_SCROLLCARET, 0, 0);
}

// What the control itself holds (the view), asked of it beneath this peer, which answers other
// programs with the whole text.
std::u16string EditWindow::ControlText() {
  const auto length = static_cast<std::size_t>(Default(WM_GETTEXTLENGTH, 0, 0));
  std::wstring text(length + 1, L'\0');
  const auto copied =
      Default(WM_GETTEXT, static_cast<WPARAM>(length + 1), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(copied < 0 ? 0 : copied));
  return std::u16string(text.begin(), text.end());
}

// WM_GETTEXT of another program: as much of the whole text as its buffer holds.
LRESULT EditWindow::WholeTextInto(WPARAM size, LPARAM buffer) const {
  if (size == 0 || buffer == 0) return 0;
  const std::u16string text = view_.Read(0, std::min<std::size_t>(size - 1, view_.Units()));
  auto* out = reinterpret_cast<wchar_t*>(buffer);
  std::copy(text.begin(), text.end(), out);
  out[text.size()] = L'\0';
  return static_cast<LRESULT>(text.size());
}

void EditWindow::Selection(DWORD& start, DWORD& end) const {
  SendMessageW(window_, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
}

bool EditWindow::ViewAllSelected() const {
  DWORD start = 0, end = 0;
  Selection(start, end);
  return !view_.View().empty() && start == 0 && end == view_.View().size();
}

// Moves the view along when the caret (without a selection) nears one of its ends.
void EditWindow::FollowCaret() {
  if (!view_.Long() || layerCalls_.Active()) return;
  DWORD start = 0, end = 0;
  Selection(start, end);
  if (start == end) view_.CaretMoved(start);
}

std::size_t EditWindow::Limit() const {
  return static_cast<std::size_t>(SendMessageW(window_, EM_GETLIMITTEXT, 0, 0));
}

// A paste: the control's own while the text stays one it holds whole, else put in through the
// view. The clipboard's text is read once, where the system keeps it, converted for the layer
// from there, and the clipboard closed before the change is reported (an error box may open).
bool EditWindow::Paste() {
  if ((GetWindowLongPtrW(window_, GWL_STYLE) & ES_READONLY) != 0) return false;
  ClipboardText clipboard(window_);
  if (view_.StaysWhole(clipboard.Text().size())) return false;
  DWORD start = 0, end = 0;
  Selection(start, end);
  view_.Insert(clipboard.Text(), start, end, Limit(), [&clipboard] { clipboard.Close(); });
  return true;
}

bool EditWindow::CopyOrCut(bool cut) {
  if (!view_.WholeSelected()) return false;
  PutOnClipboard(window_, view_.WholeText());
  if (cut && (GetWindowLongPtrW(window_, GWL_STYLE) & ES_READONLY) == 0)
    view_.Insert(std::u16string_view(), 0, 0, Limit());
  return true;
}

// A text another program gives the field (WM_SETTEXT for all of it, EM_REPLACESEL for the
// selection; assistive technology sets a field's value so): a paste of it, whatever its length,
// so that a long one takes the field's view as a pasted one does. A program that sent it from
// another thread waits for the answer: the error box it may bring opens once it has been
// answered.
LRESULT EditWindow::SetFromOutside(UINT message, WPARAM wParam, LPARAM lParam) {
  std::optional<components::events::AssistiveTechnologyCall> answeredFirst;
  if (InSendMessage() != FALSE) answeredFirst.emplace();
  const auto* units = reinterpret_cast<const wchar_t*>(lParam);
  // The sender's text, as the system hands it over: its units read as the view's.
  const std::u16string_view text =
      units != nullptr
          ? std::u16string_view(reinterpret_cast<const char16_t*>(units), std::wcslen(units))
          : std::u16string_view();
  if (message == EM_REPLACESEL && view_.StaysWhole(text.size()))
    return Default(message, wParam, lParam);
  DWORD start = 0, end = 0;
  Selection(start, end);
  if (message == WM_SETTEXT) {
    view_.SelectedAll();
    start = 0;
    end = static_cast<DWORD>(view_.View().size());
  }
  const kit::LongTextView::Report report = view_.Insert(text, start, end, Limit());
  return message == WM_SETTEXT && report != kit::LongTextView::Report::kDropped ? TRUE : FALSE;
}

bool EditWindow::Key(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message == WM_CONTEXTMENU) {
    // The field's own menu (paste among its items) runs a loop of the system's.
    const ModalScope modal(backend_.Loop());
    result = Default(message, wParam, lParam);
    return true;
  }
  // What other programs read of a long text (assistive technology reads an edit control so) is
  // the whole of it, the layer's, not the view the control holds.
  if (message == WM_GETTEXTLENGTH && view_.Long()) {
    result = static_cast<LRESULT>(view_.Units());
    return true;
  }
  if (message == WM_GETTEXT && view_.Long()) {
    result = WholeTextInto(wParam, lParam);
    return true;
  }
  if (!ActsOnSelection(message) || layerCalls_.Active()) return false;
  view_.SelectionChanged(ViewAllSelected());
  result = 0;
  switch (message) {
    case WM_SETTEXT:
    case EM_REPLACESEL:
      result = SetFromOutside(message, wParam, lParam);
      return true;
    case WM_PASTE:
      return Paste();
    case WM_COPY:
    case WM_CUT:
      return CopyOrCut(message == WM_CUT);
    case WM_KEYDOWN: {
      const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
      const bool control = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
      // The control's own clipboard keys are done here when they reach beyond the view, whether
      // or not the control would send itself the message for them.
      if (wParam == VK_INSERT && shift && !control && Paste()) return true;
      if (wParam == VK_INSERT && control && !shift && CopyOrCut(false)) return true;
      if (wParam == VK_DELETE && shift && !control && CopyOrCut(true)) return true;
      if (view_.Long() && !shift && (wParam == VK_HOME || wParam == VK_END)) {
        if (wParam == VK_HOME) {
          view_.ShowStart();
        } else {
          view_.ShowEnd();
        }
        return true;
      }
      const auto alive = life_.Watch();
      result = Default(message, wParam, lParam);
      if (alive) FollowCaret();
      return true;
    }
    case WM_CHAR:
      break;
    case WM_UNICHAR:
      // A character another program types as one code point (the control would insert it past
      // the key filter) is typed like the keyboard's.
      if (wParam == UNICODE_NOCHAR) {
        result = TRUE;  // the field takes characters so
        return true;
      }
      highSurrogate_ = 0;
      if (kit::IsCharacter(wParam) && Typed(static_cast<char32_t>(wParam), lParam)) FollowCaret();
      return true;
    default:
      return false;
  }
  // Every character the control receives as typed, the control characters of Ctrl with a letter
  // among them (its own clipboard and undo keys), goes to the layer's key filter first.
  const auto unit = static_cast<wchar_t>(wParam);
  if (kit::IsHighSurrogate(unit)) {
    highSurrogate_ = unit;  // the rest of the character comes in the next WM_CHAR
    return true;
  }
  char32_t character = unit;
  if (kit::IsLowSurrogate(unit)) {
    if (highSurrogate_ == 0) return true;
    character = kit::CodePointOfSurrogates(highSurrogate_, unit);
  }
  highSurrogate_ = 0;
  if (Typed(character, lParam)) FollowCaret();
  return true;
}

bool EditWindow::Typed(char32_t character, LPARAM lParam) {
  // The key filter's handler, and the change's that the control's own action or insertion
  // reports, may free the field.
  const auto alive = life_.Watch();
  char32_t insert = character;
  components::events::KeyTyped(component_, insert);
  if (!alive) return false;
  if (insert == 0) return true;  // withheld
  if (kit::IsControlCharacter(insert)) {
    Act(insert, lParam);
    return static_cast<bool>(alive);
  }
  wchar_t units[2];
  const int count = CodePointToUtf16(insert, units);
  for (int i = 0; i < count && alive; ++i) Default(WM_CHAR, static_cast<WPARAM>(units[i]), lParam);
  return static_cast<bool>(alive);
}

// As the control takes each action: Backspace, Enter and Escape as its own typed characters, the
// clipboard's and undo's as the messages of its context menu (so that those of a long text reach
// beyond its view).
void EditWindow::Act(char32_t control, LPARAM lParam) {
  switch (kit::ActionOfControlCharacter(control)) {
    case kit::FieldAction::EraseBack:
      Default(WM_CHAR, 0x08, lParam);
      break;
    case kit::FieldAction::Enter:
      Default(WM_CHAR, 0x0D, lParam);
      break;
    case kit::FieldAction::Escape:
      Default(WM_CHAR, 0x1B, lParam);
      break;
    case kit::FieldAction::SelectAll:
      SendMessageW(window_, EM_SETSEL, 0, -1);
      break;
    case kit::FieldAction::Copy:
      SendMessageW(window_, WM_COPY, 0, 0);
      break;
    case kit::FieldAction::Paste:
      SendMessageW(window_, WM_PASTE, 0, 0);
      break;
    case kit::FieldAction::Cut:
      SendMessageW(window_, WM_CUT, 0, 0);
      break;
    case kit::FieldAction::Undo:
      SendMessageW(window_, WM_UNDO, 0, 0);
      break;
    case kit::FieldAction::None:
      break;
  }
}

}  // namespace win32backend
