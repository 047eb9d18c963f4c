// The integer texts the program accepts, read a second time by a deliberately plain reader that
// shares nothing with runtime::StrToInt: the fuzz targets hold the conversion against it.
//
// The accepted form: any number of leading spaces (the space character only); then either an
// optional sign and one or more decimal digits, or one of the prefixes $ x X 0x 0X (no sign before
// it) and one or more hexadecimal digits of either case. A decimal value lies in
// -2147483648..2147483647; a hexadecimal value fits in 32 bits and its bit pattern is read as
// signed; leading zeros never count against either bound. Every other text is rejected with
// "'<text>' is not a valid integer value", the whole text in the quotes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace fuzzcheck {

struct IntegerText {
  std::optional<std::int32_t> value;  // empty: rejected
  std::string message;                // the rejection's message
};

namespace detail {

inline int DigitIn(char c, int base) {
  int d = -1;
  if (c >= '0' && c <= '9') d = c - '0';
  if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
  if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
  return d;
}

// The value of a run of digits, or nothing when the run is empty or holds anything else. The
// value saturates far above every bound, so a long run cannot overflow.
inline std::optional<std::int64_t> Digits(const std::string& s, int base) {
  if (s.empty()) return std::nullopt;
  constexpr std::int64_t kSaturated = std::int64_t{1} << 40;
  std::int64_t v = 0;
  for (char c : s) {
    const int d = DigitIn(c, base);
    if (d < 0) return std::nullopt;
    v = v * base + d;
    if (v > kSaturated) v = kSaturated;
  }
  return v;
}

inline bool StartsWith(const std::string& s, const char* prefix) {
  return s.rfind(prefix, 0) == 0;
}

}  // namespace detail

inline IntegerText ReadIntegerText(const std::string& text) {
  using detail::Digits;
  using detail::StartsWith;
  std::string rest = text;
  while (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);

  // Every reading the form allows is tried; at most one of them can fit a given text.
  std::optional<std::int64_t> found;
  // Decimal, optionally signed.
  {
    std::string digits = rest;
    bool negative = false;
    if (StartsWith(digits, "+") || StartsWith(digits, "-")) {
      negative = digits.front() == '-';
      digits.erase(0, 1);
    }
    if (auto v = Digits(digits, 10)) {
      const std::int64_t signedValue = negative ? -*v : *v;
      if (signedValue >= -2147483648LL && signedValue <= 2147483647LL) found = signedValue;
    }
  }
  // Hexadecimal behind each of the prefixes.
  for (const char* prefix : {"$", "x", "X", "0x", "0X"}) {
    if (!StartsWith(rest, prefix)) continue;
    auto v = Digits(rest.substr(std::string(prefix).size()), 16);
    if (!v || *v > 0xFFFFFFFFLL) continue;
    found = *v >= 0x80000000LL ? *v - 0x100000000LL : *v;
  }

  IntegerText result;
  if (found) {
    result.value = static_cast<std::int32_t>(*found);
  } else {
    result.message = "'" + text + "' is not a valid integer value";
  }
  return result;
}

}  // namespace fuzzcheck
