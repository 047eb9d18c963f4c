// Makes the reference table of the orbit's offsets, data/orbit_offsets.tsv: the pixels of the x87
// path, which every build must reproduce (OffsetTableTest.cpp). It was run once on x86-64 Linux:
//   build-debug/bin/make_offset_table tests/runtime/data/orbit_offsets.tsv
// The rows are drawn from a fixed sequence, so another run on an x87 build writes the same file.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <set>

#include "OrbitOffsets.h"
#include "runtime/Arithmetic.h"
#include "runtime/ArithmeticPath.h"
#include "runtime/FloatingPoint.h"

#if !RUNTIME_X87_ARITHMETIC
#error "The reference table is the x87 path's pixels: it is made on x86 or x86-64."
#endif

namespace {

constexpr std::int32_t kLowestRadius = -260;
constexpr std::int32_t kHighestRadius = 260;

// The whole angles the rows are drawn from: the first two million degrees and windows of 200,000
// degrees further out, up to 10^14 (at 90 ticks a second some 35,000 years of running).
struct Window {
  double first;
  double count;
};
constexpr Window kWindows[] = {{45, 1999955}, {1e7, 2e5},  {1e8, 2e5},  {1e9, 2e5},  {4e9, 2e5},
                               {1e10, 2e5},   {1e11, 2e5}, {1e12, 2e5}, {1e13, 2e5}, {1e14, 2e5}};
// Whole multiples of 30 degrees drawn in each window, with even radii.
constexpr int kWholeRowsPerWindow = 20;
// Rows where the angle in radians rounded to double moves a pixel, sought among the first angles
// of each window (below 10^12 degrees there are none).
constexpr int kDoubleSensitiveRowsPerWindow = 30;
constexpr double kDoubleSensitiveSearch = 50000;

// splitmix64 from a fixed seed.
class Draw {
 public:
  std::uint64_t Below(std::uint64_t n) { return Next() % n; }
  std::int32_t Radius() {
    return kLowestRadius + static_cast<std::int32_t>(Below(kHighestRadius - kLowestRadius + 1));
  }

 private:
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
  std::uint64_t state_ = 0x6F72626974u;
};

struct Row {
  double angle;
  std::int32_t radius;
  bool operator<(const Row& o) const {
    return angle != o.angle ? angle < o.angle : radius < o.radius;
  }
};

bool IsWholeMultipleOf30(double angle) {
  return std::fmod(angle, 30.0) == 0.0;
}

std::int32_t Offset(runtime::Extended f, std::int32_t radius) {
  return runtime::Low32(runtime::Trunc(f * static_cast<runtime::Extended>(radius)));
}

// The first radius at which the angle in radians rounded to double, cosine and sine still the
// x87's, moves a pixel (none: 0): rows that tell arithmetic with 53-bit reals from the extended.
std::int32_t RadiusMovedByDoubleRadians(double angle) {
  const runtime::Extended extended = runtime::DegToRad(angle);
  const auto rounded = static_cast<runtime::Extended>(static_cast<double>(extended));
  const runtime::Extended cos = runtime::Cos(extended), sin = runtime::Sin(extended);
  const runtime::Extended roundedCos = runtime::Cos(rounded), roundedSin = runtime::Sin(rounded);
  for (std::int32_t radius = kLowestRadius; radius <= kHighestRadius; ++radius)
    if (Offset(cos, radius) != Offset(roundedCos, radius) ||
        Offset(sin, radius) != Offset(roundedSin, radius))
      return radius;
  return 0;
}

std::set<Row> DrawRows() {
  Draw draw;
  std::set<Row> rows;
  // The first two laps, one radius each.
  for (double angle = 45; angle < 45 + 2 * 360; ++angle) rows.insert({angle, draw.Radius()});
  // Later laps where the x87's last bits and glibc's cosl and sinl part (radius 2).
  for (const double angle : {2730.0, 3930.0, 7860.0}) rows.insert({angle, 2});
  for (const Window& window : kWindows) {
    const auto count = static_cast<std::uint64_t>(window.count);
    for (std::int32_t radius = kLowestRadius; radius <= kHighestRadius; ++radius)
      rows.insert({window.first + static_cast<double>(draw.Below(count)), radius});
    const double firstWhole = std::ceil(window.first / 30.0) * 30.0;
    for (int i = 0; i < kWholeRowsPerWindow; ++i) {
      const double angle = firstWhole + 30.0 * static_cast<double>(draw.Below(count / 30));
      rows.insert({angle, 2 * (draw.Radius() / 2)});
    }
    int sensitive = 0;
    for (double angle = window.first;
         angle < window.first + kDoubleSensitiveSearch && sensitive < kDoubleSensitiveRowsPerWindow;
         ++angle) {
      if (IsWholeMultipleOf30(angle)) continue;
      if (const std::int32_t radius = RadiusMovedByDoubleRadians(angle)) {
        rows.insert({angle, radius});
        ++sensitive;
      }
    }
  }
  return rows;
}

constexpr const char* kHeader =
    "# The orbit's offsets on the x87 path: the pixels every build reproduces\n"
    "# (tests/runtime/OffsetTableTest.cpp), made on x86-64 Linux by make_offset_table\n"
    "# (tests/runtime/MakeOffsetTable.cpp). angle: the orbit's Angle after a tick, in degrees;\n"
    "# radius: Radius; dx, dy: the red dot's offset from the centre, the low 32 bits of\n"
    "# trunc(radius x cos) and trunc(radius x sin) of the angle in radians; whole: 1 where the "
    "angle\n"
    "# is a whole multiple of 30 degrees, where radius x cos or sin can be a whole number: there\n"
    "# that number and the next one toward zero are both right.\n"
    "angle\tradius\tdx\tdy\twhole\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_offset_table OUTPUT.tsv\n");
    return 2;
  }
  runtime::FixFloatingPointState();
  std::FILE* out = std::fopen(argv[1], "wb");
  if (!out) {
    std::perror(argv[1]);
    return 1;
  }
  std::fputs(kHeader, out);
  for (const Row& row : DrawRows()) {
    const offsettable::Offsets offsets = offsettable::OrbitOffsets(row.angle, row.radius);
    std::fprintf(out, "%.0f\t%d\t%d\t%d\t%d\n", row.angle, static_cast<int>(row.radius),
                 static_cast<int>(offsets.dx), static_cast<int>(offsets.dy),
                 IsWholeMultipleOf30(row.angle) ? 1 : 0);
  }
  return std::fclose(out) == 0 ? 0 : 1;
}
