#include "backends/win32/startup/Launch.h"

#include <windows.h>

namespace win32backend {

std::wstring ApplicationTitle(const std::wstring& executablePath) {
  const std::size_t slash = executablePath.find_last_of(L"\\/");
  std::wstring name =
      slash == std::wstring::npos ? executablePath : executablePath.substr(slash + 1);
  name = name.substr(0, name.find(L'.'));
  if (name.size() > 1) {
    // The system's own lower case, as its file names compare.
    CharLowerBuffW(name.data() + 1, static_cast<DWORD>(name.size() - 1));
  }
  return name;
}

components::ShowRequest ShowRequestFor(unsigned long startupFlags, unsigned short showWindow) {
  if ((startupFlags & STARTF_USESHOWWINDOW) == 0) return components::ShowRequest::Normal;
  switch (showWindow) {
    case SW_SHOWMAXIMIZED:
      return components::ShowRequest::Maximized;
    case SW_SHOWMINNOACTIVE:
      return components::ShowRequest::MinimizedNoActivate;
    default:
      return components::ShowRequest::Normal;
  }
}

}  // namespace win32backend
