#include "backends/win32/EditWindow.h"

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

EditWindow::EditWindow(Win32Backend& backend, components::ControlPeer& parent,
                       components::TEdit& edit)
    : WindowedPeer(backend, parent, edit, L"EDIT", ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE) {}

void EditWindow::SetText(const std::string& text) {
  settingText_ = true;
  SetWindowTextW(window_, Utf8ToWide(text).c_str());
  settingText_ = false;
}

void EditWindow::SelectAll() {
  // From the start to the end, the caret at the end.
  SendMessageW(window_, EM_SETSEL, 0, -1);
}

void EditWindow::SetMaxLength(std::int32_t length) {
  // 0 is the control's largest limit too. A text the program sets is not cut by it.
  SendMessageW(window_, EM_SETLIMITTEXT, static_cast<WPARAM>(length < 0 ? 0 : length), 0);
}

void EditWindow::Command(WORD code) {
  if (code == EN_CHANGE && !settingText_) components::events::TextEdited(component_, Text());
}

HBRUSH EditWindow::Colors(HDC dc, const ParentFace&) {
  SetTextColor(dc, textColor_);
  return nullptr;  // the system's field colour (or its disabled look)
}

std::string EditWindow::Text() const {
  const int length = GetWindowTextLengthW(window_);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(window_, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(copied < 0 ? 0 : copied));
  return WideToUtf8(text);
}

bool EditWindow::Key(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message == WM_CONTEXTMENU) {
    // The field's own menu (paste among its items) runs a loop of the system's.
    const ModalScope modal(backend_);
    result = Default(message, wParam, lParam);
    return true;
  }
  if (message != WM_CHAR) return false;
  result = 0;
  const auto unit = static_cast<wchar_t>(wParam);
  if (IsEditingCommand(unit, (GetKeyState(VK_CONTROL) & 0x8000) != 0)) return false;
  if (unit >= 0xD800 && unit <= 0xDBFF) {
    highSurrogate_ = unit;  // the rest of the character comes in the next WM_CHAR
    return true;
  }
  char32_t character = unit;
  if (unit >= 0xDC00 && unit <= 0xDFFF) {
    if (highSurrogate_ == 0) return true;
    character = 0x10000 + ((static_cast<char32_t>(highSurrogate_) - 0xD800) << 10) +
                (static_cast<char32_t>(unit) - 0xDC00);
  }
  highSurrogate_ = 0;
  Typed(character, lParam);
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
