// Exceptions and the text/number conversions of the run-time library.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <utility>

namespace components {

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

// Text to a 32-bit signed integer: leading spaces, then an optional sign and decimal digits, or one
// of the prefixes "$", "x", "X", "0x", "0X" and hexadecimal digits. Anything else raises
// EConvertError "'<text>' is not a valid integer value".
std::int32_t StrToInt(const std::string& text);

// Plain decimal digits, "-" before a negative value.
std::string IntToStr(std::int64_t value);

// The file name of a path, without its folder. A folder ends at "/"; on Windows also at "\\" and
// at the colon of a drive ("C:DEMO.EXE").
std::string ExtractFileName(const std::string& path);

}  // namespace components
