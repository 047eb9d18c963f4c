#include "backends/win32/WideText.h"

#include "backends/kit/Unicode.h"

namespace win32backend {

std::wstring Utf8ToWide(std::string_view text) {
  return kit::Utf8ToUtf16<wchar_t>(text);
}

std::string WideToUtf8(std::wstring_view text) {
  // A lone surrogate becomes U+FFFD, as WideCharToMultiByte makes it.
  return kit::Utf16ToUtf8(text);
}

int CodePointToUtf16(char32_t codePoint, wchar_t units[2]) {
  return kit::CodePointToUtf16(codePoint, units);
}

}  // namespace win32backend
