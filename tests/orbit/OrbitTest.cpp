#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "orbit/Orbit.h"
#include "runtime/ArithmeticPath.h"
#include "runtime/Exceptions.h"
#include "runtime/Strings.h"

namespace {

using orbit::Color;
using orbit::OrbitState;

constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// A system colour (top bit set), as the window's background is.
constexpr Color kButtonFace = 0xFF00000F;

// The window description's sizes.
constexpr std::int32_t kWidth = 700;
constexpr std::int32_t kHeight = 559;
constexpr std::int32_t kPanelHeight = 73;

// One call on the surface; kRaise marks the moment the tick invokes the window's paint handler.
struct Call {
  enum Kind { kPen, kBrush, kEllipse, kRaise } kind;
  Color color = 0;
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const Call&) const = default;
};

Call Pen(Color c) {
  return {Call::kPen, c};
}
Call Brush(Color c) {
  return {Call::kBrush, c};
}
Call Ellipse(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
  return {Call::kEllipse, 0, l, t, r, b};
}
Call Raise() {
  return {Call::kRaise};
}

void PrintTo(const Call& c, std::ostream* os) {
  switch (c.kind) {
    case Call::kPen:
      *os << "Pen(0x" << std::hex << c.color << std::dec << ")";
      break;
    case Call::kBrush:
      *os << "Brush(0x" << std::hex << c.color << std::dec << ")";
      break;
    case Call::kEllipse:
      *os << "Ellipse(" << c.left << ", " << c.top << ", " << c.right << ", " << c.bottom << ")";
      break;
    case Call::kRaise:
      *os << "Raise";
      break;
  }
}

class RecordingSurface : public orbit::Surface {
 public:
  void SetPenColor(Color color) override { calls.push_back(Pen(color)); }
  void SetBrushColor(Color color) override { calls.push_back(Brush(color)); }
  void Ellipse(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) override {
    calls.push_back(::Ellipse(l, t, r, b));
    if (++ellipses == failOnEllipse) throw runtime::EOutOfResources("surface failed");
  }

  // The rectangle of the last ellipse drawn.
  const Call& LastEllipse() const { return calls.back(); }

  std::vector<Call> calls;
  int ellipses = 0;
  int failOnEllipse = 0;  // 0: never
};

void ExpectState(const OrbitState& actual, const OrbitState& expected) {
  EXPECT_EQ(actual.DrawColor, expected.DrawColor);
  EXPECT_EQ(actual.Angle, expected.Angle);
  EXPECT_EQ(actual.AngleStep, expected.AngleStep);
  EXPECT_EQ(actual.CenterX, expected.CenterX);
  EXPECT_EQ(actual.CenterY, expected.CenterY);
  EXPECT_EQ(actual.HalfSide, expected.HalfSide);
  EXPECT_EQ(actual.Radius, expected.Radius);
  EXPECT_EQ(actual.DotX, expected.DotX);
  EXPECT_EQ(actual.DotY, expected.DotY);
  EXPECT_EQ(actual.DotRadius, expected.DotRadius);
  EXPECT_EQ(actual.MaxRadius, expected.MaxRadius);
}

// ---- Creation step ----

struct CreateCase {
  const char* name;
  std::int32_t width, height, panelHeight;
  std::string radiusText;
  OrbitState expected;
};

OrbitState Created(std::int32_t cx, std::int32_t cy, std::int32_t maxRadius, std::int32_t radius,
                   std::int32_t halfSide) {
  OrbitState s;
  s.Angle = 45.0;
  s.AngleStep = 1.0;
  s.CenterX = cx;
  s.CenterY = cy;
  s.MaxRadius = maxRadius;
  s.Radius = radius;
  s.HalfSide = halfSide;
  s.DotRadius = 4;
  return s;  // DrawColor, DotX and DotY stay 0 until the first tick.
}

void PrintTo(const CreateCase& c, std::ostream* os) {
  *os << c.name;
}

class OrbitCreate : public testing::TestWithParam<CreateCase> {};

TEST_P(OrbitCreate, SetsState) {
  const CreateCase& c = GetParam();
  OrbitState state;
  orbit::CreateStep(state, c.width, c.height, c.panelHeight, c.radiusText);
  ExpectState(state, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, OrbitCreate,
    testing::Values(CreateCase{"WindowDescription", kWidth, kHeight, kPanelHeight, "100",
                               Created(350, 243, 243, 100, 70)},
                    CreateCase{"OddWidth", 701, kHeight, kPanelHeight, "100",
                               Created(350, 243, 243, 100, 70)},
                    CreateCase{"OddHeightAbovePanel", kWidth, 558, kPanelHeight, "100",
                               Created(350, 242, 242, 100, 70)},
                    CreateCase{"NarrowWindowLimitsMaxRadius", 300, kHeight, kPanelHeight, "100",
                               Created(150, 243, 150, 100, 70)},
                    CreateCase{"HexRadiusText", kWidth, kHeight, kPanelHeight, "  $FF",
                               Created(350, 243, 243, 255, 180)},
                    CreateCase{"NegativeRadius", kWidth, kHeight, kPanelHeight, "-100",
                               Created(350, 243, 243, -100, -70)},
                    // Height minus panel wraps around: INT32_MIN - 1 is INT32_MAX.
                    CreateCase{"HugeSizesWrap", kInt32Max, kInt32Min, 1, "2147483647",
                               Created(1073741823, 1073741823, 1073741823, kInt32Max, 1518500249)},
                    // INT32_MAX - INT32_MIN wraps to -1, which halves toward zero to 0.
                    CreateCase{"NegativeSizes", kInt32Min, kInt32Max, kInt32Min, "-2147483648",
                               Created(-1073741824, 0, -1073741824, kInt32Min, -1518500249)}),
    [](const testing::TestParamInfo<CreateCase>& info) { return std::string(info.param.name); });

TEST(OrbitCreateFailure, TextThatIsNoIntegerStopsBeforeRadius) {
  for (const std::string text : {"abc", "100 ", "2147483648", ""}) {
    OrbitState state;
    try {
      orbit::CreateStep(state, kWidth, kHeight, kPanelHeight, text);
      ADD_FAILURE() << "\"" << text << "\" was accepted";
    } catch (const runtime::EConvertError& e) {
      EXPECT_STREQ(e.ClassName(), "EConvertError");
      EXPECT_EQ(e.Message(), "'" + text + "' is not a valid integer value");
    }
    OrbitState expected = Created(350, 243, 243, 0, 0);
    expected.DotRadius = 0;
    ExpectState(state, expected);
  }
}

// ---- Half-side rule ----

TEST(OrbitHalfSide, TruncatesCos45TimesRadius) {
  struct Row {
    std::int32_t radius, halfSide;
  } const rows[] = {
      {0, 0},
      {1, 0},
      {2, 1},
      {3, 2},
      {10, 7},
      {50, 35},
      {99, 70},
      {100, 70},
      {171, 120},
      {243, 171},
      {-1, 0},
      {-5, -3},
      {-100, -70},
      {kInt32Max, 1518500249},
      {kInt32Min, -1518500249},
      // The exact product is 131836322.9999999962: only an extended cosine and product keep it
      // below the integer (double arithmetic gives 131836323).
      {186444716, 131836322},
      {-186444716, -131836322},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(orbit::HalfSideFor(row.radius), row.halfSide) << "radius " << row.radius;
  }
}

// ---- Paint ----

TEST(OrbitPaint, DrawsOneDotInDrawColor) {
  struct Row {
    const char* name;
    Color color;
    std::int32_t dotX, dotY, dotRadius;
    Call ellipse;
  } const rows[] = {
      {"Origin", orbit::kBlack, 0, 0, 4, Ellipse(-4, -4, 4, 4)},
      {"Centre", orbit::kRed, 350, 243, 4, Ellipse(346, 239, 354, 247)},
      {"SystemColour", kButtonFace, 419, 313, 4, Ellipse(415, 309, 423, 317)},
      // The rectangle's sides wrap around instead of overflowing.
      {"EdgesWrap", orbit::kRed, kInt32Max, kInt32Min, 4,
       Ellipse(2147483643, 2147483644, -2147483645, -2147483644)},
      {"EdgesWrapOtherWay", orbit::kRed, kInt32Min, kInt32Max, 4,
       Ellipse(2147483644, 2147483643, -2147483644, -2147483645)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    OrbitState state;
    state.DrawColor = row.color;
    state.DotX = row.dotX;
    state.DotY = row.dotY;
    state.DotRadius = row.dotRadius;
    RecordingSurface surface;
    orbit::Paint(state, surface);
    EXPECT_EQ(surface.calls, (std::vector<Call>{Pen(row.color), Brush(row.color), row.ellipse}));
  }
}

// ---- Tick ----

class OrbitTick : public testing::Test {
 protected:
  void Create(const std::string& radiusText = "100", std::int32_t width = kWidth,
              std::int32_t height = kHeight, std::int32_t panelHeight = kPanelHeight) {
    orbit::CreateStep(state_, width, height, panelHeight, radiusText);
  }

  // A tick whose paint handler is bound, as the window binds it, to the paint.
  void TickOnce(Color background = kButtonFace) {
    orbit::Tick(state_, background, surface_, [this] {
      surface_.calls.push_back(Raise());
      orbit::Paint(state_, surface_);
    });
  }

  void Ticks(int n) {
    for (int i = 0; i < n; ++i) TickOnce();
  }

  OrbitState state_;
  RecordingSurface surface_;
};

TEST_F(OrbitTick, FirstTwoTicksDrawEraseCentreAndRedDot) {
  Create();
  TickOnce();
  EXPECT_EQ(surface_.calls, (std::vector<Call>{
                                Pen(kButtonFace),
                                Brush(kButtonFace),
                                Ellipse(-4, -4, 4, 4),
                                Raise(),
                                Pen(orbit::kBlack),
                                Brush(orbit::kBlack),
                                Ellipse(346, 239, 354, 247),
                                Pen(orbit::kRed),
                                Brush(orbit::kRed),
                                Ellipse(415, 309, 423, 317),
                            }));
  EXPECT_EQ(state_.Angle, 46.0);
  EXPECT_EQ(state_.DotX, 350 + 69);
  EXPECT_EQ(state_.DotY, 243 + 70);  // 71.93 truncates to 71, clamped to the half side
  EXPECT_EQ(state_.DrawColor, orbit::kRed);

  surface_.calls.clear();
  TickOnce();
  EXPECT_EQ(surface_.calls, (std::vector<Call>{
                                Pen(kButtonFace),
                                Brush(kButtonFace),
                                Ellipse(415, 309, 423, 317),
                                Raise(),
                                Pen(orbit::kBlack),
                                Brush(orbit::kBlack),
                                Ellipse(346, 239, 354, 247),
                                Pen(orbit::kRed),
                                Brush(orbit::kRed),
                                Ellipse(414, 309, 422, 317),
                            }));
  EXPECT_EQ(state_.Angle, 47.0);
  EXPECT_EQ(state_.DotX, 350 + 68);
  EXPECT_EQ(state_.DotY, 243 + 70);
}

// The centre dot comes only from the bound paint handler, which sees the centre in black before
// the angle moves; erase and red dot are drawn by the tick itself.
TEST_F(OrbitTick, CentreDotGoesThroughPaintHandler) {
  Create();
  surface_.calls.clear();
  int raised = 0;
  orbit::Tick(state_, kButtonFace, surface_, [&] {
    ++raised;
    EXPECT_EQ(state_.DrawColor, orbit::kBlack);
    EXPECT_EQ(state_.DotX, 350);
    EXPECT_EQ(state_.DotY, 243);
    EXPECT_EQ(state_.Angle, 45.0);
    EXPECT_EQ(surface_.calls.size(), 3u);  // the erase is already drawn
  });
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(surface_.calls, (std::vector<Call>{
                                Pen(kButtonFace),
                                Brush(kButtonFace),
                                Ellipse(-4, -4, 4, 4),
                                Pen(orbit::kRed),
                                Brush(orbit::kRed),
                                Ellipse(415, 309, 423, 317),
                            }));
}

TEST_F(OrbitTick, EraseUsesBackgroundOfThatTick) {
  constexpr Color kFirst = 0x00C0C0C0;
  constexpr Color kSecond = 0x00123456;
  Create();
  TickOnce(kFirst);
  surface_.calls.clear();
  TickOnce(kSecond);
  ASSERT_GE(surface_.calls.size(), 3u);
  EXPECT_EQ(surface_.calls[0], Pen(kSecond));
  EXPECT_EQ(surface_.calls[1], Brush(kSecond));
  EXPECT_EQ(surface_.calls[2], Ellipse(415, 309, 423, 317));
}

struct AngleCase {
  const char* name;
  double angle;
  std::int32_t dx, dy;  // red dot's offset from the centre, radius 100
};

void PrintTo(const AngleCase& c, std::ostream* os) {
  *os << c.name;
}

class OrbitAngle : public OrbitTick, public testing::WithParamInterface<AngleCase> {};

// Reaches the angle tick by tick from the start, as the running program does.
TEST_P(OrbitAngle, RedDotOffsetFromCentre) {
  const AngleCase& c = GetParam();
  Create();
  Ticks(static_cast<int>(c.angle - 45.0));
  EXPECT_EQ(state_.Angle, c.angle);
  EXPECT_EQ(state_.DotX - state_.CenterX, c.dx);
  EXPECT_EQ(state_.DotY - state_.CenterY, c.dy);
  EXPECT_EQ(surface_.LastEllipse(), Ellipse(346 + c.dx, 239 + c.dy, 354 + c.dx, 247 + c.dy));
}

INSTANTIATE_TEST_SUITE_P(
    Lap, OrbitAngle,
    testing::Values(AngleCase{"Deg46", 46, 69, 70}, AngleCase{"Deg90", 90, 0, 70},
                    AngleCase{"Deg134", 134, -69, 70}, AngleCase{"Deg135", 135, -70, 70},
                    AngleCase{"Deg180", 180, -70, 0}, AngleCase{"Deg225", 225, -70, -70},
                    AngleCase{"Deg270", 270, 0, -70}, AngleCase{"Deg315", 315, 70, -70},
                    AngleCase{"Deg360", 360, 70, 0}, AngleCase{"Deg361", 361, 70, 1},
                    AngleCase{"Deg405", 405, 70, 70}),
    [](const testing::TestParamInfo<AngleCase>& info) { return std::string(info.param.name); });

struct PinnedCase {
  const char* name;
  std::string radiusText;
  std::int32_t halfSide;
  std::int32_t dx, dy;  // where the red dot stays, relative to the centre
};

void PrintTo(const PinnedCase& c, std::ostream* os) {
  *os << c.name;
}

class OrbitPinned : public OrbitTick, public testing::WithParamInterface<PinnedCase> {};

// A half side of 0 keeps the dot on the centre; a negative one pins it at centre - half side.
TEST_P(OrbitPinned, RedDotStaysPutForAWholeLap) {
  const PinnedCase& c = GetParam();
  Create(c.radiusText);
  ASSERT_EQ(state_.HalfSide, c.halfSide);
  for (int tick = 1; tick <= 360; ++tick) {
    TickOnce();
    ASSERT_EQ(state_.DotX, 350 + c.dx) << "tick " << tick;
    ASSERT_EQ(state_.DotY, 243 + c.dy) << "tick " << tick;
    ASSERT_EQ(surface_.LastEllipse(), Ellipse(346 + c.dx, 239 + c.dy, 354 + c.dx, 247 + c.dy))
        << "tick " << tick;
  }
}

// -2147483648 passes 180 and 270 degrees, where the product is +2^31 and only the low 32 bits
// bring it back; the sanitizer build checks that no sum overflows on the way.
INSTANTIATE_TEST_SUITE_P(
    Radius, OrbitPinned,
    testing::Values(PinnedCase{"Zero", "0", 0, 0, 0}, PinnedCase{"One", "1", 0, 0, 0},
                    PinnedCase{"MinusOne", "-1", 0, 0, 0},
                    PinnedCase{"MinusHundred", "-100", -70, 70, 70},
                    PinnedCase{"Int32Min", "-2147483648", -1518500249, 1518500249, 1518500249}),
    [](const testing::TestParamInfo<PinnedCase>& info) { return std::string(info.param.name); });

// With huge radii and centres the sums wrap around; the clamp then compares wrapped bounds. The
// first red dot is worked out by hand; the further lap is there for the sanitizer build.
TEST_F(OrbitTick, ExtremeRadiusAndCentresWrap) {
  struct Row {
    const char* name;
    std::int32_t width, height, panelHeight;
    const char* radiusText;
    int ticks;
    std::int32_t dotX, dotY;
  } const rows[] = {
      // 360 degrees: 350 + 2147483647 wraps negative and is clamped to 350 - 1518500249.
      {"MaxRadiusAt360", kWidth, kHeight, kPanelHeight, "2147483647", 315, -1518499899, 243},
      // Centres 1073741823; right bound wraps to -1702725224, left bound is -444758426. At 46
      // degrees x wraps to -1729457983 and y to -1676455016; both end on the left/top bound.
      {"HugeCentresAt46", kInt32Max, kInt32Min, 1, "2147483647", 1, -444758426, -444758426},
      // Centre (-1073741824, 0), half side -1518500249. Centre + half side wraps to 1702725223,
      // above centre - half side (444758425), so x is clamped as if the half side were positive:
      // x wraps to 1729457981 and ends on 1702725223. In y nothing wraps and the dot is pinned.
      {"NegativeCentresAt46", kInt32Min, kInt32Max, kInt32Min, "-2147483648", 1, 1702725223,
       1518500249},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    state_ = OrbitState{};
    Create(row.radiusText, row.width, row.height, row.panelHeight);
    Ticks(row.ticks);
    EXPECT_EQ(state_.DotX, row.dotX);
    EXPECT_EQ(state_.DotY, row.dotY);
    Ticks(360);
    EXPECT_EQ(state_.Angle, 45.0 + row.ticks + 360);
  }
}

// The sum is rounded once to extended and then to double. Here the exact sum 1 + 2^-53 + 2^-105
// becomes 1 + 2^-53 in x87 extended, a tie that rounds to 1.0; a plain double sum would give the
// next double above 1. A long double of 106 bits or more (binary128 on the portable path) holds
// the exact sum of any two doubles, so there the stored sum is the plain double sum.
TEST_F(OrbitTick, AngleSumIsFormedInExtended) {
  Create();
  state_.Angle = 1.0;
  state_.AngleStep = std::ldexp(1.0, -53) + std::ldexp(1.0, -105);
  TickOnce();
  EXPECT_EQ(state_.Angle, LDBL_MANT_DIG == 64 ? 1.0 : std::nextafter(1.0, 2.0));
}

#if RUNTIME_X87_ARITHMETIC
// Laps later, cosine and sine of the angles where radius 2 lands on a whole -1 or 1 decide the
// pixel by their last bits. These are the x87 unit's results, on Linux and on Windows alike; the C
// library's cosl and sinl (glibc's, in software) put the first two rows' y and the last row's x
// one pixel over. Only the x87 path promises these pixels; on the portable path either of the two
// is right (the reference table of tests/runtime holds these rows as such).
TEST_F(OrbitTick, FarLapsTakeTheProcessorsCosineAndSine) {
  struct Row {
    double angle;
    std::int32_t dx, dy;
  } const rows[] = {
      {2730, -1, -1},  // 210 degrees, the eighth lap
      {3930, 1, 0},    // 330 degrees
      {7860, 1, -1},   // 300 degrees
  };
  Create("2");
  double reached = 45.0;
  for (const Row& row : rows) {
    Ticks(static_cast<int>(row.angle - reached));
    reached = row.angle;
    ASSERT_EQ(state_.Angle, row.angle);
    EXPECT_EQ(state_.DotX - state_.CenterX, row.dx) << "at " << row.angle;
    EXPECT_EQ(state_.DotY - state_.CenterY, row.dy) << "at " << row.angle;
  }
}
#endif

// A surface error leaves the tick where it happened, with the fields written so far.
TEST_F(OrbitTick, SurfaceErrorStopsTickWhereItHappened) {
  struct Row {
    const char* name;
    int failOnEllipse;
    Color drawColor;
    double angle;
    std::int32_t dotX, dotY;
  } const rows[] = {
      {"Erase", 1, kButtonFace, 45.0, 0, 0},
      {"CentreDot", 2, orbit::kBlack, 45.0, 350, 243},
      {"RedDot", 3, orbit::kRed, 46.0, 419, 313},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    state_ = OrbitState{};
    surface_ = RecordingSurface{};
    Create();
    surface_.failOnEllipse = row.failOnEllipse;
    EXPECT_THROW(TickOnce(), runtime::EOutOfResources);
    EXPECT_EQ(state_.DrawColor, row.drawColor);
    EXPECT_EQ(state_.Angle, row.angle);
    EXPECT_EQ(state_.DotX, row.dotX);
    EXPECT_EQ(state_.DotY, row.dotY);
  }
}

}  // namespace
