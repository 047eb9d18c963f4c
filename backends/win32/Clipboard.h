// The clipboard's text (CF_UNICODETEXT): read where the system keeps it, and put on it.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace win32backend {

// The clipboard's CF_UNICODETEXT, read where the system keeps it (no copy of it is made), while
// the clipboard is open: as long as this lives.
class ClipboardText {
 public:
  explicit ClipboardText(HWND owner);
  ~ClipboardText();
  ClipboardText(const ClipboardText&) = delete;
  ClipboardText& operator=(const ClipboardText&) = delete;

  std::wstring_view Text() const { return text_; }

 private:
  bool open_;
  HANDLE data_ = nullptr;
  std::wstring_view text_;
};

void PutOnClipboard(HWND owner, const std::wstring& text);

}  // namespace win32backend
