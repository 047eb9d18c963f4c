// The application object: owns the forms, runs the message loop, dispatches every report of
// the backend and shows the default error report.
#pragma once

#include <exception>
#include <string>
#include <type_traits>
#include <utility>

#include "components/Form.h"
#include "runtime/Exceptions.h"
#include "runtime/Strings.h"

namespace components {

// The application object: owns the forms, runs the message loop, reports errors.
class TApplication : public TComponent {
 public:
  explicit TApplication(Backend& backend);
  ~TApplication() override;
  const char* ClassName() const override { return "TApplication"; }

  // The backend every component the application owns reaches through its owners.
  Backend* HostBackend() const override { return &backend_; }
  void Initialize() {}

  // Allocates a form of class T, stores it in reference before its construction begins, then
  // constructs it. The first form created is the main window. If construction fails the
  // reference is cleared and the error leaves this call.
  template <class T>
  void CreateForm(T*& reference) {
    T* form = new T(this);
    reference = form;
    try {
      form->Construct();
    } catch (...) {
      reference = nullptr;
      delete form;
      throw;
    }
    if (mainForm_ == nullptr) mainForm_ = form;
  }

  TForm* MainForm() const { return mainForm_; }
  // Shows the main window as the launcher asked and runs the message loop until it closes.
  void Run();
  void Terminate();
  bool Terminated() const { return terminated_; }

  const std::string& Title() const { return title_; }

  // The one dispatch point: runs a handler call from the backend; an error that leaves it goes to
  // the default error report and the call returns normally (with fallback for a result).
  template <class Fn, class R = std::invoke_result_t<Fn>>
  R Dispatch(Fn&& fn, R fallback = R()) {
    try {
      return fn();
    } catch (const std::exception& e) {
      HandleException(e);
    } catch (...) {
      HandleException(runtime::Exception("Unknown error"));
    }
    return fallback;
  }
  template <class Fn>
  requires std::is_void_v<std::invoke_result_t<Fn>>
  void Dispatch(Fn&& fn) {
    try {
      fn();
    } catch (const std::exception& e) {
      HandleException(e);
    } catch (...) {
      HandleException(runtime::Exception("Unknown error"));
    }
  }

  // Dispatch for a call during which no modal box may open (a repaint, a tick): an error report
  // it raises is posted to the loop and opens once the call has returned there.
  template <class Fn>
  void DispatchDeferringReports(Fn&& fn) {
    BeginDeferringReports();
    Dispatch(std::forward<Fn>(fn));
    EndDeferringReports();
  }
  // Between these two every error report is posted as DispatchDeferringReports posts it (they
  // nest).
  void BeginDeferringReports() { ++deferringReports_; }
  void EndDeferringReports() { --deferringReports_; }

  // The default error report: the message with the full-stop rule, under the title, one OK
  // button, the stop icon.
  void HandleException(const std::exception& e);

 private:
  Backend& backend_;
  int deferringReports_ = 0;
  TForm* mainForm_ = nullptr;
  std::string title_;
  bool terminated_ = false;
};

extern TApplication* Application;

// A full stop is appended when the last character sorts after the full stop.
std::string WithFullStop(const std::string& message);

}  // namespace components
