#include "runtime/Strings.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/Exceptions.h"

namespace runtime {
namespace {

bool IsDecimalDigit(char c) {
  return c >= '0' && c <= '9';
}

// The value of a hexadecimal digit of either case, or -1.
int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The message quotes the whole text, which may be megabytes long: built with one copy of it.
[[noreturn]] void RaiseNotAnInteger(const std::string& text) {
  static constexpr std::string_view kAfter = "' is not a valid integer value";
  std::string message;
  message.reserve(text.size() + 1 + kAfter.size());
  message += '\'';
  message += text;
  message += kAfter;
  throw EConvertError(std::move(message));
}

// Both readers skip leading zeros before counting digits, so any run of them is accepted, and
// what remains (at most 8 hex or 10 decimal digits) cannot overflow the accumulator.
bool ParseHex(const std::string& text, std::size_t pos, std::int32_t& out) {
  if (pos >= text.size()) return false;
  for (std::size_t i = pos; i < text.size(); ++i) {
    if (HexDigitValue(text[i]) < 0) return false;
  }
  while (pos < text.size() && text[pos] == '0') ++pos;
  if (text.size() - pos > 8) return false;
  std::uint32_t bits = 0;
  for (; pos < text.size(); ++pos)
    bits = bits * 16 + static_cast<std::uint32_t>(HexDigitValue(text[pos]));
  out = static_cast<std::int32_t>(bits);  // the bit pattern read as signed
  return true;
}

bool ParseDecimal(const std::string& text, std::size_t pos, std::int32_t& out) {
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  if (pos >= text.size()) return false;
  for (std::size_t i = pos; i < text.size(); ++i) {
    if (!IsDecimalDigit(text[i])) return false;
  }
  while (pos < text.size() && text[pos] == '0') ++pos;
  if (text.size() - pos > 10) return false;
  std::int64_t magnitude = 0;
  for (; pos < text.size(); ++pos) magnitude = magnitude * 10 + (text[pos] - '0');
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value < INT32_MIN || value > INT32_MAX) return false;
  out = static_cast<std::int32_t>(value);
  return true;
}

}  // namespace

std::int32_t StrToInt(const std::string& text) {
  std::size_t pos = 0;
  while (pos < text.size() && text[pos] == ' ') ++pos;

  std::int32_t value = 0;
  bool ok = false;
  const char first = pos < text.size() ? text[pos] : '\0';
  const char second = pos + 1 < text.size() ? text[pos + 1] : '\0';
  if (first == '$' || first == 'x' || first == 'X') {
    ok = ParseHex(text, pos + 1, value);
  } else if (first == '0' && (second == 'x' || second == 'X')) {
    // "0x" with nothing after it is a prefix alone; read as decimal it would be "0" followed by
    // a stray letter, so it is rejected either way.
    ok = ParseHex(text, pos + 2, value);
  } else {
    ok = ParseDecimal(text, pos, value);
  }
  if (!ok) RaiseNotAnInteger(text);
  return value;
}

std::string IntToStr(std::int64_t value) {
  return std::to_string(value);
}

std::string ExtractFileName(const std::string& path) {
#ifdef _WIN32
  const char* const kFolderEnds = "/\\:";
#else
  const char* const kFolderEnds = "/";
#endif
  return path.substr(path.find_last_of(kFolderEnds) + 1);
}

}  // namespace runtime
