// StrToInt on any bytes: the same value as the plain reader of IntegerText.h, or the same
// rejection with the same message; and every accepted value prints back to a text that reads
// as the same value.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "IntegerText.h"
#include "runtime/Exceptions.h"
#include "runtime/Strings.h"

namespace {

[[noreturn]] void Finding(const std::string& what, const std::string& text) {
  std::fprintf(stderr, "StrToInt: %s for the text of %zu bytes '%s'\n", what.c_str(), text.size(),
               text.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const fuzzcheck::IntegerText expected = fuzzcheck::ReadIntegerText(text);

  std::int32_t value = 0;
  try {
    value = runtime::StrToInt(text);
  } catch (const runtime::EConvertError& e) {
    if (expected.value)
      Finding("rejected, expected " + std::to_string(*expected.value) + " (" + e.Message() + ")",
              text);
    if (e.Message() != expected.message) Finding("wrong message '" + e.Message() + "'", text);
    if (std::string(e.ClassName()) != "EConvertError") Finding("wrong class name", text);
    return 0;
  } catch (const std::exception& e) {
    Finding(std::string("unexpected exception ") + e.what(), text);
  }
  if (!expected.value)
    Finding("accepted as " + std::to_string(value) + ", expected rejection", text);
  if (value != *expected.value)
    Finding("read " + std::to_string(value) + ", expected " + std::to_string(*expected.value),
            text);

  // Printing the value and reading it back gives the value again, with no leading zeros or
  // blanks in the printed text.
  const std::string printed = runtime::IntToStr(value);
  const std::size_t firstDigit = value < 0 ? 1 : 0;
  bool plain = printed.size() > firstDigit && (value >= 0 || printed[0] == '-');
  for (std::size_t i = firstDigit; plain && i < printed.size(); ++i)
    plain = printed[i] >= '0' && printed[i] <= '9' &&
            !(i == firstDigit && printed[i] == '0' && printed.size() > firstDigit + 1);
  if (!plain) Finding("IntToStr printed '" + printed + "'", text);
  const fuzzcheck::IntegerText reread = fuzzcheck::ReadIntegerText(printed);
  if (!reread.value || *reread.value != value)
    Finding("IntToStr printed '" + printed + "', which does not read back", text);
  return 0;
}
