// The words a box adds to a shortened message.
#include <gtest/gtest.h>

#include "backends/kit/MessageLines.h"

namespace {

TEST(MessageLines, TheLeftOutLineCountsTheCharactersAndNamesWhatTheBoxOffers) {
  EXPECT_EQ(kit::LeftOutLine(1048100), "(1048100 characters left out here.)");
  EXPECT_EQ(kit::LeftOutLine(7, kit::kCopiesWholeMessage),
            "(7 characters left out here; Ctrl+C copies the whole message.)");
}

}  // namespace
