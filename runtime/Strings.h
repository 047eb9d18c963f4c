// The run-time library's text rules: text to integer, integer to text, the file name of a path.
#pragma once

#include <cstdint>
#include <string>

namespace runtime {

// Text to a 32-bit signed integer: leading spaces, then an optional sign and decimal digits, or one
// of the prefixes "$", "x", "X", "0x", "0X" and hexadecimal digits. Anything else raises
// EConvertError "'<text>' is not a valid integer value".
std::int32_t StrToInt(const std::string& text);

// Plain decimal digits, "-" before a negative value.
std::string IntToStr(std::int64_t value);

// The file name of a path, without its folder. A folder ends at "/"; on Windows also at "\\" and
// at the colon of a drive ("C:DEMO.EXE").
std::string ExtractFileName(const std::string& path);

}  // namespace runtime
