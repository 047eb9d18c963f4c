#include "components/RunTime.h"

#include <cfenv>

#if defined(__x86_64__) || defined(__i386__)
#include <fpu_control.h>
#endif

#include "components/Application.h"

namespace components {

namespace {
// Extended precision and rounding to nearest for the whole run. The exception masks stay as the
// process has them (masked): libraries loaded into a Linux process rely on that.
void FixFloatingPointState() {
  std::fesetround(FE_TONEAREST);
#if defined(__x86_64__) || defined(__i386__)
  fpu_control_t cw;
  _FPU_GETCW(cw);
  cw = static_cast<fpu_control_t>((cw & ~(_FPU_EXTENDED | _FPU_RC_ZERO)) | _FPU_EXTENDED |
                                  _FPU_RC_NEAREST);
  _FPU_SETCW(cw);
#endif
}
}  // namespace

RunTime::RunTime(Backend& backend) : backend_(backend) {
  FixFloatingPointState();
  application_ = std::make_unique<TApplication>(backend);
}

RunTime::~RunTime() {
  application_.reset();
}

void RunTime::ShowUnhandled(const std::exception& e) {
  const auto* error = dynamic_cast<const Exception*>(&e);
  const std::string path = backend_.ExecutablePath();
  const std::string module = path.substr(path.find_last_of('/') + 1);
  MessageBoxRequest box;
  SetMessage(box, std::string("Exception ") + (error ? error->ClassName() : "Exception") +
                      " in module " + module + ".\n" +
                      WithFullStop(error != nullptr ? error->Message() : std::string(e.what())));
  box.caption = "Application Error";
  box.icon = MessageIcon::Stop;
  backend_.ShowMessageBox(box);
}

}  // namespace components
