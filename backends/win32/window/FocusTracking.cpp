#include "backends/win32/window/FocusTracking.h"

namespace win32backend {

namespace {
int quietDepth = 0;  // one thread: the program's
}  // namespace

FocusReportsOff::FocusReportsOff() {
  ++quietDepth;
}
FocusReportsOff::~FocusReportsOff() {
  --quietDepth;
}
bool FocusReportsOn() {
  return quietDepth == 0;
}

}  // namespace win32backend
