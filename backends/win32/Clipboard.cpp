#include "backends/win32/Clipboard.h"

#include <cstring>
#include <cwchar>

namespace win32backend {

ClipboardText::ClipboardText(HWND owner) : open_(OpenClipboard(owner) != FALSE) {
  if (!open_) return;
  data_ = GetClipboardData(CF_UNICODETEXT);
  if (data_ == nullptr) return;
  const auto* units = static_cast<const wchar_t*>(GlobalLock(data_));
  if (units == nullptr) {
    data_ = nullptr;
    return;
  }
  text_ = std::u16string_view(reinterpret_cast<const char16_t*>(units),
                              wcsnlen(units, GlobalSize(data_) / sizeof(wchar_t)));
}

void ClipboardText::Close() {
  text_ = {};
  if (data_ != nullptr) GlobalUnlock(data_);
  data_ = nullptr;
  if (open_) CloseClipboard();
  open_ = false;
}

void PutOnClipboard(HWND owner, std::u16string_view text) {
  if (OpenClipboard(owner) == FALSE) return;
  EmptyClipboard();
  const std::size_t bytes = text.size() * sizeof(char16_t);
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes + sizeof(char16_t)); memory != nullptr) {
    if (void* target = GlobalLock(memory); target != nullptr) {
      std::memcpy(target, text.data(), bytes);
      static_cast<char16_t*>(target)[text.size()] = u'\0';
      GlobalUnlock(memory);
      if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
    } else {
      GlobalFree(memory);
    }
  }
  CloseClipboard();
}

}  // namespace win32backend
