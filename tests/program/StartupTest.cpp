// Start-up: the window as the description and FormCreate leave it, the density step, refused
// timers, the title and the error report, and the exit codes.
#include "ProgramFixture.h"
#include "components/Application.h"
#include "components/ApplicationTitle.h"

using sim::CanvasCall;

TEST_F(ProgramTest, StartsRunningWithLabelsFromTheControls) {
  Run([](sim::SimBackend& s) {
    EXPECT_EQ(Form1->Label1->Caption(), "Radius:=100");
    EXPECT_EQ(Form1->Label2->Caption(), "Speed:=45");
    EXPECT_EQ(Form1->Button1->Caption(), "Stop");
    EXPECT_EQ(s.PeerText("Label1"), "Radius:=100");
    EXPECT_EQ(s.PeerText("Button1"), "Stop");
    EXPECT_FALSE(Form1->Edit1->Enabled());
    EXPECT_FALSE(Form1->TrackBar1->Enabled());
    EXPECT_FALSE(s.PeerEnabled("Edit1"));
    EXPECT_FALSE(s.PeerEnabled("TrackBar1"));
    EXPECT_TRUE(Form1->Button1->Enabled());
    EXPECT_EQ(Form1->Edit1->Text(), "100");
    EXPECT_EQ(Form1->TrackBar1->Position(), 45);
    EXPECT_TRUE(Form1->Timer1->Enabled());
    EXPECT_EQ(Form1->Timer1->Interval(), 22u);
    EXPECT_EQ(s.WindowCaption(), "Form1");
    EXPECT_TRUE(s.WindowVisible());
    // The focus goes to the first enabled control in tab order: the field is disabled.
    EXPECT_EQ(Form1->ActiveControl(), Form1->Button1);
    EXPECT_EQ(s.Focused(), "Button1");
  });
  EXPECT_EQ(exitCode, 0);
}

TEST_F(ProgramTest, CreationStepReadsTheOuterSizeAndThePanel) {
  Run([](sim::SimBackend&) {
    const orbit::OrbitState& o = Form1->Orbit;
    EXPECT_EQ(o.CenterX, 350);
    EXPECT_EQ(o.CenterY, 243);
    EXPECT_EQ(o.MaxRadius, 243);
    EXPECT_EQ(o.Angle, 45.0);
    EXPECT_EQ(o.AngleStep, 1.0);
    EXPECT_EQ(o.Radius, 100);
    EXPECT_EQ(o.HalfSide, 70);
    EXPECT_EQ(o.DotRadius, 4);
    EXPECT_EQ(o.DrawColor, 0u);
    EXPECT_EQ(o.DotX, 0);
    EXPECT_EQ(o.DotY, 0);
    EXPECT_EQ(Form1->Width(), 700);
    EXPECT_EQ(Form1->Height(), 559);
    EXPECT_EQ(Form1->Panel1->Height(), 73);
  });
}

TEST_F(ProgramTest, NoHandlerRunsBeforeFormCreate) {
  Run([](sim::SimBackend& s) {
    // An early radius or speed change would have clamped the field against a MaxRadius of 0 or
    // stopped the timer with a zero interval; an early paint would stand before the first repaint.
    EXPECT_EQ(Form1->Edit1->Text(), "100");
    EXPECT_EQ(s.FieldText("Edit1"), "100");
    // The description starts the timer at 100 ms, FormCreate restarts it at 22 ms: two starts.
    EXPECT_EQ(s.TimerStarts(), 2u);
    bool repainted = false;
    for (const CanvasCall& call : s.CanvasLog()) {
      if (call.kind == CanvasCall::Kind::FillRect) repainted = true;
      if (call.kind == CanvasCall::Kind::Ellipse) {
        EXPECT_TRUE(repainted);
      }
    }
    EXPECT_TRUE(repainted);
  });
}

TEST_F(ProgramTest, FirstTickComesAfterTheSpeedIntervalNeverTheLoadTimeOne) {
  Run([](sim::SimBackend& s) {
    s.ClearCanvasLog();
    s.Advance(21);
    EXPECT_EQ(Ellipses(s), 0);
    s.Advance(1);
    EXPECT_EQ(Ellipses(s), 3);
    EXPECT_EQ(Form1->Orbit.Angle, 46.0);
    // 100 ms after start: ticks at 22, 44, 66, 88 only.
    s.Advance(78);
    EXPECT_EQ(Ellipses(s), 12);
    EXPECT_EQ(Form1->Orbit.Angle, 49.0);
  });
}

TEST_F(ProgramTest, FirstRepaintShowsTheQuarterDotAtTheOriginUntilTheFirstTick) {
  Run([](sim::SimBackend& s) {
    // The quarter of the disc inside the client area.
    for (auto [x, y] : {std::pair{0, 0}, {3, 0}, {0, 3}, {2, 2}})
      EXPECT_EQ(s.Pixel(x, y), kBlack) << x << "," << y;
    for (auto [x, y] : {std::pair{4, 0}, {0, 4}, {3, 3}})
      EXPECT_EQ(s.Pixel(x, y), kBackground) << x << "," << y;
    EXPECT_EQ(s.Pixel(350, 243), kBackground);
    s.Advance(22);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) EXPECT_EQ(s.Pixel(x, y), kBackground) << x << "," << y;
    EXPECT_EQ(s.Pixel(350, 243), kBlack);
    EXPECT_EQ(s.Pixel(419, 313), kRed);
  });
}

// --- Density ----------------------------------------------------------------------------------

struct DensityCase {
  const char* name;
  std::int32_t pixelsPerInch;
  std::optional<std::int32_t> textHeight;  // measured height of "0"; unset: from the font
  std::int32_t fontHeight;
  std::int32_t panelTop, panelHeight, centerY;
};

class DensityTest : public ProgramTest, public ::testing::WithParamInterface<DensityCase> {};

TEST_P(DensityTest, RescalesControlsByTheMeasuredTextHeight) {
  const DensityCase& c = GetParam();
  config.pixelsPerInch = c.pixelsPerInch;
  config.textHeight = c.textHeight;
  Run([&c](sim::SimBackend& s) {
    EXPECT_EQ(Form1->Font().Height, c.fontHeight);
    EXPECT_EQ(Form1->Panel1->Top(), c.panelTop);
    EXPECT_EQ(Form1->Panel1->Height(), c.panelHeight);
    EXPECT_EQ(s.PeerBounds("Panel1").Top, c.panelTop);
    // The window itself keeps its outer size.
    EXPECT_EQ(Form1->Width(), 700);
    EXPECT_EQ(Form1->Height(), 559);
    EXPECT_EQ(Form1->Orbit.CenterX, 350);
    EXPECT_EQ(Form1->Orbit.CenterY, c.centerY);
  });
}

INSTANTIATE_TEST_SUITE_P(
    Densities, DensityTest,
    ::testing::Values(
        // At the design density the text height is 16 and nothing moves.
        DensityCase{"Design", 120, std::nullopt, -13, 448, 73, 243},
        DensityCase{"MeasuredThirteen", 120, 13, -13, 364, 59, 250},
        // At 96 pixels per inch the font becomes -10; its text height 12 scales by 12/16.
        DensityCase{"Screen96", 96, std::nullopt, -10, 336, 55, 252},
        DensityCase{"Screen144", 144, std::nullopt, -16, 560, 91, 234}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramTest, DensityStepKeepsTheFieldHeightWithItsFont) {
  config.textHeight = 13;
  Run([](sim::SimBackend&) {
    // Edges rounded: left 8*13/16 = 6.5 -> 7, right 97*13/16 = 78.8 -> 79.
    EXPECT_EQ(Form1->Edit1->Left(), 7);
    EXPECT_EQ(Form1->Edit1->Width(), 72);
    EXPECT_EQ(Form1->Edit1->Height(), 13 + 8);
    EXPECT_EQ(Form1->Button1->Height(), 20);  // (40+25)*13/16 = 52.8 -> 53, top 32.5 -> 33
  });
}

// --- Refused timers -----------------------------------------------------------------------------

TEST_F(ProgramTest, RefusedTimerInFormCreateReportsAndLeavesTheControlsAsDesigned) {
  config.grantedTimerStarts = 1;  // the description's start at 100 ms only
  Run([this](sim::SimBackend& s) {
    // The report opened while the window was built, and Form1 stayed set through it and after.
    EXPECT_EQ(formAtBox, Form1);
    ASSERT_EQ(s.MessageBoxes().size(), 1u);
    EXPECT_EQ(s.MessageBoxes()[0].request.text, "Not enough timers available.");
    EXPECT_EQ(s.MessageBoxes()[0].request.caption, "orbit");
    EXPECT_EQ(s.MessageBoxes()[0].request.icon, components::MessageIcon::Stop);
    EXPECT_EQ(s.MessageBoxes()[0].request.button, "OK");
    // FormCreate ended at the interval: the rest of its control half did not run.
    EXPECT_TRUE(Form1->Edit1->Enabled());
    EXPECT_TRUE(Form1->TrackBar1->Enabled());
    EXPECT_EQ(Form1->Label1->Caption(), "RADIUS:=");
    EXPECT_EQ(Form1->Label2->Caption(), "SPEED:=");
    EXPECT_EQ(Form1->Orbit.HalfSide, 70);
    EXPECT_TRUE(Form1->Timer1->Enabled());
    EXPECT_FALSE(Form1->Timer1->Counting());
    EXPECT_TRUE(s.WindowVisible());
    s.ClearCanvasLog();
    s.Advance(1000);
    EXPECT_EQ(Ellipses(s), 0);
    // The field is the first enabled control in tab order.
    EXPECT_EQ(Form1->ActiveControl(), Form1->Edit1);
    // The flag reads enabled: the first click stops and leaves the labels as designed; the start
    // after it writes the speed label, and the radius label stays.
    s.GrantTimerStarts(std::nullopt);
    s.Click("Button1");
    EXPECT_FALSE(Form1->Timer1->Enabled());
    EXPECT_EQ(Form1->Label2->Caption(), "SPEED:=");
    s.Click("Button1");
    EXPECT_TRUE(Form1->Timer1->Counting());
    EXPECT_EQ(Form1->Label2->Caption(), "Speed:=45");
    EXPECT_EQ(s.PeerText("Label2"), "Speed:=45");
    EXPECT_EQ(Form1->Label1->Caption(), "RADIUS:=");
  });
  EXPECT_EQ(exitCode, 0);
}

TEST_F(ProgramTest, RefusedTimerWhileTheWindowIsBuiltEndsTheProgram) {
  config.grantedTimerStarts = 0;
  config.executablePath = "bin/orbit";
  bool scriptRan = false;
  Run([&scriptRan](sim::SimBackend&) { scriptRan = true; });
  EXPECT_FALSE(scriptRan);
  EXPECT_EQ(exitCode, 1);
  // Form1 was cleared before the error reached the entry's report.
  EXPECT_TRUE(boxSeen);
  EXPECT_EQ(formAtBox, nullptr);
  EXPECT_FALSE(sim->WindowVisible());
  ASSERT_EQ(sim->MessageBoxes().size(), 1u);
  EXPECT_EQ(sim->MessageBoxes()[0].request.caption, "Application Error");
  EXPECT_EQ(sim->MessageBoxes()[0].request.text,
            "Exception EOutOfResources in module orbit.\nNot enough timers available.");
}

TEST_F(ProgramTest, RefusedTimerOnStartLeavesTheFlagSetAndTheNextClickStops) {
  Run([](sim::SimBackend& s) {
    Stop(s);
    s.RefuseTimers(true);
    s.Click("Button1");
    ASSERT_EQ(s.MessageBoxes().size(), 1u);
    EXPECT_EQ(s.MessageBoxes()[0].request.text, "Not enough timers available.");
    EXPECT_TRUE(Form1->Timer1->Enabled());
    EXPECT_FALSE(Form1->Timer1->Counting());
    // The rest of the start branch was skipped.
    EXPECT_EQ(Form1->Button1->Caption(), "Start");
    EXPECT_TRUE(Form1->Edit1->Enabled());
    s.ClearCanvasLog();
    s.Advance(500);
    EXPECT_EQ(Ellipses(s), 0);
    // The flag reads enabled, so the next click takes the stop branch.
    s.RefuseTimers(false);
    s.Click("Button1");
    EXPECT_FALSE(Form1->Timer1->Enabled());
    EXPECT_EQ(Form1->Button1->Caption(), "Start");
    s.Click("Button1");
    EXPECT_TRUE(Form1->Timer1->Counting());
    EXPECT_EQ(Form1->Button1->Caption(), "Stop");
  });
}

// --- Title and error report ---------------------------------------------------------------------

TEST(ApplicationTitle, ComesFromTheExecutableName) {
  struct Case {
    const char* path;
    const char* title;
  };
  const Case cases[] = {
      {"DEMO.EXE", "Demo"},
      {"demo.test.exe", "demo"},
      {"orbit", "orbit"},
      {"bin/ORBIT", "Orbit"},
      {"a.b/Prog.x", "Prog"},
      {"xYZ", "xyz"},
      {"noextension", "noextension"},
      {"x/.hidden", ""},
      // Letters beyond ASCII stay as they are.
      {"x/\xC3\x89T\xC3\x89.EXE", "\xC3\x89t\xC3\x89"},
#ifdef _WIN32
      {"C:\\Apps\\DEMO.EXE", "Demo"},
      {"C:\\a.b\\demo.test.exe", "demo"},
      {"Z:\\build.windows\\bin\\orbit.exe", "orbit"},
      {"\\\\server\\share\\OrBiT.EXE", "Orbit"},
      {"C:/mixed\\slashes/Orbit.exe", "Orbit"},
      {"C:\\x\\.hidden", ""},
      {"C:\\x\\\xC3\x89T\xC3\x89.EXE", "\xC3\x89t\xC3\x89"},
#endif
  };
  for (const Case& c : cases) EXPECT_EQ(components::TitleFromExecutable(c.path), c.title) << c.path;
}

TEST(ErrorReport, AppendsAFullStopAfterCharactersThatSortAfterIt) {
  struct Case {
    const char* message;
    const char* shown;
  };
  const Case cases[] = {
      {"abc", "abc."}, {"abc.", "abc."}, {"x)", "x)"},  {"x!", "x!"},  {"x ", "x "},  {"x,", "x,"},
      {"x-", "x-"},    {"x:", "x:."},    {"x?", "x?."}, {"x1", "x1."}, {"x/", "x/."}, {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(components::WithFullStop(c.message), c.shown) << c.message;
}

TEST_F(ProgramTest, ErrorReportIsCaptionedWithTheTitle) {
  config.executablePath = "DEMO.EXE";
  Run([](sim::SimBackend& s) {
    Stop(s);
    PasteRadius(s, "1x");
    ASSERT_EQ(s.MessageBoxes().size(), 1u);
    EXPECT_EQ(s.MessageBoxes()[0].request.caption, "Demo");
    EXPECT_EQ(s.MessageBoxes()[0].request.text, "'1x' is not a valid integer value.");
  });
}

// --- The end ------------------------------------------------------------------------------------

TEST_F(ProgramTest, ClosingEndsWithExitCodeZeroRunningOrStopped) {
  for (bool stopFirst : {false, true}) {
    Run([stopFirst](sim::SimBackend& s) {
      s.Advance(100);
      if (stopFirst) Stop(s);
      s.CloseWindow();
      EXPECT_TRUE(s.QuitRequested());
      EXPECT_FALSE(s.WindowVisible());
    });
    EXPECT_EQ(exitCode, 0) << stopFirst;
    // The window went with the application object.
    EXPECT_EQ(sim->ClientWidth(), 0);
    // The timer went with the window.
    EXPECT_TRUE(sim->ActiveTimers().empty());
  }
}

TEST_F(ProgramTest, MaximisedStartKeepsTheCentreFromTheStoredSize) {
  config.showRequest = components::ShowRequest::Maximized;
  Run([](sim::SimBackend& s) {
    EXPECT_EQ(Form1->WindowState(), components::TWindowState::wsMaximized);
    // The window has the screen's size now, the orbit still the centre of the stored size.
    EXPECT_EQ(Form1->Width(), 1920);
    EXPECT_EQ(s.ClientWidth(), 1920 - 8);
    s.Advance(22);
    EXPECT_EQ(Form1->Orbit.CenterX, 350);
    EXPECT_EQ(Form1->Orbit.CenterY, 243);
    EXPECT_EQ(s.Pixel(350, 243), kBlack);
  });
}

TEST_F(ProgramTest, MinimisedStartShowsNothingAndStillTicks) {
  config.showRequest = components::ShowRequest::MinimizedNoActivate;
  Run([](sim::SimBackend& s) {
    EXPECT_TRUE(s.Minimized());
    // The first show's repaint came while minimised: nothing was filled or drawn.
    for (const CanvasCall& call : s.CanvasLog()) {
      EXPECT_NE(call.kind, CanvasCall::Kind::FillRect);
      EXPECT_NE(call.kind, CanvasCall::Kind::Ellipse);
    }
    EXPECT_EQ(s.Pixel(0, 0), (components::Rgb{}));
    EXPECT_EQ(Form1->ActiveControl(), nullptr);
    s.Advance(220);
    EXPECT_EQ(Form1->Orbit.Angle, 55.0);
    s.Restore();
    EXPECT_EQ(Form1->ActiveControl(), Form1->Button1);
  });
}
