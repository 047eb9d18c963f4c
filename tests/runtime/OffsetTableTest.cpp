// Every build draws the x87 path's orbit: the offsets of the reference table
// (data/orbit_offsets.tsv, made by MakeOffsetTable.cpp on x86-64) come out of this build's orbit
// exactly, except where radius x cos or sin is a whole number and the last bit decides between that
// number and the next one toward zero.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iomanip>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>
#include <vector>

#include "OrbitOffsets.h"

namespace offsettable {
// The table's lines, embedded at build time (EmbedLines.cmake).
extern const char* const kLines[];
extern const std::size_t kLineCount;
}  // namespace offsettable

namespace {

struct TableRow {
  std::size_t line;
  double angle;
  std::int32_t radius, dx, dy;
  bool whole;
};

template <typename T>
bool ReadField(std::string_view& text, T& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{}) return false;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  if (!text.empty() && text.front() == '\t') text.remove_prefix(1);
  return true;
}

// The rows after the comment lines and the column names; a line of another shape fails the test.
std::vector<TableRow> ReadTable() {
  std::vector<TableRow> rows;
  bool columns = false;
  for (std::size_t i = 0; i < offsettable::kLineCount; ++i) {
    const std::string_view line = offsettable::kLines[i];
    if (line.starts_with('#')) continue;
    if (!columns) {
      EXPECT_EQ(line, "angle\tradius\tdx\tdy\twhole");
      columns = true;
      continue;
    }
    std::string_view rest = line;
    std::int64_t angle = 0;
    int whole = 0;
    TableRow row{i + 1, 0.0, 0, 0, 0, false};
    if (!ReadField(rest, angle) || !ReadField(rest, row.radius) || !ReadField(rest, row.dx) ||
        !ReadField(rest, row.dy) || !ReadField(rest, whole) || !rest.empty() || whole < 0 ||
        whole > 1) {
      ADD_FAILURE() << "line " << i + 1 << " is no row: " << line;
      continue;
    }
    row.angle = static_cast<double>(angle);
    row.whole = whole == 1;
    rows.push_back(row);
  }
  return rows;
}

// radius x cos (or sin) of a whole multiple of 30 degrees when that is a whole number.
std::optional<std::int32_t> WholeProduct(double angle, std::int32_t radius, bool sine) {
  if (std::fmod(angle, 30.0) != 0.0) return std::nullopt;
  // Twice the cosine of 0, 30, ..., 330 degrees, where it is a whole number.
  const std::optional<std::int32_t> twiceCos[12] = {2, {}, 1, 0, -1, {}, -2, {}, -1, 0, 1, {}};
  const auto k = static_cast<int>(std::fmod(angle, 360.0) / 30.0);
  const std::optional<std::int32_t> twice = twiceCos[sine ? (k + 9) % 12 : k];
  if (!twice || (radius * *twice) % 2 != 0) return std::nullopt;
  return radius * *twice / 2;
}

// The offsets that are right for a row: the table's, or at a whole product W other than 0 both
// W and the next integer toward zero.
bool Allowed(const TableRow& row, bool sine, std::int32_t offset) {
  const std::int32_t reference = sine ? row.dy : row.dx;
  const std::optional<std::int32_t> whole = WholeProduct(row.angle, row.radius, sine);
  if (!whole || *whole == 0) return offset == reference;
  const std::int32_t towardZero = *whole > 0 ? *whole - 1 : *whole + 1;
  return offset == *whole || offset == towardZero;
}

TEST(OffsetTable, ThisBuildDrawsTheX87Offsets) {
  const std::vector<TableRow> rows = ReadTable();
  ASSERT_FALSE(rows.empty());
  std::size_t wrong = 0;
  std::ostringstream first;
  for (const TableRow& row : rows) {
    const offsettable::Offsets got = offsettable::OrbitOffsets(row.angle, row.radius);
    ASSERT_EQ(got.angle, row.angle) << "line " << row.line;
    // The marks themselves, and the table's own values among the right ones.
    EXPECT_EQ(row.whole, std::fmod(row.angle, 30.0) == 0.0) << "line " << row.line;
    EXPECT_TRUE(Allowed(row, false, row.dx) && Allowed(row, true, row.dy)) << "line " << row.line;
    if (Allowed(row, false, got.dx) && Allowed(row, true, got.dy)) continue;
    if (++wrong <= 20)
      first << "\n  line " << row.line << ": angle " << std::fixed << std::setprecision(0)
            << row.angle << " radius " << row.radius << " gives (" << got.dx << ", " << got.dy
            << "), the table (" << row.dx << ", " << row.dy << ")";
  }
  EXPECT_EQ(wrong, 0u) << "of " << rows.size() << " rows; the first:" << first.str();
}

// The table reaches what it stands for: every radius from -260 to 260, angles beyond 10^14
// degrees, and rows where the last bit decides.
TEST(OffsetTable, CoversEveryRadiusTheFarAnglesAndWholeProducts) {
  const std::vector<TableRow> rows = ReadTable();
  std::set<std::int32_t> radii;
  double largest = 0.0;
  std::size_t wholeProducts = 0;
  for (const TableRow& row : rows) {
    radii.insert(row.radius);
    largest = std::max(largest, row.angle);
    const std::optional<std::int32_t> x = WholeProduct(row.angle, row.radius, false);
    const std::optional<std::int32_t> y = WholeProduct(row.angle, row.radius, true);
    if ((x && *x != 0) || (y && *y != 0)) ++wholeProducts;
  }
  for (std::int32_t radius = -260; radius <= 260; ++radius)
    EXPECT_TRUE(radii.count(radius)) << "no row of radius " << radius;
  EXPECT_GE(largest, 1e14);
  EXPECT_GT(wholeProducts, 0u);
}

}  // namespace
