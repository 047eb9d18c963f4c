#include "backends/win32/messages/MessageBox.h"

#include "backends/kit/MessageLines.h"
#include "backends/win32/WideText.h"

namespace win32backend {

std::wstring MessageBoxText(const components::MessageBoxRequest& request) {
  std::string text = request.shown;
  if (request.leftOut > 0) text += "\n\n" + kit::LeftOutLine(request.leftOut);
  return Utf8ToWide(text);
}

void ShowMessageBox(MessageLoop& loop, HWND owner, const components::MessageBoxRequest& request) {
  UINT icon = 0;
  switch (request.icon) {
    case components::MessageIcon::Stop:
      icon = MB_ICONSTOP;
      break;
    case components::MessageIcon::Warning:
      icon = MB_ICONWARNING;
      break;
    case components::MessageIcon::Information:
      icon = MB_ICONINFORMATION;
      break;
    case components::MessageIcon::None:
      break;
  }
  const ModalScope modal(loop);
  MessageBoxW(owner, MessageBoxText(request).c_str(), Utf8ToWide(request.caption).c_str(),
              MB_OK | icon);
}

}  // namespace win32backend
