#include "backends/win32/Clipboard.h"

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
  text_ = std::wstring_view(units, wcsnlen(units, GlobalSize(data_) / sizeof(wchar_t)));
}

ClipboardText::~ClipboardText() {
  if (data_ != nullptr) GlobalUnlock(data_);
  if (open_) CloseClipboard();
}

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

}  // namespace win32backend
