// Whether a focus change is the layer's own (not reported back).
#pragma once

namespace win32backend {

// While one lives, focus changes are not reported (the layer's SetFocus and ClearFocus).
class FocusReportsOff {
 public:
  FocusReportsOff();
  ~FocusReportsOff();
  FocusReportsOff(const FocusReportsOff&) = delete;
  FocusReportsOff& operator=(const FocusReportsOff&) = delete;
};
bool FocusReportsOn();

}  // namespace win32backend
