// The rules the components keep: timer countdowns, the edit's key and change events, focus and
// enabled state, label sizes, and the dispatch point's error report.
#include "LayerFixture.h"
#include "vcl/Events.h"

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
  } catch (const vcl::EOutOfResources& e) {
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
  sim.Click(*form->Edit);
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
  sim.Click(*form->Edit);
  sim.TypeChar('z');
  EXPECT_TRUE(form->calls.empty());
  EXPECT_EQ(vcl::events::KeyTyped(*form->Edit, 'z'), '\0');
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
  EXPECT_EQ(sim.FocusedControl(), form->Edit);
  form->Edit->SetEnabled(false);
  EXPECT_EQ(form->ActiveControl(), nullptr);
  EXPECT_EQ(sim.FocusedControl(), nullptr);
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
  auto* label = dynamic_cast<vcl::TLabel*>(form->Panel->Controls().at(0));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Width(), 3 * 7);
  EXPECT_EQ(label->Height(), 16);
  label->SetCaption("abcdef");
  EXPECT_EQ(label->Width(), 6 * 7);
}

TEST_F(LayerTest, DispatchReportsAnyErrorAndReturns) {
  Create(kTimerForm);
  bool after = false;
  vcl::Application->Dispatch([&] {
    throw std::runtime_error("plain failure");
    after = true;
  });
  EXPECT_FALSE(after);
  const char result =
      vcl::Application->Dispatch([]() -> char { throw vcl::EConvertError("x?"); }, 'f');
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
  EXPECT_TRUE(vcl::Application->Components().empty());
}

TEST_F(LayerTest, WindowSizeIsBoundedWhateverTheDescriptionAsks) {
  // The width wraps the right edge around to a huge positive span.
  Create(
      "object F: TTestForm\n  Width = -2147483647\n  Height = 2147483647\n"
      "  Left = -2147483648\nend\n");
  EXPECT_GE(sim.ClientWidth(), 0);
  EXPECT_LE(sim.ClientWidth(), 4096);
  EXPECT_LE(sim.ClientHeight(), 4096);
}
