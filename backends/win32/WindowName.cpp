#include "backends/win32/WindowName.h"

#include "backends/win32/WideText.h"

namespace win32backend {

namespace {
constexpr wchar_t kProperty[] = L"OrbitComponentName";
}  // namespace

void NameWindow(HWND window, const std::string& name) {
  if (window == nullptr) return;
  ForgetName(window);
  if (name.empty()) return;
  const ATOM atom = GlobalAddAtomW(Utf8ToWide(name).c_str());
  if (atom != 0) SetPropW(window, kProperty, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(atom)));
}

std::string NameOf(HWND window) {
  const auto atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(GetPropW(window, kProperty)));
  if (atom == 0) return {};
  wchar_t name[256] = {};
  const UINT length = GlobalGetAtomNameW(atom, name, 256);
  return WideToUtf8(std::wstring(name, length));
}

void ForgetName(HWND window) {
  const auto atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(RemovePropW(window, kProperty)));
  if (atom != 0) GlobalDeleteAtom(atom);
}

}  // namespace win32backend
