#include "components/Application.h"

#include <utility>

#include "components/ApplicationTitle.h"

namespace components {

TApplication* Application = nullptr;

TApplication::TApplication(Backend& backend)
    : TComponent(nullptr),
      backend_(backend),
      title_(TitleFromExecutable(backend.ExecutablePath())) {
  Application = this;
}

TApplication::~TApplication() {
  DestroyComponents();
  if (Application == this) Application = nullptr;
}

void TApplication::Run() {
  if (mainForm_ == nullptr) return;
  mainForm_->Show();
  if (!terminated_) backend_.RunLoop();
}

void TApplication::Terminate() {
  if (terminated_) return;
  terminated_ = true;
  backend_.QuitLoop();
}

void TApplication::HandleException(const std::exception& e) {
  // The message as the error holds it: what() would stop at a NUL byte in a pasted text.
  const auto* error = dynamic_cast<const runtime::Exception*>(&e);
  MessageBoxRequest box;
  SetMessage(box, WithFullStop(error != nullptr ? error->Message() : std::string(e.what())));
  box.caption = title_;
  box.icon = MessageIcon::Stop;
  if (deferringReports_ > 0) {
    Backend* backend = &backend_;
    backend_.Post([backend, box = std::move(box)] { backend->ShowMessageBox(box); });
    return;
  }
  backend_.ShowMessageBox(box);
}

std::string WithFullStop(const std::string& message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
  return message;
}

}  // namespace components
