#include "backends/win32/peers/EditWindow.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "backends/kit/ControlCharacters.h"
#include "backends/win32/Clipboard.h"
#include "backends/win32/WideText.h"
#include "backends/win32/loop/MessageLoop.h"

namespace win32backend {

namespace {

bool IsHighSurrogate(wchar_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(wchar_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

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
    case WM_IME_CHAR:
      return true;
    default:
      return false;
  }
}

// A malformed text made well formed: each malformed sequence a replacement character.
std::string Sanitized(std::string_view text) {
  return WideToUtf8(Utf8ToWide(text));
}

}  // namespace

EditWindow::EditWindow(PeerHost& backend, components::ControlPeer& parent, components::TEdit& edit)
    : WindowedPeer(backend, parent, edit, L"EDIT", ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE) {}

void EditWindow::SetText(const std::string& text) {
  ++textsSet_;
  const Utf8Measure measure = MeasureUtf8(text);
  wholeUnits_ = measure.units;
  wellFormed_ = measure.wellFormed;
  wholeSelected_ = false;
  if (Long()) {
    // The view at the end, where typing goes on.
    ShowViewOf(text, 0, text.size());
  } else {
    view_ = Utf8ToWide(text);
    viewStart_ = 0;
    viewEnd_ = text.size();
    const auto call = layerCalls_.Enter();
    SetWindowTextW(window_, view_.c_str());
  }
}

void EditWindow::SelectAll() {
  // From the start to the end, the caret at the end.
  SendMessageW(window_, EM_SETSEL, 0, -1);
  wholeSelected_ = Long();
}

void EditWindow::SetMaxLength(std::int32_t length) {
  // 0 is the control's largest limit too. A text the program sets is not cut by it.
  SendMessageW(window_, EM_SETLIMITTEXT, static_cast<WPARAM>(length < 0 ? 0 : length), 0);
}

void EditWindow::Command(WORD code) {
  if (code != EN_CHANGE || layerCalls_.Active()) return;
  const unsigned texts = textsSet_;
  const std::size_t unitsBefore = wholeUnits_;
  const auto alive = life_.Watch();
  ApplyViewChange(ControlText());
  if (!alive) return;
  // The layer's undo limit instead of the control's own: a text too large for it leaves no undo.
  if (undoLimit_ > 0 && std::max(unitsBefore, wholeUnits_) > undoLimit_)
    SendMessageW(window_, EM_EMPTYUNDOBUFFER, 0, 0);
  // A long text that reached the control whole (set from outside) becomes a view, unless the
  // report brought a new text.
  if (textsSet_ == texts && view_.size() > kViewMost) {
    DWORD start = 0, end = 0;
    Selection(start, end);
    ShowView(WholeOffset(end));
  }
}

HBRUSH EditWindow::Colors(HDC dc, const ParentFace&) {
  SetTextColor(dc, textColor_);
  return nullptr;  // the system's field colour (or its disabled look)
}

const std::string& EditWindow::Whole() const {
  return components::events::EditText(component_);
}

std::wstring EditWindow::ControlText() const {
  const int length = GetWindowTextLengthW(window_);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(window_, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(copied < 0 ? 0 : copied));
  return text;
}

void EditWindow::Selection(DWORD& start, DWORD& end) const {
  SendMessageW(window_, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
}

bool EditWindow::ViewAllSelected() const {
  DWORD start = 0, end = 0;
  Selection(start, end);
  return !view_.empty() && start == 0 && end == view_.size();
}

std::size_t EditWindow::WholeOffset(std::size_t viewUnits) const {
  if (viewUnits >= view_.size()) return viewEnd_;
  return Utf8Forward(Whole(), viewStart_, viewUnits);
}

// Shows the part of the whole text around a caret position (a byte offset; all of the text when
// it is short), the caret there.
void EditWindow::ShowView(std::size_t caret) {
  ShowViewOf(Whole(), 0, caret);
}

// The same, from a part of the whole text that starts at partStart and holds the caret (an
// offset in the part) and a view's length on either side of it, or up to the text's end: the
// text being made, before the layer has it.
void EditWindow::ShowViewOf(std::string_view part, std::size_t partStart, std::size_t caret) {
  std::size_t start = 0;
  std::size_t end = part.size();
  std::size_t caretUnits = 0;
  if (Long()) {
    // Half the view before the caret; less at the text's end, where the view ends with it.
    start = Utf8Backward(part, caret, kViewLength / 2, &caretUnits);
    std::size_t units = 0;
    end = Utf8Forward(part, start, kViewLength, &units);
    if (end == part.size() && units < kViewLength) {
      start = Utf8Backward(part, end, kViewLength);
      caretUnits = MeasureUtf8(part.substr(start, caret - start)).units;
    }
  } else {
    caretUnits = MeasureUtf8(part.substr(0, caret)).units;
  }
  viewStart_ = partStart + start;
  viewEnd_ = partStart + end;
  std::wstring view = Utf8ToWide(part.substr(start, end - start));
  const auto call = layerCalls_.Enter();
  if (view != ControlText()) SetWindowTextW(window_, view.c_str());
  view_ = std::move(view);
  const auto at = static_cast<LPARAM>(caretUnits);
  SendMessageW(window_, EM_SETSEL, static_cast<WPARAM>(at), at);
  SendMessageW(window_, EM_SCROLLCARET, 0, 0);
}

// A change of the control's text: the same change in the whole text. What differs between the
// view before it and after it, between their common beginning and end, is what changed; it
// goes into the layer's text at its place. With the whole text selected, the change replaced
// all of it.
void EditWindow::ApplyViewChange(std::wstring view) {
  const std::size_t unitsBefore = wholeUnits_;
  const bool wellFormedBefore = wellFormed_;
  if (wholeSelected_) {
    wholeSelected_ = false;
    std::string whole = WideToUtf8(view);
    wholeUnits_ = view.size();
    wellFormed_ = true;
    viewStart_ = 0;
    viewEnd_ = whole.size();
    view_ = std::move(view);
    if (!components::events::TextEdited(component_, std::move(whole)))
      Revert(unitsBefore, wellFormedBefore, 0);
    return;
  }
  const std::wstring_view before = view_;
  const std::size_t shorter = std::min(before.size(), view.size());
  std::size_t head = 0;
  while (head < shorter && before[head] == view[head]) ++head;
  std::size_t tail = 0;
  while (tail < shorter - head && before[before.size() - 1 - tail] == view[view.size() - 1 - tail])
    ++tail;
  // Never half of a surrogate pair on either side of the change.
  if (head > 0 && IsHighSurrogate(before[head - 1])) --head;
  if (tail > 0 && IsLowSurrogate(before[before.size() - tail])) --tail;
  const std::size_t removedUnits = before.size() - head - tail;
  const std::size_t insertedUnits = view.size() - head - tail;
  const std::string& old = Whole();
  const std::size_t from = WholeOffset(head);
  const std::size_t to = Utf8Forward(old, from, removedUnits);
  const std::string inserted = WideToUtf8(std::wstring_view(view).substr(head, insertedUnits));
  wholeUnits_ = wholeUnits_ - removedUnits + insertedUnits;
  view_ = std::move(view);
  bool taken = false;
  if (wellFormed_) {
    viewEnd_ = viewEnd_ - (to - from) + inserted.size();
    taken = components::events::TextReplaced(component_, from, to - from, inserted);
  } else {
    // The first change of a malformed text: all of it made well formed, as the view shows it.
    std::string whole = Sanitized(std::string_view(old).substr(0, viewStart_));
    const std::size_t start = whole.size();
    whole += Sanitized(std::string_view(old).substr(viewStart_, from - viewStart_));
    whole += inserted;
    whole += Sanitized(std::string_view(old).substr(to, viewEnd_ - to));
    const std::size_t end = whole.size();
    whole += Sanitized(std::string_view(old).substr(viewEnd_));
    viewStart_ = start;
    viewEnd_ = end;
    wellFormed_ = true;
    taken = components::events::TextEdited(component_, std::move(whole));
  }
  if (!taken) Revert(unitsBefore, wellFormedBefore, from);
}

// Moves the view along when the caret (without a selection) nears one of its ends.
void EditWindow::FollowCaret() {
  if (!Long() || layerCalls_.Active()) return;
  DWORD start = 0, end = 0;
  Selection(start, end);
  if (start != end) return;
  const bool nearStart = start < kViewMargin && viewStart_ > 0;
  const bool nearEnd = start + kViewMargin > view_.size() && viewEnd_ < Whole().size();
  if (nearStart || nearEnd || view_.size() > kViewMost) ShowView(WholeOffset(start));
}

std::size_t EditWindow::Room() const {
  DWORD start = 0, end = 0;
  Selection(start, end);
  const std::size_t selected = wholeSelected_ ? wholeUnits_ : end - start;
  const auto limit = static_cast<std::size_t>(SendMessageW(window_, EM_GETLIMITTEXT, 0, 0));
  const std::size_t kept = wholeUnits_ - std::min<std::size_t>(selected, wholeUnits_);
  return limit > kept ? limit - kept : 0;
}

// A paste: the control's own while the text stays short, else done here on the whole text.
// The clipboard's text is read once, where the system keeps it, and converted for the layer
// from there.
bool EditWindow::Paste() {
  if ((GetWindowLongPtrW(window_, GWL_STYLE) & ES_READONLY) != 0) return false;
  std::string pasted;
  std::size_t units = 0;
  {
    const ClipboardText clipboard(window_);
    std::wstring_view text = clipboard.Text();
    if (!Long() && wholeUnits_ + text.size() <= kViewLength) return false;
    // Within the most characters the user may enter, as the control does; never half a pair.
    if (const std::size_t room = Room(); text.size() > room) {
      const bool splitsPair =
          room > 0 && IsHighSurrogate(text[room - 1]) && IsLowSurrogate(text[room]);
      text = text.substr(0, splitsPair ? room - 1 : room);
    }
    pasted = WideToUtf8(text);
    units = text.size();
  }
  Insert(std::move(pasted), units);
  return true;
}

bool EditWindow::CopyOrCut(bool cut) {
  if (!wholeSelected_) return false;
  PutOnClipboard(window_, Utf8ToWide(Whole()));
  if (cut && (GetWindowLongPtrW(window_, GWL_STYLE) & ES_READONLY) == 0) Insert(std::string(), 0);
  return true;
}

// Replaces the selection (or inserts at the caret) with text (UTF-8, units long in UTF-16) in
// the whole text, as the control does, shows the view at its end and reports the change.
void EditWindow::Insert(std::string text, std::size_t units) {
  DWORD start = 0, end = 0;
  Selection(start, end);
  const std::string& old = Whole();
  std::size_t from = WholeOffset(start);
  std::size_t to = WholeOffset(end);
  std::size_t removedUnits = end - start;
  if (wholeSelected_) {
    from = 0;
    to = old.size();
    removedUnits = wholeUnits_;
  }
  wholeSelected_ = false;
  if (text.empty() && from == to) return;
  const std::size_t unitsBefore = wholeUnits_;
  const bool wellFormedBefore = wellFormed_;
  wholeUnits_ = wholeUnits_ - removedUnits + units;
  bool taken = false;
  if ((from == 0 && to == old.size()) || !wellFormed_) {
    // All of it replaced (a paste over Select All): the pasted text itself, not a copy. Or the
    // first change of a malformed text: all of it made well formed.
    std::string whole;
    std::size_t caret = 0;
    if (from == 0 && to == old.size()) {
      whole = std::move(text);
      caret = whole.size();
    } else {
      whole = Sanitized(std::string_view(old).substr(0, from));
      whole += text;
      caret = whole.size();
      whole += Sanitized(std::string_view(old).substr(to));
    }
    wellFormed_ = true;
    ShowViewOf(whole, 0, caret);
    taken = components::events::TextEdited(component_, std::move(whole));
  } else {
    // The new text around the caret, a view's length on either side: the end of what was
    // inserted (after what comes before it when it is shorter), then what comes after it.
    std::string part;
    std::size_t partStart = 0;
    if (units >= kViewLength) {
      const std::size_t kept = Utf8Backward(text, text.size(), kViewLength);
      part = text.substr(kept);
      partStart = from + kept;
    } else {
      partStart = Utf8Backward(old, from, kViewLength - units);
      part = old.substr(partStart, from - partStart);
      part += text;
    }
    const std::size_t caret = part.size();
    part.append(old, to, Utf8Forward(old, to, kViewLength) - to);
    ShowViewOf(part, partStart, caret);
    taken = components::events::TextReplaced(component_, from, to - from, text);
  }
  if (!taken) Revert(unitsBefore, wellFormedBefore, from);
}

// A change the layer dropped (the field takes no input): the control shows the layer's text
// again, the caret at the change's place.
void EditWindow::Revert(std::size_t units, bool wellFormed, std::size_t caret) {
  wholeUnits_ = units;
  wellFormed_ = wellFormed;
  ShowView(std::min(caret, Whole().size()));
}

bool EditWindow::Key(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message == WM_CONTEXTMENU) {
    // The field's own menu (paste among its items) runs a loop of the system's.
    const ModalScope modal(backend_.Loop());
    result = Default(message, wParam, lParam);
    return true;
  }
  if (message == WM_SETTEXT && !layerCalls_.Active()) {
    // A text set outright from outside the program replaces all of it.
    wholeSelected_ = true;
    return false;
  }
  if (!ActsOnSelection(message)) return false;
  wholeSelected_ = Long() && ViewAllSelected();
  result = 0;
  switch (message) {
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
      if (Long() && !shift && (wParam == VK_HOME || wParam == VK_END)) {
        wholeSelected_ = false;
        ShowView(wParam == VK_HOME ? 0 : Whole().size());
        return true;
      }
      const auto alive = life_.Watch();
      result = Default(message, wParam, lParam);
      if (alive) FollowCaret();
      return true;
    }
    case WM_CHAR:
      break;
    default:
      return false;
  }
  // Every character the control receives as typed, the control characters of Ctrl with a letter
  // among them (its own clipboard and undo keys), goes to the layer's key filter first.
  const auto unit = static_cast<wchar_t>(wParam);
  if (IsHighSurrogate(unit)) {
    highSurrogate_ = unit;  // the rest of the character comes in the next WM_CHAR
    return true;
  }
  char32_t character = unit;
  if (IsLowSurrogate(unit)) {
    if (highSurrogate_ == 0) return true;
    character = 0x10000 + ((static_cast<char32_t>(highSurrogate_) - 0xD800) << 10) +
                (static_cast<char32_t>(unit) - 0xDC00);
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
