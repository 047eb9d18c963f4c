// The table from a container peer to its native container: found while the peer's entry lives.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "backends/kit/Containers.h"

namespace {

struct Peer {
  int id = 0;
};
using Table = kit::Containers<std::string, Peer>;

TEST(Containers, APeerIsFoundWhileItsEntryLivesAndOnlyThen) {
  Table table;
  const Peer form{1}, panel{2}, label{3};
  auto formEntry = table.Add(form, "form's client");
  {
    auto panelEntry = table.Add(panel, "panel");
    EXPECT_EQ(table.Find(form), "form's client");
    EXPECT_EQ(table.Find(panel), "panel");
    // A control that is no container is not in the table.
    EXPECT_EQ(table.Find(label, "parking"), "parking");
  }
  // The panel's peer went, and its entry with it; the form's stays.
  EXPECT_EQ(table.Find(panel, "parking"), "parking");
  EXPECT_EQ(table.Find(form), "form's client");
  // A moved entry is the same place: the moved-from one takes nothing with it.
  Table::Entry moved = std::move(formEntry);
  formEntry = Table::Entry();
  EXPECT_EQ(table.Find(form), "form's client");
  moved = Table::Entry();
  EXPECT_EQ(table.Find(form, "gone"), "gone");
  // A later peer at the same address registers anew.
  auto again = table.Add(form, "a new form");
  EXPECT_EQ(table.Find(form), "a new form");
}

}  // namespace
