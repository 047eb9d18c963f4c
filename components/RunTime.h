// The program's run-time: the floating-point state and the application object's lifetime.
#pragma once

#include <exception>
#include <memory>

#include "components/Backend.h"

namespace components {

class TApplication;

// The program's run-time: fixes the floating-point state, creates the application object, and
// finalises both in reverse order.
class RunTime {
 public:
  explicit RunTime(Backend& backend);
  ~RunTime();
  RunTime(const RunTime&) = delete;
  RunTime& operator=(const RunTime&) = delete;
  // The report of an error that left the program's entry: "Application Error".
  void ShowUnhandled(const std::exception& e);

 private:
  Backend& backend_;
  std::unique_ptr<TApplication> application_;
};

}  // namespace components
