// The control panel: the speed slider and the tick interval, the radius field's key filter and
// radius rules, and the keyboard focus.
#include "ProgramFixture.h"
#include "components/Events.h"

// Drives the speed slider and the radius field through simulated input and checks what reaches the
// timer, the orbit state, the captions and the message boxes. Apart from the interval arithmetic
// and the key filter, which are called directly, the tests first call Stop, because the slider and
// the field are disabled while the animation runs. Input then passes through the controls'
// OnChange handlers, and clicking Button1 starts the timer again with whatever they left. Expected
// values build on the starting state of speed 45, radius 100 and angle 45.
TEST(TickInterval, IsTruncatedMillisecondsPerStep) {
  // The interval is 1000 ms times the step, divided by the speed, with the fraction dropped: 1000
  // / 7 = 142.86 gives 142 and 1000 / 60 = 16.67 gives 16. Speeds 89 and 90 therefore share 11 ms.
  const std::pair<std::int32_t, std::uint32_t> cases[] = {{1, 1000}, {2, 500}, {3, 333}, {7, 142},
                                                          {45, 22},  {60, 16}, {89, 11}, {90, 11}};
  for (const auto& [speed, interval] : cases)
    EXPECT_EQ(TickInterval(1.0, speed), interval) << speed;
}

// The parameter pairs a slider position with the tick interval in milliseconds expected from it.
class SpeedTest : public ProgramTest,
                  public ::testing::WithParamInterface<std::pair<std::int32_t, std::uint32_t>> {};

TEST_P(SpeedTest, SliderSetsTheIntervalOfTheNextStart) {
  // Named copies, not structured bindings: clang 14 cannot capture those.
  const std::int32_t position = GetParam().first;
  const std::uint32_t interval = GetParam().second;
  Run([position, interval](sim::SimBackend& s) {
    Stop(s);
    const double angle = Form1->Orbit.Angle;
    s.ClearCanvasLog();
    // The drag passes through 30 on its way, so the checks below also show that the last position
    // wins over an intermediate one.
    s.Drag("TrackBar1", {30, position});
    // A speed change while stopped draws nothing and moves no angle.
    EXPECT_TRUE(s.CanvasLog().empty());
    EXPECT_EQ(Form1->Orbit.Angle, angle);
    EXPECT_EQ(Form1->TrackBar1->Position(), position);
    EXPECT_EQ(Form1->Label2->Caption(), "Speed:=" + std::to_string(position));
    EXPECT_EQ(Form1->Timer1->Interval(), interval);
    // The new interval is stored at once, but the timer must not begin counting until the button
    // is clicked.
    EXPECT_FALSE(Form1->Timer1->Counting());
    s.Click("Button1");
    s.ClearCanvasLog();
    // One millisecond short of the interval must draw nothing, which shows that the restart waits
    // a full interval at the new speed.
    s.Advance(interval - 1);
    EXPECT_EQ(Ellipses(s), 0);
    s.Advance(1);
    // One tick draws three ellipses: the erased old dot, the centre dot and the red dot.
    EXPECT_EQ(Ellipses(s), 3);
    // Nine more intervals make ten ticks in all, hence 30 ellipses. A timer still running at
    // another speed would give a different count.
    s.Advance(interval * 9);
    EXPECT_EQ(Ellipses(s), 30);
  });
}

INSTANTIATE_TEST_SUITE_P(Positions, SpeedTest,
                         ::testing::Values(std::pair{1, 1000u}, std::pair{45, 22u},
                                           std::pair{90, 11u}),
                         [](const ::testing::TestParamInfo<SpeedTest::ParamType>& info) {
                           return "Speed" + std::to_string(info.param.first) + "Every" +
                                  std::to_string(info.param.second) + "ms";
                         });

TEST_F(ProgramTest, SliderKeysAndClicksStepByLineAndPage) {
  Run([](sim::SimBackend& s) {
    Stop(s);
    s.PressTab();  // from the button to the slider
    ASSERT_EQ(Form1->ActiveControl(), Form1->TrackBar1);
    s.PressRight();
    EXPECT_EQ(Form1->TrackBar1->Position(), 46);
    // A page is two positions, so 46 becomes 48. Page up and left then undo both steps, back to
    // 45.
    s.PressPageDown();
    EXPECT_EQ(Form1->TrackBar1->Position(), 48);
    s.PressPageUp();
    s.PressLeft();
    EXPECT_EQ(Form1->TrackBar1->Position(), 45);
    s.ClickBesideThumb("TrackBar1", true);
    EXPECT_EQ(Form1->TrackBar1->Position(), 47);
    EXPECT_EQ(Form1->Label2->Caption(), "Speed:=47");
    s.PressEnd();
    EXPECT_EQ(Form1->Label2->Caption(), "Speed:=90");
    EXPECT_EQ(Form1->Timer1->Interval(), 11u);
  });
}

TEST_F(ProgramTest, SliderChangeRunsForEveryNotificationEvenWithoutMovement) {
  Run([](sim::SimBackend& s) {
    Stop(s);
    int changes = 0;
    // The program's handler is copied before it is replaced, so that the wrapper can count a
    // notification and still pass it on.
    components::TNotifyEvent original = Form1->TrackBar1->OnChange;
    Form1->TrackBar1->OnChange = [&changes, original](components::TObject* sender) {
      ++changes;
      original(sender);
    };
    s.Drag("TrackBar1", {});  // grabbed and let go where it was
    EXPECT_EQ(changes, 1);
    s.PressHome();
    s.PressLeft();  // already at the end of the range
    // Home and the left key each add one notification to the drag's one, although the left key
    // finds the slider already at 1.
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(Form1->TrackBar1->Position(), 1);
    EXPECT_EQ(Form1->Timer1->Interval(), 1000u);
    // A disabled slider takes no input.
    s.Click("Button1");
    s.Drag("TrackBar1", {50});
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(Form1->TrackBar1->Position(), 1);
  });
}

TEST_F(ProgramTest, KeyFilterPassesDigitsAndBackspaceOnly) {
  Run([](sim::SimBackend&) {
    for (int code = 0; code < 256; ++code) {
      char key = static_cast<char>(code);
      // The handler takes the key by reference and rejects it by setting it to 0, so the variable
      // is read back after the call.
      Form1->Edit1KeyPress(Form1->Edit1, key);
      const bool passes = code == 8 || (code >= '0' && code <= '9');
      // The cast brings codes from 128 up back to their positive value where char is signed;
      // without it a comparison with code could go wrong.
      EXPECT_EQ(static_cast<unsigned char>(key), passes ? code : 0) << "code " << code;
    }
  });
}

struct RadiusCase {
  const char* name;
  const char* pasted;
  std::int32_t radius, halfSide;
  const char* field;
  const char* label;
  const char* error;  // the report's text, or nullptr
};

// Each case starts from the default radius 100 and half side 70, so a row that expects those
// values shows that the text was not taken over.
class RadiusTest : public ProgramTest, public ::testing::WithParamInterface<RadiusCase> {};

TEST_P(RadiusTest, FieldSetsRadiusAndHalfSide) {
  const RadiusCase& c = GetParam();
  Run([&c](sim::SimBackend& s) {
    Stop(s);
    const double angle = Form1->Orbit.Angle;
    s.ClearCanvasLog();
    // Pasting gets text into the field that the key filter would block, such as letters, signs and
    // the dollar prefix.
    PasteRadius(s, c.pasted);
    // An edit while stopped draws nothing and moves no angle.
    EXPECT_TRUE(s.CanvasLog().empty());
    EXPECT_EQ(Form1->Orbit.Angle, angle);
    EXPECT_EQ(Form1->Orbit.Radius, c.radius);
    EXPECT_EQ(Form1->Orbit.HalfSide, c.halfSide);
    EXPECT_EQ(Form1->Edit1->Text(), c.field);
    // The text is checked both in the control and in the simulated window, since a write-back by
    // the program has to reach the two of them.
    EXPECT_EQ(s.FieldText("Edit1"), c.field);
    EXPECT_EQ(Form1->Label1->Caption(), c.label);
    if (c.error == nullptr) {
      EXPECT_TRUE(s.MessageBoxes().empty());
    } else {
      ASSERT_EQ(s.MessageBoxes().size(), 1u);
      EXPECT_EQ(s.MessageBoxes()[0].request.text, c.error);
      EXPECT_EQ(s.MessageBoxes()[0].request.icon, components::MessageIcon::Stop);
    }
    // Still stopped, whatever happened.
    EXPECT_FALSE(Form1->Timer1->Enabled());
    EXPECT_EQ(Form1->Button1->Caption(), "Start");
  });
}

// The half sides equal the radius divided by the square root of 2, truncated towards zero: 243
// gives 171.8 and so 171, and -5 gives -3.5 and so -3. An empty text keeps the old radius and
// label without a report, while an unreadable one keeps them and reports. 2147483648 is one more
// than a 32-bit signed integer can hold.
INSTANTIATE_TEST_SUITE_P(
    Texts, RadiusTest,
    ::testing::Values(
        RadiusCase{"Empty", "", 100, 70, "", "Radius:=100", nullptr},
        RadiusCase{"Zero", "0", 0, 0, "0", "Radius:=0", nullptr},
        RadiusCase{"LeadingZeros", "007", 7, 4, "007", "Radius:=007", nullptr},
        RadiusCase{"AtMaximum", "243", 243, 171, "243", "Radius:=243", nullptr},
        // The largest radius written in another form is no larger: the text stays.
        RadiusCase{"AtMaximumWithLeadingZero", "0243", 243, 171, "0243", "Radius:=0243", nullptr},
        RadiusCase{"AtMaximumWithPlus", "+243", 243, 171, "+243", "Radius:=+243", nullptr},
        RadiusCase{"AtMaximumInHexadecimal", "$F3", 243, 171, "$F3", "Radius:=$F3", nullptr},
        RadiusCase{"AboveMaximum", "244", 243, 171, "243", "Radius:=243", nullptr},
        RadiusCase{"FarAbove", "99999", 243, 171, "243", "Radius:=243", nullptr},
        RadiusCase{"Negative", "-5", -5, -3, "-5", "Radius:=-5", nullptr},
        RadiusCase{"Hexadecimal", "$10", 16, 11, "$10", "Radius:=$10", nullptr},
        RadiusCase{"Letters", "abc", 100, 70, "abc", "Radius:=100",
                   "'abc' is not a valid integer value."},
        RadiusCase{"Blanks", "  ", 100, 70, "  ", "Radius:=100",
                   "'  ' is not a valid integer value."},
        RadiusCase{"TooLarge", "2147483648", 100, 70, "2147483648", "Radius:=100",
                   "'2147483648' is not a valid integer value."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramTest, ClampWritesBackOnceAndTheNestedChangeSettlesIt) {
  Run([](sim::SimBackend& s) {
    Stop(s);
    int calls = 0, depth = 0, maxDepth = 0;
    std::vector<std::string> texts;
    components::TNotifyEvent original = Form1->Edit1->OnChange;
    // Count, depth and text are recorded before the original handler runs, because that handler
    // may change the text and so enter this wrapper again. Recording afterwards would list 243
    // before 244.
    Form1->Edit1->OnChange = [&, original](components::TObject* sender) {
      ++calls;
      maxDepth = std::max(maxDepth, ++depth);
      texts.push_back(Form1->Edit1->Text());
      original(sender);
      --depth;
    };
    s.Click("Edit1");
    s.SelectAll();
    s.TypeText("24");
    EXPECT_EQ(calls, 2);
    s.TypeChar('4');
    // The third key makes 244, which is above the maximum. Writing back 243 raises a second,
    // nested change, so one key adds two calls. The nested one finds 243 acceptable and writes
    // nothing, which ends the recursion at depth 2.
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(maxDepth, 2);
    EXPECT_EQ(texts, (std::vector<std::string>{"2", "24", "244", "243"}));
    EXPECT_EQ(Form1->Edit1->Text(), "243");
    EXPECT_EQ(s.FieldText("Edit1"), "243");
    EXPECT_EQ(Form1->Orbit.Radius, 243);
    EXPECT_EQ(Form1->Orbit.HalfSide, 171);
    EXPECT_EQ(Form1->Label1->Caption(), "Radius:=243");
  });
}

TEST_F(ProgramTest, DigitBeforeARunOfZerosCanPassTheIntegerRange) {
  Run([](sim::SimBackend& s) {
    Stop(s);
    PasteRadius(s, "55");
    s.SelectAll();
    s.TypeText("0000000050");
    EXPECT_EQ(Form1->Orbit.Radius, 50);
    EXPECT_EQ(Form1->Label1->Caption(), "Radius:=0000000050");
    s.PressHome();
    // Typed at the front, the 3 turns ten characters worth 50 into 30000000050, beyond the 32-bit
    // limit of 2147483647, although each key was an allowed digit.
    s.TypeChar('3');
    ASSERT_EQ(s.MessageBoxes().size(), 1u);
    EXPECT_EQ(s.MessageBoxes()[0].request.text, "'30000000050' is not a valid integer value.");
    EXPECT_EQ(Form1->Edit1->Text(), "30000000050");
    // The radius, its square and the label keep what the last valid text gave them.
    EXPECT_EQ(Form1->Orbit.Radius, 50);
    EXPECT_EQ(Form1->Orbit.HalfSide, 35);
    EXPECT_EQ(Form1->Label1->Caption(), "Radius:=0000000050");
  });
}

TEST_F(ProgramTest, ReportShowsTheWholeTextEvenPastANulByte) {
  Run([](sim::SimBackend& s) {
    Stop(s);
    // The explicit length keeps the NUL as a fourth character; built from the literal alone, the
    // string would end after 100.
    const std::string pasted("100\0", 4);
    PasteRadius(s, pasted);
    ASSERT_EQ(s.MessageBoxes().size(), 1u);
    EXPECT_EQ(s.MessageBoxes()[0].request.text, "'" + pasted + "' is not a valid integer value.");
    EXPECT_EQ(Form1->Orbit.Radius, 100);
  });
}

TEST_F(ProgramTest, EmptyFieldAnimatesAtTheLastAcceptedRadius) {
  Run([](sim::SimBackend& s) {
    Stop(s);
    PasteRadius(s, "50");
    s.SelectAll();
    s.PressBackspace();
    EXPECT_EQ(Form1->Edit1->Text(), "");
    s.Click("Button1");
    s.Advance(22);
    EXPECT_EQ(Form1->Edit1->Text(), "");
    EXPECT_EQ(Form1->Orbit.Radius, 50);
    // The square's half side is 35 now.
    EXPECT_EQ(Form1->Orbit.DotX - 350, 34);
    EXPECT_EQ(Form1->Orbit.DotY - 243, 35);
  });
}

TEST_F(ProgramTest, NegativeRadiusPinsTheDot) {
  Run([](sim::SimBackend& s) {
    Stop(s);
    PasteRadius(s, "-100");
    s.Click("Button1");
    for (int i = 0; i < 100; ++i) {
      s.Advance(22);
      // Radius -100 gives half side -70, and the dot sits at the centre (350, 243) minus that,
      // (420, 313). It must stay there while a hundred ticks carry the angle from 45 to 145.
      ASSERT_EQ(Form1->Orbit.DotX, 420);
      ASSERT_EQ(Form1->Orbit.DotY, 313);
    }
  });
}

// The keyboard focus moved by the layer: the field it enters selects its text (typing replaces
// it), a click selects nothing; and each control it moves to is asked into view, by its bounds in
// the client area (the field and the slider lie on the panel).
TEST_F(ProgramTest, TheKeyboardFocusSelectsTheFieldsTextAndBringsEachControlIntoView) {
  Run([](sim::SimBackend& s) {
    Stop(s);
    // BoundsRect is relative to the panel, whereas scroll requests use client coordinates, so the
    // panel's offset is added to all four edges.
    const auto inClient = [](const components::TControl& control) {
      components::TRect bounds = control.BoundsRect();
      const components::TControl* panel = Form1->Panel1;
      bounds.Left += panel->Left();
      bounds.Right += panel->Left();
      bounds.Top += panel->Top();
      bounds.Bottom += panel->Top();
      return bounds;
    };
    // Requests made before this point are left out by counting from here; each Tab must add
    // exactly one.
    const std::size_t before = s.ScrollRequests().size();
    s.PressTab();  // from the button to the slider
    s.PressTab();  // to the field
    ASSERT_EQ(Form1->ActiveControl(), Form1->Edit1);
    ASSERT_EQ(s.ScrollRequests().size(), before + 2);
    EXPECT_EQ(s.ScrollRequests()[before], inClient(*Form1->TrackBar1));
    EXPECT_EQ(s.ScrollRequests()[before + 1], inClient(*Form1->Edit1));
    EXPECT_EQ(s.SelectedText("Edit1"), "100");
    s.TypeText("7");
    // The 7 replaces the selected 100. Without the selection the old digits would remain beside
    // it.
    EXPECT_EQ(Form1->Edit1->Text(), "7");
    EXPECT_EQ(Form1->Label1->Caption(), "Radius:=7");

    // A click into the field selects nothing and asks for no scroll.
    s.Click("TrackBar1");
    // The slider is clicked first to take the focus away from the field, and the count is read
    // afterwards, so only the click that enters the field is measured.
    const std::size_t clicked = s.ScrollRequests().size();
    s.Click("Edit1");
    EXPECT_EQ(s.SelectedText("Edit1"), "");
    EXPECT_EQ(s.ScrollRequests().size(), clicked);
  });
}
