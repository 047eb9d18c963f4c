// The rules the components keep: timer countdowns, the edit's key and change events, focus and
// enabled state, label sizes, and the dispatch point's error report.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "LayerFixture.h"
#include "components/Events.h"

namespace {
const char* kTimerForm =
    "object F: TTestForm\n  object Timer: TTimer\n    Interval = 100\n    OnTimer = Ticked\n"
    "  end\nend\n";

int Ticks(const TTestForm& form) {
  return static_cast<int>(std::count(form.calls.begin(), form.calls.end(), "Tick"));
}
}  // namespace

TEST_F(LayerTest, TimerStartsWhenItsHandlerIsBound) {
  Create(kTimerForm);
  EXPECT_TRUE(form->Timer->Counting());
  EXPECT_EQ(sim.TimerStarts(), 1u);
  sim.Advance(99);
  EXPECT_EQ(Ticks(*form), 0);
  sim.Advance(1);
  EXPECT_EQ(Ticks(*form), 1);
  sim.Advance(300);
  EXPECT_EQ(Ticks(*form), 4);
}

TEST_F(LayerTest, TimerWritesRestartOnlyOnANewValue) {
  Create(kTimerForm);
  sim.Advance(60);
  // The same interval or flag again changes nothing: the tick still comes at 100.
  form->Timer->SetInterval(100);
  form->Timer->SetEnabled(true);
  EXPECT_EQ(sim.TimerStarts(), 1u);
  sim.Advance(40);
  EXPECT_EQ(Ticks(*form), 1);

  // A new interval while enabled restarts the countdown with it.
  sim.Advance(30);  // t = 130
  form->Timer->SetInterval(50);
  sim.Advance(49);
  EXPECT_EQ(Ticks(*form), 1);
  sim.Advance(1);  // t = 180
  EXPECT_EQ(Ticks(*form), 2);

  // Disabled: no ticks, and a new interval is only stored.
  form->Timer->SetEnabled(false);
  form->Timer->SetInterval(20);
  EXPECT_FALSE(form->Timer->Counting());
  sim.Advance(500);
  EXPECT_EQ(Ticks(*form), 2);

  // Enabling starts a fresh countdown of the stored interval.
  sim.Advance(7);
  form->Timer->SetEnabled(true);
  sim.Advance(19);
  EXPECT_EQ(Ticks(*form), 2);
  sim.Advance(1);
  EXPECT_EQ(Ticks(*form), 3);

  // An interval of 0 stops the ticks.
  form->Timer->SetInterval(0);
  EXPECT_TRUE(form->Timer->Enabled());
  EXPECT_FALSE(form->Timer->Counting());
}

TEST_F(LayerTest, RefusedTimerRaisesOutOfResourcesWithTheFlagAlreadySet) {
  Create(kTimerForm);
  form->Timer->SetEnabled(false);
  sim.RefuseTimers(true);
  try {
    form->Timer->SetEnabled(true);
    FAIL() << "no error";
  } catch (const runtime::EOutOfResources& e) {
    EXPECT_EQ(e.Message(), "Not enough timers available");
  }
  EXPECT_TRUE(form->Timer->Enabled());
  EXPECT_FALSE(form->Timer->Counting());
}

TEST_F(LayerTest, EditSeesEachTypedCharacterFirstAndMayReplaceIt) {
  Create(
      InPanel("    object Edit: TEdit\n      Text = 'a'\n      OnChange = EditChanged\n"
              "      OnKeyPress = KeyPressed\n    end\n"));
  form->Show();
  sim.Click("Edit");
  sim.PressEnd();
  sim.TypeText("bx");
  EXPECT_EQ(form->Edit->Text(), "aby");
  EXPECT_EQ(form->calls, (std::vector<std::string>{"Key:b", "Change:ab", "Key:x", "Change:aby"}));
  // Keys that type no character do not reach OnKeyPress; a paste is not filtered.
  form->calls.clear();
  sim.PressHome();
  sim.PressDelete();
  sim.Paste("xx");
  EXPECT_EQ(form->calls, (std::vector<std::string>{"Change:by", "Change:xxby"}));
  // A disabled field takes no input at all.
  form->calls.clear();
  form->Edit->SetEnabled(false);
  sim.Click("Edit");
  sim.TypeChar('z');
  EXPECT_TRUE(form->calls.empty());
  char32_t typed = U'z';
  EXPECT_FALSE(components::events::KeyTyped(*form->Edit, typed));
  EXPECT_EQ(typed, U'\0');
  EXPECT_TRUE(form->calls.empty());
}

TEST_F(LayerTest, DisablingTheFocusedControlTakesItsFocus) {
  Create(
      InPanel("    object Edit: TEdit\n      TabOrder = 1\n    end\n"
              "    object Button: TButton\n      TabOrder = 0\n    end\n"));
  form->Show();
  // TabOrder put the button first.
  EXPECT_EQ(form->ActiveControl(), form->Button);
  form->Edit->SetFocus();
  EXPECT_EQ(sim.Focused(), "Edit");
  form->Edit->SetEnabled(false);
  EXPECT_EQ(form->ActiveControl(), nullptr);
  EXPECT_EQ(sim.Focused(), "");
  // Disabling a container takes the focus from what is inside it.
  form->Button->SetFocus();
  form->Panel->SetEnabled(false);
  EXPECT_EQ(form->ActiveControl(), nullptr);
  EXPECT_EQ(form->FindNextControl(nullptr, true), nullptr);
}

TEST_F(LayerTest, LabelSizeFollowsItsCaption) {
  Create(
      InPanel("    object Label: TLabel\n      Width = 3\n      Height = 3\n"
              "      Caption = 'abc'\n    end\n"));
  auto* label = dynamic_cast<components::TLabel*>(form->Panel->Controls().at(0));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Width(), 3 * 7);
  EXPECT_EQ(label->Height(), 16);
  label->SetCaption("abcdef");
  EXPECT_EQ(label->Width(), 6 * 7);
}

TEST_F(LayerTest, DispatchReportsAnyErrorAndReturns) {
  Create(kTimerForm);
  // An exception leaving Dispatch fails the test: it must come back as a box.
  components::Application->Dispatch([] { throw std::runtime_error("plain failure"); });
  const char result =
      components::Application->Dispatch([]() -> char { throw runtime::EConvertError("x?"); }, 'f');
  EXPECT_EQ(result, 'f');
  ASSERT_EQ(sim.MessageBoxes().size(), 2u);
  EXPECT_EQ(sim.MessageBoxes()[0].request.text, "plain failure.");
  EXPECT_EQ(sim.MessageBoxes()[1].request.text, "x?.");
  EXPECT_EQ(sim.MessageBoxes()[1].request.caption, "orbit");
}

TEST_F(LayerTest, ComponentsGoWithTheirOwner) {
  Create(InPanel("    object Edit: TEdit\n    end\n"));
  std::size_t owned = form->Components().size();
  EXPECT_EQ(owned, 2u);  // the panel and the field
  delete form;
  form = nullptr;
  EXPECT_TRUE(components::Application->Components().empty());
}

TEST_F(LayerTest, ExtremeBoundsInTheDescriptionAreKeptWithoutOverflow) {
  // The right edge (Left + Width) and the bottom (Top + Height) lie beyond the 32-bit range:
  // the layer wraps them around instead of overflowing (the sanitizers' build reports an
  // overflow), keeps the values asked for, and the window is created.
  Create(
      "object F: TTestForm\n  Width = -2147483647\n  Height = 2147483647\n"
      "  Left = -2147483648\n  Top = 10\nend\n");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Left(), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(form->Width(), -2147483647);
  EXPECT_EQ(form->Top(), 10);
  EXPECT_EQ(form->Height(), 2147483647);
  EXPECT_TRUE(sim.MessageBoxes().empty());
}

TEST_F(LayerTest, SystemTimerCountsWithinItsBoundsWhateverTheInterval) {
  struct Case {
    std::uint32_t interval, counted;
  };
  const Case cases[] = {{1, 10},
                        {9, 10},
                        {10, 10},
                        {11, 11},
                        {0x7FFFFFFFu, 0x7FFFFFFFu},
                        {0x80000000u, 0x7FFFFFFFu},
                        {0xFFFFFFFFu, 0x7FFFFFFFu}};
  Create(kTimerForm);
  for (const Case& c : cases) {
    form->Timer->SetInterval(c.interval);
    EXPECT_EQ(form->Timer->Interval(), c.interval);
    ASSERT_EQ(sim.ActiveTimers().size(), 1u) << c.interval;
    EXPECT_EQ(sim.ActiveTimers()[0].first, c.counted) << c.interval;
  }
  // At 1 ms the ticks come every 10 ms, as they do for a user.
  form->Timer->SetInterval(1);
  sim.Advance(100);
  EXPECT_EQ(Ticks(*form), 10);
}

TEST_F(LayerTest, HidingAControlTakesItsFocusAndItsScrollExtent) {
  Create(
      "object F: TTestForm\n  Width = 300\n  Height = 200\n"
      "  object Panel: TPanel\n    Width = 900\n    Height = 100\n"
      "    object Edit: TEdit\n      TabOrder = 0\n    end\n"
      "    object Button: TButton\n      TabOrder = 1\n    end\n  end\nend\n");
  form->Show();
  bool horizontal = false, vertical = false;
  EXPECT_TRUE(sim.ScrollBarsShown(horizontal, vertical));
  EXPECT_TRUE(horizontal);
  ASSERT_EQ(form->ActiveControl(), form->Edit);
  form->Edit->SetVisible(false);
  EXPECT_EQ(form->ActiveControl(), nullptr);
  EXPECT_EQ(sim.Focused(), "");
  // Tab never starts from the hidden field: the first visible control takes the focus.
  EXPECT_TRUE(components::events::TabPressed(*form, true));
  EXPECT_EQ(form->ActiveControl(), form->Button);
  // Hiding a container takes the focus from what is inside it, and its extent goes.
  form->Panel->SetVisible(false);
  EXPECT_EQ(form->ActiveControl(), nullptr);
  EXPECT_FALSE(sim.ScrollBarsShown(horizontal, vertical));
  form->Panel->SetVisible(true);
  EXPECT_TRUE(sim.ScrollBarsShown(horizontal, vertical));
}

TEST_F(LayerTest, EntryPointsDropInputForControlsThatCannotTakeIt) {
  Create(
      InPanel("    object Edit: TEdit\n      Text = 'a'\n      OnChange = EditChanged\n"
              "      TabOrder = 0\n    end\n"
              "    object Button: TButton\n      TabOrder = 1\n    end\n"));
  form->Show();
  ASSERT_EQ(form->ActiveControl(), form->Edit);
  // Tab is the layer's, whether or not the focus moves: with one control left there is nowhere
  // to go.
  EXPECT_TRUE(components::events::TabPressed(*form, true));
  EXPECT_EQ(form->ActiveControl(), form->Button);
  form->Edit->SetEnabled(false);
  EXPECT_TRUE(components::events::TabPressed(*form, true));
  EXPECT_EQ(form->ActiveControl(), form->Button);
  EXPECT_TRUE(components::events::TabPressed(*form, false));
  EXPECT_EQ(form->ActiveControl(), form->Button);
  // A disabled field takes no text and no focus, whatever the backend still reports.
  components::events::TextEdited(*form->Edit, "abc");
  EXPECT_EQ(form->Edit->Text(), "a");
  components::events::FocusEntered(*form->Edit);
  EXPECT_EQ(form->ActiveControl(), form->Button);
  EXPECT_TRUE(form->calls.empty());
  form->Edit->SetEnabled(true);
  components::events::TextEdited(*form->Edit, "abc");
  EXPECT_EQ(form->calls, (std::vector<std::string>{"Change:abc"}));
  components::events::FocusEntered(*form->Edit);
  EXPECT_EQ(form->ActiveControl(), form->Edit);
}

// A change reported as what it changed is spliced into the field's text: OnChange follows once,
// with the whole text, unless the splice leaves the text as it was; a disabled field drops it.
TEST_F(LayerTest, AChangeReportedByItsPlaceIsSplicedIntoTheWholeText) {
  Create(
      InPanel("    object Edit: TEdit\n      Text = 'abcdef'\n      OnChange = EditChanged\n"
              "      TabOrder = 0\n    end\n"));
  form->Show();
  struct Case {
    const char* name;
    std::size_t offset, length;
    std::string inserted;
    std::string field;
  };
  const Case cases[] = {
      {"TypedAtTheEnd", 6, 0, "7", "abcdef7"},
      {"TypedAtTheStart", 0, 0, "3", "3abcdef7"},
      {"SelectionReplaced", 2, 2, "\xE2\x82\xAC",
       "3a\xE2\x82\xAC"
       "def7"},
      {"Deleted", 0, 2, "",
       "\xE2\x82\xAC"
       "def7"},
      {"LengthPastTheEnd", 5, 100, "x",
       "\xE2\x82\xAC"
       "dex"},
  };
  for (const Case& c : cases) {
    form->calls.clear();
    EXPECT_TRUE(components::events::TextReplaced(*form->Edit, c.offset, c.length, c.inserted))
        << c.name;
    EXPECT_EQ(form->Edit->Text(), c.field) << c.name;
    EXPECT_EQ(form->calls, (std::vector<std::string>{"Change:" + c.field})) << c.name;
  }
  form->calls.clear();
  EXPECT_TRUE(components::events::TextReplaced(*form->Edit, 3, 2, "de"));
  EXPECT_TRUE(form->calls.empty());
  form->Edit->SetEnabled(false);
  EXPECT_FALSE(components::events::TextReplaced(*form->Edit, 0, 0, "9"));
  EXPECT_FALSE(components::events::TextEdited(*form->Edit, "9"));
  EXPECT_EQ(form->Edit->Text(),
            "\xE2\x82\xAC"
            "dex");
  EXPECT_TRUE(form->calls.empty());
}

// A long text's storage goes once a short text replaces it, whether the user or the program
// wrote either of them.
TEST_F(LayerTest, AShortTextGivesBackTheStorageOfALongOne) {
  Create(InPanel("    object Edit: TEdit\n      OnChange = EditChanged\n    end\n"));
  form->Show();
  const std::string long_text(4 << 20, '9');
  struct Case {
    bool longByUser, shortByUser;
  };
  for (const Case c :
       {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
    SCOPED_TRACE(std::to_string(c.longByUser) + std::to_string(c.shortByUser));
    if (c.longByUser) {
      components::events::TextEdited(*form->Edit, long_text);
    } else {
      form->Edit->SetText(long_text);
    }
    ASSERT_EQ(form->Edit->Text().size(), long_text.size());
    if (c.shortByUser) {
      components::events::TextEdited(*form->Edit, "12");
    } else {
      form->Edit->SetText("12");
    }
    EXPECT_EQ(form->Edit->Text(), "12");
    EXPECT_LT(form->Edit->Text().capacity(), 64 * 1024u);
  }
  // The same when the user's change is reported by its place.
  components::events::TextEdited(*form->Edit, long_text);
  components::events::TextReplaced(*form->Edit, 1, long_text.size(), "2");
  EXPECT_EQ(form->Edit->Text(), "92");
  EXPECT_LT(form->Edit->Text().capacity(), 64 * 1024u);
}

// Every report answers whether the layer took it: the controls' input while they take input, and
// none of it once they do not (here, on a disabled panel); a repaint unless the form is
// minimised; a tick while the timer has a handler; the window system's other reports always.
TEST_F(LayerTest, EveryReportSaysWhetherTheLayerTookIt) {
  Create(
      "object F: TTestForm\n  Width = 300\n  Height = 200\n"
      "  object Panel: TPanel\n    Width = 280\n    Height = 100\n"
      "    object Edit: TEdit\n      OnChange = EditChanged\n    end\n"
      "    object Button: TButton\n    end\n"
      "    object Bar: TTrackBar\n      Max = 10\n    end\n"
      "  end\n  object Timer: TTimer\n    Interval = 100\n  end\nend\n");
  form->Show();
  namespace events = components::events;
  struct Report {
    const char* name;
    std::function<bool()> report;
  };
  const std::vector<Report> input = {
      {"KeyTyped",
       [&] {
         char32_t typed = U'5';
         return events::KeyTyped(*form->Edit, typed);
       }},
      {"TextEdited", [&] { return events::TextEdited(*form->Edit, "12"); }},
      {"TextReplaced", [&] { return events::TextReplaced(*form->Edit, 0, 1, "3"); }},
      {"Clicked", [&] { return events::Clicked(*form->Button); }},
      {"Scrolled", [&] { return events::Scrolled(*form->Bar, 4); }},
      {"FocusEntered", [&] { return events::FocusEntered(events::Windowed(*form->Bar)); }},
  };
  for (const Report& r : input) EXPECT_TRUE(r.report()) << r.name;
  // The slider has the focus now: the same report again is dropped.
  EXPECT_FALSE(events::FocusEntered(events::Windowed(*form->Bar)));
  EXPECT_TRUE(events::TabPressed(events::Windowed(*form->Bar), true));
  form->Panel->SetEnabled(false);
  for (const Report& r : input) EXPECT_FALSE(r.report()) << r.name;

  // The timer has no handler to tick.
  EXPECT_FALSE(events::TimerFired(*form->Timer));
  EXPECT_TRUE(events::Paint(*form, components::TRect{0, 0, 10, 10}, true));
  EXPECT_TRUE(events::Minimized(*form, true));
  EXPECT_FALSE(events::Paint(*form, components::TRect{0, 0, 10, 10}, true));
  EXPECT_TRUE(events::Minimized(*form, false));
  EXPECT_TRUE(events::Resized(*form, 320, 220));
  EXPECT_TRUE(events::CloseRequested(*form));
}

TEST_F(LayerTest, TypedCharactersReachTheFilterAsEightBitCodes) {
  Create(InPanel("    object Edit: TEdit\n      OnKeyPress = KeyPressed\n    end\n"));
  form->Show();
  struct Case {
    char32_t typed, inserted;
    const char* seen;
  };
  const Case cases[] = {
      {U'b', U'b', "Key:b"},
      {U'x', U'y', "Key:x"},      // replaced by the filter
      {0xE9, 0xE9, "Key:\xE9"},   // Latin-1 passes as its own code
      {0x20AC, 0x20AC, "Key:?"},  // beyond 8 bits: seen as '?', passed as typed
  };
  for (const Case& c : cases) {
    form->calls.clear();
    char32_t typed = c.typed;
    EXPECT_TRUE(components::events::KeyTyped(*form->Edit, typed));
    EXPECT_EQ(typed, c.inserted);
    EXPECT_EQ(form->calls, (std::vector<std::string>{c.seen}));
  }
}

namespace {
void Throw42(components::TObject*) {
  throw 42;
}
}  // namespace

TEST_F(LayerTest, AnErrorOfAnyKindFromOnCreateIsReportedAndTheFormStays) {
  TTestForm::nextDescription = "object F: TTestForm\n  Width = 300\nend\n";
  // OnCreate bound after the description, before construction ends: through a form class that
  // binds it in its constructor.
  struct TThrowingForm : TTestForm {
    explicit TThrowingForm(components::TComponent* owner) : TTestForm(owner) { OnCreate = Throw42; }
    const char* ClassName() const override { return "TTestForm"; }
  };
  TThrowingForm* throwing = nullptr;
  components::Application->CreateForm(throwing);
  ASSERT_NE(throwing, nullptr);
  EXPECT_EQ(components::Application->MainForm(), throwing);
  ASSERT_EQ(sim.MessageBoxes().size(), 1u);
  EXPECT_EQ(sim.MessageBoxes()[0].request.text, "Unknown error.");
}

TEST_F(LayerTest, ReportsFromARepaintOrATickOpenOnceTheCallHasReturned) {
  Create(
      "object F: TTestForm\n  OnPaint = Failing\n  object Button: TButton\n"
      "    OnClick = Failing\n  end\n  object Timer: TTimer\n    Interval = 100\n"
      "    OnTimer = Failing\n  end\nend\n");
  form->Show();
  sim.Pump();
  sim.ClearCanvasLog();
  const std::size_t before = sim.MessageBoxes().size();
  bool inCall = false;
  std::vector<bool> openedInCall;
  sim.OnMessageBox([&](const components::MessageBoxRequest&) { openedInCall.push_back(inCall); });
  struct Case {
    const char* name;
    std::function<void()> call;
    bool deferred;
  };
  const Case cases[] = {
      {"paint",
       [&] {
         components::events::Paint(*form, {0, 0, 10, 10}, true);
       },
       true},
      {"tick", [&] { components::events::TimerFired(*form->Timer); }, true},
      {"click", [&] { components::events::Clicked(*form->Button); }, false},
  };
  for (const Case& c : cases) {
    openedInCall.clear();
    inCall = true;
    c.call();
    inCall = false;
    EXPECT_EQ(openedInCall.size(), c.deferred ? 0u : 1u) << c.name;
    sim.Pump();
    // Once: a deferred report outside the call, any other inside it.
    EXPECT_EQ(openedInCall, std::vector<bool>{!c.deferred}) << c.name;
  }
  EXPECT_EQ(sim.MessageBoxes().size(), before + 3);
}

TEST_F(LayerTest, PeersGetEveryPropertyAtCreationAndEveryLaterWrite) {
  Create(InPanel(
      "    object Edit: TEdit\n      MaxLength = 4\n    end\n"
      "    object Bar: TTrackBar\n      Orientation = trVertical\n      TickStyle = tsNone\n"
      "      Frequency = 5\n      LineSize = 3\n      PageSize = 9\n"
      "      SelStart = 0\n      SelEnd = 0\n    end\n"));
  using Look = sim::SimBackend::SliderLook;
  using Panel = sim::SimBackend::PanelLook;
  const components::Rgb face{240, 240, 240}, white{255, 255, 255}, shadow{160, 160, 160};
  // The controls' peers come with the first show.
  form->Show();
  // Every peer got its component's name: the simulation finds its controls by it.
  EXPECT_EQ(sim.ControlNames(), (std::vector<std::string>{"Bar", "Edit", "F", "Panel"}));
  EXPECT_EQ(sim.FieldMaxLength("Edit"), 4);
  EXPECT_EQ(sim.PeerSliderLook("Bar"),
            (Look{components::TTrackBarOrientation::trVertical, components::TTickStyle::tsNone,
                  components::TTickMark::tmBottomRight, 5, 3, 9}));
  EXPECT_EQ(sim.PeerPanelLook("Panel"),
            (Panel{components::TBevelCut::bvRaised, 1, face, white, shadow}));
  // The font's colour reaches a peer as its screen colour.
  EXPECT_EQ(sim.PeerFontColor("Edit"), (components::Rgb{0, 0, 0}));

  form->Edit->SetMaxLength(2);
  form->Bar->SetOrientation(components::TTrackBarOrientation::trHorizontal);
  form->Bar->SetTickStyle(components::TTickStyle::tsAuto);
  form->Bar->SetTickMarks(components::TTickMark::tmBoth);
  form->Bar->SetFrequency(2);
  form->Bar->SetLineSize(1);
  form->Bar->SetPageSize(4);
  form->Panel->SetBevelOuter(components::TBevelCut::bvLowered);
  form->Panel->SetBevelWidth(2);
  form->Panel->SetColor(components::clRed);
  components::TFont font = form->Font();
  font.Color = components::clRed;
  form->SetFont(font);
  EXPECT_EQ(sim.FieldMaxLength("Edit"), 2);
  EXPECT_EQ(sim.PeerSliderLook("Bar"),
            (Look{components::TTrackBarOrientation::trHorizontal, components::TTickStyle::tsAuto,
                  components::TTickMark::tmBoth, 2, 1, 4}));
  EXPECT_EQ(sim.PeerPanelLook("Panel"),
            (Panel{components::TBevelCut::bvLowered, 2, {255, 0, 0}, white, shadow}));
  EXPECT_EQ(sim.PeerFontColor("Edit"), (components::Rgb{255, 0, 0}));

  // The field takes no more than its most length from the user; the program's text is not cut.
  sim.Click("Edit");
  sim.Paste("abcdef");
  EXPECT_EQ(form->Edit->Text(), "ab");
  form->Edit->SetText("abcdef");
  EXPECT_EQ(sim.FieldText("Edit"), "abcdef");
}

// The form's own window is made before OnCreate, the controls' windows only with the first show
// (and once): making them does not hold up what OnCreate starts, such as the first tick one
// interval after OnCreate starts the timer. What was written before the show reaches them then.
TEST_F(LayerTest, ControlsGetTheirWindowsAtTheFirstShowAfterOnCreate) {
  Create(
      "object F: TTestForm\n  Width = 300\n  Height = 200\n  OnCreate = Created\n"
      "  object Panel: TPanel\n    Width = 280\n    Height = 100\n"
      "    object Edit: TEdit\n      Text = 'a'\n    end\n"
      "    object Bar: TTrackBar\n      Max = 9\n      Position = 2\n    end\n"
      "  end\nend\n");
  EXPECT_EQ(form->calls, (std::vector<std::string>{"Created"}));
  ASSERT_NE(form->Peer(), nullptr);
  for (const components::TControl* control :
       std::initializer_list<const components::TControl*>{form->Panel, form->Edit, form->Bar})
    EXPECT_EQ(control->Peer(), nullptr) << control->Name();
  EXPECT_EQ(sim.ControlNames(), (std::vector<std::string>{"F"}));

  form->Edit->SetText("b");
  form->Edit->SetEnabled(false);
  form->Bar->SetPosition(7);
  form->Show();
  EXPECT_EQ(sim.ControlNames(), (std::vector<std::string>{"Bar", "Edit", "F", "Panel"}));
  EXPECT_EQ(sim.FieldText("Edit"), "b");
  EXPECT_FALSE(sim.PeerEnabled("Edit"));
  EXPECT_EQ(sim.SliderPosition("Bar"), 7);

  // Closed and shown again, the form keeps the controls' peers it made.
  const components::ControlPeer* edit = form->Edit->Peer();
  form->Close();
  form->Show();
  EXPECT_EQ(form->Edit->Peer(), edit);
  EXPECT_EQ(sim.ControlNames(), (std::vector<std::string>{"Bar", "Edit", "F", "Panel"}));
}
