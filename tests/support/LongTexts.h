// Long texts for the tests of a field's text, and their comparison.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace longtexts {

// Where two long texts first differ, with a little of each around it: a long text's own failure
// message would be megabytes.
inline testing::AssertionResult SameText(const std::string& actual, const std::string& expected) {
  if (actual == expected) return testing::AssertionSuccess();
  std::size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  const std::size_t from = at > 20 ? at - 20 : 0;
  return testing::AssertionFailure()
         << "the texts (" << actual.size() << " and " << expected.size()
         << " bytes) first differ at byte " << at << ": "
         << testing::PrintToString(actual.substr(from, 40)) << " where "
         << testing::PrintToString(expected.substr(from, 40)) << " was expected";
}

// The mixed text of the paste benchmarks, characters of one to four bytes: seven UTF-16 units a
// repeat, a pair among them.
inline std::string MixedText(int repeats) {
  std::string text;
  for (int i = 0; i < repeats; ++i) text += "9\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80 x";
  return text;
}

// Texts a program sets with bytes that are no UTF-8: one short, and one long with them at both
// ends (a field shows them as replacement characters).
inline std::vector<std::string> MalformedTexts() {
  std::string middle;
  for (int i = 0; i < 3000; ++i) middle += "9\xC3\xA9";
  return {std::string("1\x80") + "2", "\xFF" + middle + "\xE2\x82"};
}

}  // namespace longtexts
