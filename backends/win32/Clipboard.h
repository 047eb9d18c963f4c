// The clipboard's text (CF_UNICODETEXT): read where the system keeps it, and put on it.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace win32backend {

// The clipboard's CF_UNICODETEXT, read where the system keeps it (no copy of it is made), while
// the clipboard is open: until Close, at the latest as long as this lives. Its units are read as
// a field's view has them (the system's memory has no type of its own).
class ClipboardText {
 public:
  explicit ClipboardText(HWND owner);
  ~ClipboardText() { Close(); }
  ClipboardText(const ClipboardText&) = delete;
  ClipboardText& operator=(const ClipboardText&) = delete;

  std::u16string_view Text() const { return text_; }
  void Close();

 private:
  bool open_;
  HANDLE data_ = nullptr;
  std::u16string_view text_;
};

void PutOnClipboard(HWND owner, std::u16string_view text);

}  // namespace win32backend
