// The run-time library's exceptions: one base with the message the error report shows.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace runtime {

// Base of every error the layer and the program raise; carries the message the error report shows.
class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const std::string& Message() const { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }
  // The class name the unhandled-error report names.
  virtual const char* ClassName() const { return "Exception"; }

 private:
  std::string message_;
};

// A text that is no number of the type asked for.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const override { return "EConvertError"; }
};

class EOutOfResources : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const override { return "EOutOfResources"; }
};

// A window description that cannot be read: malformed text, unknown class, property or handler.
class EReadError : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const override { return "EReadError"; }
};

}  // namespace runtime
