// The animation in the window: what each tick draws on the screen, stopping and resuming, and
// what the window system's repaints show.
#include <tuple>

#include "ProgramFixture.h"
#include "components/Events.h"

using sim::CanvasCall;
using Kind = sim::CanvasCall::Kind;

namespace {

std::vector<CanvasCall> DotCalls(components::TColor color, components::Rgb screen,
                                 components::TRect box) {
  return {CanvasCall{Kind::PenColor, color, screen, {}},
          CanvasCall{Kind::BrushColor, color, screen, {}}, CanvasCall{Kind::Ellipse, 0, {}, box}};
}

std::vector<CanvasCall> TickCalls(components::TRect erase, components::TRect centre,
                                  components::TRect red) {
  std::vector<CanvasCall> calls = DotCalls(components::clBtnFace, kBackground, erase);
  for (const auto& c : DotCalls(components::clBlack, kBlack, centre)) calls.push_back(c);
  for (const auto& c : DotCalls(components::clRed, kRed, red)) calls.push_back(c);
  return calls;
}

// Pixels of the drawing area that are neither background nor inside one of the given boxes.
int StrayPixels(const sim::SimBackend& s, const std::vector<components::TRect>& boxes) {
  int stray = 0;
  for (int y = 0; y < 440; ++y)
    for (int x = 0; x < s.ClientWidth(); ++x) {
      bool inBox = false;
      for (const auto& b : boxes) inBox |= x >= b.Left && x < b.Right && y >= b.Top && y < b.Bottom;
      if (!inBox && !(s.Pixel(x, y) == kBackground)) ++stray;
    }
  return stray;
}

}  // namespace

TEST_F(ProgramTest, EachTickErasesDrawsTheCentreAndMovesTheRedDot) {
  Run([](sim::SimBackend& s) {
    s.ClearCanvasLog();
    s.Advance(22);
    EXPECT_EQ(s.CanvasLog(), TickCalls({-4, -4, 4, 4}, {346, 239, 354, 247}, {415, 309, 423, 317}));
    s.ClearCanvasLog();
    s.Advance(22);
    EXPECT_EQ(s.CanvasLog(),
              TickCalls({415, 309, 423, 317}, {346, 239, 354, 247}, {414, 309, 422, 317}));
    EXPECT_EQ(Form1->Orbit.DotX, 350 + 68);
    EXPECT_EQ(Form1->Orbit.DotY, 243 + 70);
    // On screen: the centre dot and the red dot, nothing else.
    EXPECT_EQ(StrayPixels(s, {{346, 239, 354, 247}, {414, 309, 422, 317}}), 0);
    EXPECT_EQ(s.Pixel(418, 313), kRed);
    EXPECT_EQ(s.Pixel(350, 243), kBlack);
  });
}

TEST_F(ProgramTest, RedDotRunsClockwiseAroundTheSquare) {
  Run([](sim::SimBackend& s) {
    struct Stop {
      int ticks;
      std::int32_t dx, dy;
    };
    // Angles 90, 180, 270, 360 and 405: the middles of the sides and the lower right corner.
    const Stop stops[] = {{45, 0, 70}, {135, -70, 0}, {225, 0, -70}, {315, 70, 0}, {360, 70, 70}};
    int done = 0;
    for (const Stop& stop : stops) {
      s.Advance(22u * static_cast<unsigned>(stop.ticks - done));
      done = stop.ticks;
      EXPECT_EQ(Form1->Orbit.Angle, 45.0 + stop.ticks);
      EXPECT_EQ(Form1->Orbit.DotX - 350, stop.dx) << stop.ticks;
      EXPECT_EQ(Form1->Orbit.DotY - 243, stop.dy) << stop.ticks;
      EXPECT_EQ(s.Pixel(350 + stop.dx, 243 + stop.dy), kRed);
    }
  });
}

TEST_F(ProgramTest, StopAndStartResumeFromTheCurrentAngleAFullIntervalLater) {
  Run([](sim::SimBackend& s) {
    s.Advance(22 * 5 + 7);  // five ticks, then 7 ms into the sixth interval
    Stop(s);
    EXPECT_EQ(Form1->Button1->Caption(), "Start");
    EXPECT_TRUE(Form1->Edit1->Enabled());
    EXPECT_TRUE(Form1->TrackBar1->Enabled());
    s.ClearCanvasLog();
    s.Advance(1000);
    EXPECT_EQ(Ellipses(s), 0);
    EXPECT_EQ(Form1->Orbit.Angle, 50.0);
    // The red dot stays where it stopped.
    EXPECT_EQ(s.Pixel(Form1->Orbit.DotX, Form1->Orbit.DotY), kRed);

    s.Click("Button1");
    EXPECT_EQ(Form1->Button1->Caption(), "Stop");
    EXPECT_FALSE(Form1->Edit1->Enabled());
    EXPECT_FALSE(Form1->TrackBar1->Enabled());
    EXPECT_EQ(Form1->Label2->Caption(), "Speed:=45");
    s.Advance(21);
    EXPECT_EQ(Ellipses(s), 0);
    s.Advance(1);
    EXPECT_EQ(Ellipses(s), 3);
    EXPECT_EQ(Form1->Orbit.Angle, 51.0);
  });
}

TEST_F(ProgramTest, RepaintAfterATickShowsOnlyTheRedDot) {
  Run([](sim::SimBackend& s) {
    s.Advance(22);
    s.ClearCanvasLog();
    s.Expose({0, 0, s.ClientWidth(), s.ClientHeight()});
    // Filled with the window's colour, then one dot in the current colour.
    ASSERT_GE(s.CanvasLog().size(), 4u);
    EXPECT_EQ(s.CanvasLog()[0].kind, Kind::FillRect);
    EXPECT_EQ(Ellipses(s), 1);
    EXPECT_EQ(s.Pixel(419, 313), kRed);
    EXPECT_EQ(s.Pixel(350, 243), kBackground);
    EXPECT_EQ(StrayPixels(s, {{415, 309, 423, 317}}), 0);
    // The next tick brings the centre dot back.
    s.Advance(22);
    EXPECT_EQ(s.Pixel(350, 243), kBlack);
  });
}

TEST_F(ProgramTest, UncoveringPartOfTheWindowRepaintsOnlyThatPart) {
  Run([](sim::SimBackend& s) {
    s.Advance(22);
    // An area over the centre dot but not the red dot: the centre dot is wiped there and the red
    // dot, drawn clipped to the area, does not show in it.
    s.Expose({300, 200, 400, 280});
    EXPECT_EQ(s.Pixel(350, 243), kBackground);
    EXPECT_EQ(s.Pixel(419, 313), kRed);
    // An area over half of the red dot redraws that half only.
    s.Expose({0, 0, 419, 600});
    EXPECT_EQ(s.Pixel(418, 313), kRed);
    EXPECT_EQ(s.Pixel(420, 313), kRed);
  });
}

TEST_F(ProgramTest, MinimisedWindowKeepsTickingAndIsRepaintedOnRestore) {
  Run([](sim::SimBackend& s) {
    s.Advance(22);
    s.Minimize();
    s.ClearCanvasLog();
    s.Advance(220);
    EXPECT_EQ(Form1->Orbit.Angle, 56.0);
    s.Restore();
    EXPECT_EQ(s.Pixel(Form1->Orbit.DotX, Form1->Orbit.DotY), kRed);
    EXPECT_EQ(s.Pixel(350, 243), kBackground);
  });
}

TEST_F(ProgramTest, EraseTakesTheWindowColourOfEachTick) {
  Run([](sim::SimBackend& s) {
    s.Advance(22);
    Form1->SetColor(components::clWhite);
    s.ClearCanvasLog();
    s.Advance(22);
    ASSERT_FALSE(s.CanvasLog().empty());
    EXPECT_EQ(s.CanvasLog()[0].color, components::clWhite);
    // A pixel of the old dot that the new one does not cover.
    EXPECT_EQ(s.Pixel(422, 313), (components::Rgb{255, 255, 255}));
  });
}

TEST_F(ProgramTest, ResizingMovesNothingAndBringsScrollBarsWhenTooSmall) {
  Run([](sim::SimBackend& s) {
    bool horizontal = true, vertical = true;
    EXPECT_FALSE(s.ScrollBarsShown(horizontal, vertical));
    s.ResizeOuter(900, 700);
    EXPECT_EQ(Form1->Width(), 900);
    s.ResizeOuter(700, 500);
    EXPECT_TRUE(s.ScrollBarsShown(horizontal, vertical));
    EXPECT_FALSE(horizontal);
    EXPECT_TRUE(vertical);
    s.ResizeOuter(600, 500);
    s.ScrollBarsShown(horizontal, vertical);
    EXPECT_TRUE(horizontal);
    s.Advance(22);
    EXPECT_EQ(Form1->Orbit.CenterX, 350);
    EXPECT_EQ(Form1->Orbit.CenterY, 243);
    EXPECT_EQ(Form1->Orbit.MaxRadius, 243);
  });
}

TEST_F(ProgramTest, EnlargingRepaintsOnlyTheUncoveredStrips) {
  Run([](sim::SimBackend& s) {
    s.Advance(22);
    const int oldWidth = s.ClientWidth();
    s.ClearCanvasLog();
    s.ResizeOuter(800, 559);
    ASSERT_FALSE(s.CanvasLog().empty());
    EXPECT_EQ(s.CanvasLog()[0].kind, Kind::FillRect);
    EXPECT_EQ(s.CanvasLog()[0].rect.Left, oldWidth);
    // The drawing inside the old area stays.
    EXPECT_EQ(s.Pixel(350, 243), kBlack);
  });
}

// The window system's repaint after one tick, with the red dot moved to (100, 100) so that what
// the repaint draws can be told from what the tick left: the erase, the clip and the one dot.
struct RepaintCase {
  const char* name;
  components::TRect area;
  bool erase;
  bool minimised;
  std::vector<CanvasCall> log;
  // Pixels and what they show afterwards.
  std::vector<std::pair<std::pair<int, int>, components::Rgb>> pixels;
};

class RepaintTest : public ProgramTest, public ::testing::WithParamInterface<RepaintCase> {};

TEST_P(RepaintTest, FillsAndDrawsOnlyInsideTheRepaintedArea) {
  const RepaintCase& c = GetParam();
  Run([&c](sim::SimBackend& s) {
    s.Advance(22);
    Form1->Orbit.DotX = Form1->Orbit.DotY = 100;
    if (c.minimised) s.Minimize();
    s.ClearCanvasLog();
    components::events::Paint(*Form1, c.area, c.erase);
    EXPECT_EQ(s.CanvasLog(), c.log);
    for (const auto& [at, rgb] : c.pixels)
      EXPECT_EQ(s.Pixel(at.first, at.second), rgb) << at.first << "," << at.second;
  });
}

namespace {
std::vector<CanvasCall> RepaintCalls(components::TRect area, bool erase) {
  std::vector<CanvasCall> calls;
  if (erase) calls.push_back({Kind::FillRect, 0, kBackground, area});
  calls.push_back({Kind::Clip, 0, {}, area});
  for (const auto& c : DotCalls(components::clRed, kRed, {96, 96, 104, 104})) calls.push_back(c);
  calls.push_back({Kind::Unclip, 0, {}, {}});
  return calls;
}
}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Areas, RepaintTest,
    ::testing::Values(
        // The left half of the moved dot: it shows there and nowhere right of the area.
        RepaintCase{"ClippedToTheArea",
                    {0, 0, 100, 600},
                    true,
                    false,
                    RepaintCalls({0, 0, 100, 600}, true),
                    {{{98, 100}, kRed},
                     {{101, 100}, kBackground},
                     {{102, 100}, kBackground},
                     {{350, 243}, kBlack}}},
        // Not marked for erasing: no fill, so the centre dot inside the area stays.
        RepaintCase{"NotErased",
                    {0, 0, 400, 300},
                    false,
                    false,
                    RepaintCalls({0, 0, 400, 300}, false),
                    {{{350, 243}, kBlack}, {{100, 100}, kRed}}},
        // Minimised: the program draws nothing at all.
        RepaintCase{"WhileMinimised",
                    {0, 0, 700, 500},
                    true,
                    true,
                    {},
                    {{{350, 243}, kBlack}, {{100, 100}, kBackground}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramTest, StopAndStartClicksChangeNothingButTheRunningState) {
  Run([](sim::SimBackend& s) {
    s.Advance(22 * 3 + 5);
    struct Snapshot {
      orbit::OrbitState orbit;
      std::uint32_t interval;
      std::string field, label1, label2;
      std::int32_t position;
      components::TColor color;
      bool operator==(const Snapshot& o) const {
        const auto fields = [](const orbit::OrbitState& x) {
          return std::tuple(x.DrawColor, x.Angle, x.AngleStep, x.CenterX, x.CenterY, x.HalfSide,
                            x.Radius, x.DotX, x.DotY, x.DotRadius, x.MaxRadius);
        };
        return fields(orbit) == fields(o.orbit) && interval == o.interval && field == o.field &&
               label1 == o.label1 && label2 == o.label2 && position == o.position &&
               color == o.color;
      }
    };
    auto snap = [] {
      return Snapshot{Form1->Orbit,
                      Form1->Timer1->Interval(),
                      Form1->Edit1->Text(),
                      Form1->Label1->Caption(),
                      Form1->Label2->Caption(),
                      Form1->TrackBar1->Position(),
                      Form1->Color()};
    };
    const Snapshot before = snap();
    s.ClearCanvasLog();
    s.Click("Button1");
    EXPECT_FALSE(Form1->Timer1->Enabled());
    EXPECT_TRUE(snap() == before);
    s.Click("Button1");
    EXPECT_TRUE(Form1->Timer1->Enabled());
    EXPECT_TRUE(snap() == before);
    // Neither click drew anything.
    EXPECT_TRUE(s.CanvasLog().empty());
  });
}
