#include "backends/win32/EditWindow.h"

#include <algorithm>
#include <cwchar>
#include <utility>

#include "backends/win32/WideText.h"

namespace win32backend {

bool IsEditingCommand(wchar_t character, bool controlDown) {
  if (!controlDown) return false;
  switch (character) {
    case 0x01:  // Ctrl+A
    case 0x03:  // Ctrl+C
    case 0x16:  // Ctrl+V
    case 0x18:  // Ctrl+X
    case 0x1A:  // Ctrl+Z
      return true;
    default:
      return false;
  }
}

std::wstring ClipboardText(HWND owner) {
  std::wstring text;
  if (OpenClipboard(owner) == FALSE) return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT); data != nullptr) {
    if (const auto* units = static_cast<const wchar_t*>(GlobalLock(data)); units != nullptr) {
      text.assign(units, wcsnlen(units, GlobalSize(data) / sizeof(wchar_t)));
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

namespace {

void PutOnClipboard(HWND owner, const std::wstring& text) {
  if (OpenClipboard(owner) == FALSE) return;
  EmptyClipboard();
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes); memory != nullptr) {
    if (void* target = GlobalLock(memory); target != nullptr) {
      std::wmemcpy(static_cast<wchar_t*>(target), text.c_str(), text.size() + 1);
      GlobalUnlock(memory);
      if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
    } else {
      GlobalFree(memory);
    }
  }
  CloseClipboard();
}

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

}  // namespace

EditWindow::EditWindow(Win32Backend& backend, components::ControlPeer& parent,
                       components::TEdit& edit)
    : WindowedPeer(backend, parent, edit, L"EDIT", ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE) {}

void EditWindow::SetText(const std::string& text) {
  whole_ = Utf8ToWide(text);
  wholeSelected_ = false;
  if (Long()) {
    // The view at the end, where typing goes on.
    ShowView(whole_.size());
  } else {
    viewStart_ = 0;
    viewLength_ = whole_.size();
    settingText_ = true;
    SetWindowTextW(window_, whole_.c_str());
    settingText_ = false;
  }
  GiveBackMemoryOnceShort();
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
  if (code != EN_CHANGE || settingText_) return;
  ApplyViewChange(ControlText());
  components::events::TextEdited(component_, Text());
  // A long text that reached the control whole (set from outside) becomes a view.
  if (viewLength_ > kViewLength) {
    DWORD caret = 0;
    SendMessageW(window_, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&caret));
    ShowView(viewStart_ + caret);
  }
  GiveBackMemoryOnceShort();
}

HBRUSH EditWindow::Colors(HDC dc, const ParentFace&) {
  SetTextColor(dc, textColor_);
  return nullptr;  // the system's field colour (or its disabled look)
}

std::string EditWindow::Text() const {
  return WideToUtf8(whole_);
}

std::wstring EditWindow::ControlText() const {
  const int length = GetWindowTextLengthW(window_);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(window_, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(copied < 0 ? 0 : copied));
  return text;
}

bool EditWindow::ViewAllSelected() const {
  DWORD start = 0, end = 0;
  SendMessageW(window_, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  return viewLength_ > 0 && start == 0 && end == viewLength_;
}

// Shows the part of the whole text around a caret position (all of it when it is short), the
// caret there.
void EditWindow::ShowView(std::size_t caret) {
  std::size_t start = 0;
  std::size_t length = whole_.size();
  if (Long()) {
    start = std::min(caret > kViewLength / 2 ? caret - kViewLength / 2 : 0,
                     whole_.size() - kViewLength);
    length = kViewLength;
    // Never half of a surrogate pair at either end.
    if (start > 0 && IsLowSurrogate(whole_[start])) {
      ++start;
      --length;
    }
    if (IsHighSurrogate(whole_[start + length - 1])) --length;
  }
  viewStart_ = start;
  viewLength_ = length;
  settingText_ = true;
  const std::wstring view = whole_.substr(start, length);
  if (view != ControlText()) SetWindowTextW(window_, view.c_str());
  const auto at = static_cast<LPARAM>(std::clamp(caret, start, start + length) - start);
  SendMessageW(window_, EM_SETSEL, static_cast<WPARAM>(at), at);
  SendMessageW(window_, EM_SCROLLCARET, 0, 0);
  settingText_ = false;
}

// A change of the control's text: the same change in the whole text. The view before it was
// whole_[viewStart_, viewStart_ + viewLength_); what differs between the two views, between
// their common beginning and end, is what changed. With the whole text selected, the change
// replaced all of it.
void EditWindow::ApplyViewChange(const std::wstring& view) {
  if (wholeSelected_) {
    whole_ = view;
    wholeSelected_ = false;
    viewStart_ = 0;
    viewLength_ = view.size();
    return;
  }
  const std::wstring_view before = std::wstring_view(whole_).substr(viewStart_, viewLength_);
  const std::size_t shorter = std::min(before.size(), view.size());
  std::size_t head = 0;
  while (head < shorter && before[head] == view[head]) ++head;
  std::size_t tail = 0;
  while (tail < shorter - head && before[before.size() - 1 - tail] == view[view.size() - 1 - tail])
    ++tail;
  whole_.replace(viewStart_ + head, before.size() - head - tail, view, head,
                 view.size() - head - tail);
  viewLength_ = view.size();
}

// Moves the view along when the caret (without a selection) nears one of its ends.
void EditWindow::FollowCaret() {
  if (!Long() || settingText_) return;
  DWORD start = 0, end = 0;
  SendMessageW(window_, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  if (start != end) return;
  const bool nearStart = start < kViewMargin && viewStart_ > 0;
  const bool nearEnd =
      start + kViewMargin > viewLength_ && viewStart_ + viewLength_ < whole_.size();
  if (nearStart || nearEnd || viewLength_ > kViewLength) ShowView(viewStart_ + start);
}

// A paste: the control's own while the text stays short, else done here on the whole text.
bool EditWindow::Paste() {
  if ((GetWindowLongPtrW(window_, GWL_STYLE) & ES_READONLY) != 0) return false;
  std::wstring pasted = ClipboardText(window_);
  if (!Long() && whole_.size() + pasted.size() <= kViewLength) return false;
  Insert(std::move(pasted));
  return true;
}

bool EditWindow::CopyOrCut(bool cut) {
  if (!wholeSelected_) return false;
  PutOnClipboard(window_, whole_);
  if (cut && (GetWindowLongPtrW(window_, GWL_STYLE) & ES_READONLY) == 0) Insert(std::wstring());
  return true;
}

// Replaces the selection (or inserts at the caret) with text in the whole text, as the control
// does, within the most characters the user may enter, and reports the change.
void EditWindow::Insert(std::wstring text) {
  DWORD start = 0, end = 0;
  SendMessageW(window_, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  std::size_t from = viewStart_ + start;
  std::size_t to = viewStart_ + end;
  if (wholeSelected_) {
    from = 0;
    to = whole_.size();
  }
  const auto limit = static_cast<std::size_t>(SendMessageW(window_, EM_GETLIMITTEXT, 0, 0));
  const std::size_t kept = whole_.size() - (to - from);
  const std::size_t room = limit > kept ? limit - kept : 0;
  if (text.size() > room) text.resize(room);
  wholeSelected_ = false;
  if (text.empty() && from == to) return;
  const std::size_t caret = from + text.size();
  if (from == 0 && to == whole_.size()) {
    // All of it replaced (a paste over Select All): the pasted text itself, not a copy.
    whole_ = std::move(text);
  } else {
    whole_.replace(from, to - from, text);
  }
  ShowView(caret);
  components::events::TextEdited(component_, Text());
  GiveBackMemoryOnceShort();
}

// Once a long text has gone, its storage goes back too: a string keeps its largest size.
void EditWindow::GiveBackMemoryOnceShort() {
  if (!Long() && whole_.capacity() > 2 * kViewLength) whole_.shrink_to_fit();
}

bool EditWindow::Key(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message == WM_CONTEXTMENU) {
    // The field's own menu (paste among its items) runs a loop of the system's.
    const ModalScope modal(backend_);
    result = Default(message, wParam, lParam);
    return true;
  }
  if (message == WM_SETTEXT && !settingText_) {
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
        ShowView(wParam == VK_HOME ? 0 : whole_.size());
        return true;
      }
      result = Default(message, wParam, lParam);
      FollowCaret();
      return true;
    }
    case WM_CHAR:
      break;
    default:
      return false;
  }
  const auto unit = static_cast<wchar_t>(wParam);
  if (IsEditingCommand(unit, (GetKeyState(VK_CONTROL) & 0x8000) != 0)) {
    if (unit == 0x16 && Paste()) return true;                                    // Ctrl+V
    if ((unit == 0x03 || unit == 0x18) && CopyOrCut(unit == 0x18)) return true;  // Ctrl+C, X
    return false;
  }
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
  Typed(character, lParam);
  FollowCaret();
  return true;
}

void EditWindow::Typed(char32_t character, LPARAM lParam) {
  const char32_t insert = components::events::KeyTyped(component_, character);
  if (insert == 0) return;  // withheld
  if (insert < 0x20 || insert == 0x7F) {
    // A control character asks the field for its own action: Backspace erases, Enter and
    // Escape are offered to it; the others insert nothing.
    if (insert == 8 || insert == 13 || insert == 27) Default(WM_CHAR, insert, lParam);
    return;
  }
  wchar_t units[2];
  const int count = CodePointToUtf16(insert, units);
  for (int i = 0; i < count; ++i) Default(WM_CHAR, static_cast<WPARAM>(units[i]), lParam);
}

}  // namespace win32backend
