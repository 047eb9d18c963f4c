#include "components/RunTime.h"

#include "components/Application.h"
#include "runtime/Exceptions.h"
#include "runtime/FloatingPoint.h"
#include "runtime/Strings.h"

namespace components {

RunTime::RunTime(Backend& backend) : backend_(backend) {
  runtime::FixFloatingPointState();
  application_ = std::make_unique<TApplication>(backend);
}

RunTime::~RunTime() {
  application_.reset();
}

void RunTime::ShowUnhandled(const std::exception& e) {
  const auto* error = dynamic_cast<const runtime::Exception*>(&e);
  const std::string module = runtime::ExtractFileName(backend_.ExecutablePath());
  MessageBoxRequest box;
  SetMessage(box, std::string("Exception ") + (error ? error->ClassName() : "Exception") +
                      " in module " + module + ".\n" +
                      WithFullStop(error != nullptr ? error->Message() : std::string(e.what())));
  box.caption = "Application Error";
  box.icon = MessageIcon::Stop;
  backend_.ShowMessageBox(box);
}

}  // namespace components
