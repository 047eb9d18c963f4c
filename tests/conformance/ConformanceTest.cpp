// What a user sees of the program, the same on every backend: the radius field's key filter,
// paste, clamp and error report; Stop/Start and the tick interval; the slider; focus and tab
// order; the dots on screen; minimise, restore and close; the failures at start-up. Written once
// against the driver; each backend's test executable links its own.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Driver.h"
#include "LongTexts.h"
#include "backends/kit/LongTextView.h"
#include "backends/kit/Unicode.h"
#include "components/Application.h"
#include "components/Edit.h"
#include "components/Form.h"
#include "components/Label.h"
#include "ui/Unit1.h"

namespace conformance {
namespace {

using longtexts::MixedText;
using longtexts::SameText;

// Skips the running test, with the platform's reason, when it cannot show a behaviour.
#define SKIP_UNLESS(ability) \
  if (const auto reason = d->Cannot(ability); reason.has_value()) GTEST_SKIP() << *reason

constexpr components::Rgb kBlack{0, 0, 0};
constexpr components::Rgb kRed{255, 0, 0};
// Bounds for waiting on real clocks: long enough for a loaded machine, only reached on a fault.
constexpr std::uint64_t kPatience = 10000;

std::string RadiusLabel(const std::string& text) {
  return "Radius:=" + text;
}

// The conversion error's message as the report shows it.
std::string NotAnInteger(const std::string& text) {
  std::string message = "'";
  message += text;
  message += "' is not a valid integer value.";
  return message;
}

std::int32_t HalfSideOf(std::int32_t radius) {
  return static_cast<std::int32_t>(
      std::trunc(std::cos(45.0L * 0.0174532925199432957691L) * static_cast<long double>(radius)));
}

class Conformance : public ::testing::Test {
 protected:
  std::unique_ptr<Driver> d = MakeDriver();

  // Runs the program, steps inside its loop, and expects the exit code 0 after the close.
  void Run(const std::function<void()>& steps, const Launch& launch = {}) {
    bool ran = false;
    const int exitCode = d->Run(launch, [&] {
      ran = true;
      steps();
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(Form1, nullptr);
  }

  static double Angle() { return Form1->Orbit.Angle; }
  bool WaitForTicks(int count) {
    const double target = Angle() + count;
    return d->WaitUntil([target] { return Angle() >= target; }, kPatience + count * 1000ull);
  }
  void Stop() {
    ASSERT_EQ(d->Text("Button1"), "Stop");
    d->Click("Button1");
    ASSERT_EQ(d->Text("Button1"), "Start");
    ASSERT_FALSE(Form1->Timer1->Enabled());
  }
  // Clicks "Start" and waits for the first tick: how long after the click it came, and the angle
  // it left. Recorded inside the tick, so that a loaded machine's late wake-up does not count.
  struct FirstTick {
    std::uint64_t afterMs = 0;
    double angle = 0;
  };
  FirstTick StartAndAwaitTheFirstTick() {
    // Shared with the handler, which stays bound: binding another restarts the countdown.
    auto first = std::make_shared<std::optional<FirstTick>>();
    const components::TNotifyEvent tick = Form1->Timer1->OnTimer();
    Driver* driver = d.get();
    const std::uint64_t clickedAt = d->Now();
    Form1->Timer1->SetOnTimer([first, tick, driver, clickedAt](components::TObject* sender) {
      tick(sender);
      if (!first->has_value()) *first = FirstTick{driver->Now() - clickedAt, Angle()};
    });
    d->Click("Button1");
    EXPECT_TRUE(d->WaitUntil([first] { return first->has_value(); }, kPatience));
    return first->value_or(FirstTick{});
  }
  // A tick on a virtual clock comes exactly on time; a real clock's timer may round its
  // millisecond, but never comes a whole millisecond early.
  void ExpectOnTime(std::uint64_t afterMs, std::uint64_t intervalMs) {
    if (d->VirtualTime()) {
      EXPECT_EQ(afterMs, intervalMs);
    } else {
      EXPECT_GE(afterMs + 1, intervalMs);
    }
  }
  // What the field's control holds of a text given it last as a whole (pasted, cut, set by the
  // program): on a platform that holds a long text as a view, a view of the text's end at most a
  // view long, else all of it.
  void ExpectTheControlHoldsTheEndOf(const std::string& whole) {
    const std::string held = d->ControlText("Edit1");
    const std::size_t units = kit::Utf8ToUtf16<char16_t>(held).size();
    const std::size_t view = kit::LongTextView::kViewLength;
    if (d->Cannot(Ability::TextView) || kit::Utf8ToUtf16<char16_t>(whole).size() <= view) {
      EXPECT_TRUE(SameText(held, whole));
      return;
    }
    EXPECT_GT(units, view - 2);  // a view never ends in half a pair
    EXPECT_LE(units, view);
    EXPECT_TRUE(held.size() <= whole.size() && whole.ends_with(held)) << held.size() << " bytes";
  }
  // Counts the message boxes from now on in boxesCounted, each closed with its first button.
  void CountBoxes() {
    d->OnMessageBox([this](const MessageBoxView&) { ++boxesCounted; });
  }
  int boxesCounted = 0;
  // The radius field's whole text replaced as the user would: select all, paste.
  void ReplaceField(const std::string& text) {
    d->Click("Edit1");
    ASSERT_TRUE(d->HasFocus("Edit1"));
    d->Press(Key::SelectAll);
    d->Paste(text);
  }
};

// --- Start-up ---------------------------------------------------------------------------------

TEST_F(Conformance, StartsRunningWithTheDesignedControls) {
  Run([&] {
    EXPECT_EQ(d->Caption(), "Form1");
    EXPECT_EQ(d->Text("Label1"), "Radius:=100");
    EXPECT_EQ(d->Text("Label2"), "Speed:=45");
    EXPECT_EQ(d->Text("Button1"), "Stop");
    EXPECT_EQ(d->Text("Edit1"), "100");
    EXPECT_EQ(d->SliderPosition("TrackBar1"), 45);
    EXPECT_FALSE(d->Enabled("Edit1"));
    EXPECT_FALSE(d->Enabled("TrackBar1"));
    EXPECT_TRUE(d->Enabled("Button1"));
    EXPECT_EQ(Form1->Timer1->Interval(), 22u);
    // The focus goes to the first enabled control in tab order: the field is disabled.
    EXPECT_EQ(d->Focused(), "Button1");
    EXPECT_EQ(d->MessageBoxesShown(), 0);
  });
}

// --- The radius field -------------------------------------------------------------------------

struct TypedCase {
  const char* name;
  char32_t typed;
  const char* after;  // the field's text after the character is typed at the end of "10"
};

const TypedCase kTyped[] = {
    {"Digit", U'5', "105"},
    {"Zero", U'0', "100"},
    {"Letter", U'a', "10"},
    {"CapitalLetter", U'A', "10"},
    {"MinusSign", U'-', "10"},
    {"Blank", U' ', "10"},
    {"DecimalPoint", U'.', "10"},
    {"Enter", U'\r', "10"},
    {"Escape", U'\x1b', "10"},
    {"CtrlA", U'\x01', "10"},
    {"CtrlV", U'\x16', "10"},
    {"Latin1Letter", U'\u00e9', "10"},
    {"BeyondEightBits", U'\u20ac', "10"},
    {"Backspace", U'\b', "1"},
};

TEST_F(Conformance, TheFieldTakesDigitsAndBackspaceOnlyWhenTyped) {
  Run([&] {
    Stop();
    for (const TypedCase& c : kTyped) {
      ReplaceField("10");
      ASSERT_EQ(d->Text("Edit1"), "10") << c.name;
      d->Type(c.typed);
      EXPECT_EQ(d->Text("Edit1"), c.after) << c.name;
      EXPECT_EQ(Form1->Edit1->Text(), c.after) << c.name;
      EXPECT_EQ(d->Text("Label1"), RadiusLabel(c.after)) << c.name;
      EXPECT_EQ(Form1->Orbit.Radius, std::stoi(c.after)) << c.name;
    }
    EXPECT_EQ(d->MessageBoxesShown(), 0);
  });
}

struct PastedCase {
  const char* name;
  const char* pasted;
  std::int32_t radius, halfSide;
};

const PastedCase kPasted[] = {
    {"Negative", "-5", -5, -3},       {"LeadingZeros", "007", 7, 4},  {"Zero", "0", 0, 0},
    {"LeadingBlanks", "  12", 12, 8}, {"Hexadecimal", "$10", 16, 11}, {"Hundred", "100", 100, 70},
};

TEST_F(Conformance, TypingAndEditingKeysChangeTheFieldAsUsual) {
  Run([&] {
    Stop();
    d->Click("Edit1");
    d->Press(Key::End);
    d->TypeText("a- .\r\x1b\x16");
    EXPECT_EQ(d->Text("Edit1"), "100");
    d->Press(Key::Backspace);
    d->Press(Key::Backspace);
    EXPECT_EQ(Form1->Edit1->Text(), "1");
    EXPECT_EQ(d->Text("Label1"), "Radius:=1");
    d->TypeText("5x0");
    EXPECT_EQ(Form1->Edit1->Text(), "150");
    EXPECT_EQ(Form1->Orbit.Radius, 150);
    EXPECT_EQ(Form1->Orbit.HalfSide, 106);
    d->Press(Key::Home);
    d->Press(Key::Delete);
    EXPECT_EQ(Form1->Edit1->Text(), "50");
    EXPECT_EQ(d->Text("Edit1"), "50");
    EXPECT_EQ(Form1->Orbit.HalfSide, 35);
    EXPECT_EQ(d->MessageBoxesShown(), 0);
  });
}

// Ctrl with a letter in the field, as the platform types it. Where it types the letter's control
// character, the key filter sees that first, and what the filter withholds (every control character
// but backspace) does not act, the field's own select-all, copy, paste, cut and undo among them;
// one that a filter lets through does that action. Where the field takes the key as a shortcut and
// types nothing, the filter sees nothing and the shortcut acts.
struct CtrlCase {
  char letter;
  // Run with "10" in the field, its caret at the end, and "5" on the clipboard.
  std::function<void(Driver&)> before;
  // Shows what the key did.
  std::function<void(Driver&)> after;
  const char* withheld;  // the field's text and the clipboard's when the key did nothing
  const char* withheldClipboard;
  const char* acted;  // and when it acted
  const char* actedClipboard;
};

const std::vector<CtrlCase>& CtrlCases() {
  static const std::vector<CtrlCase> cases = {
      {'V', nullptr, nullptr, "10", "5", "105", "5"},
      {'A', nullptr, [](Driver& d) { d.Type(U'7'); }, "107", "5", "7", "5"},
      {'C', [](Driver& d) { d.Press(Key::SelectAll); }, nullptr, "10", "5", "10", "10"},
      {'X', [](Driver& d) { d.Press(Key::SelectAll); }, nullptr, "10", "5", "", "10"},
      {'Z', [](Driver& d) { d.Paste("7"); }, nullptr, "107", "7", "10", "7"},
  };
  return cases;
}

TEST_F(Conformance, CtrlWithALetterIsATypedCharacterWhereThePlatformTypesIt) {
  Run([&] {
    Stop();
    std::vector<int> codes;
    const components::TKeyPressEvent filter = Form1->Edit1->OnKeyPress;
    for (const bool withholding : {true, false}) {
      // The program's filter, or one that lets control characters through and leaves the rest to
      // the program's.
      Form1->Edit1->OnKeyPress = [&codes, filter, withholding](components::TObject* sender,
                                                               char& key) {
        codes.push_back(static_cast<unsigned char>(key));
        if (withholding || static_cast<unsigned char>(key) >= 0x20) filter(sender, key);
      };
      for (const CtrlCase& c : CtrlCases()) {
        SCOPED_TRACE(std::string("Ctrl+") + c.letter +
                     (withholding ? ", withheld" : ", let through"));
        ReplaceField("10");
        d->Press(Key::End);
        d->SetClipboard("5");
        if (c.before) c.before(*d);
        codes.clear();
        d->PressCtrlWith(c.letter);
        const std::optional<char32_t> typed = d->TypedWithCtrl(c.letter);
        EXPECT_EQ(codes, typed ? std::vector<int>{static_cast<int>(*typed)} : std::vector<int>{});
        if (c.after) c.after(*d);
        const bool acts = !typed || !withholding;
        const std::string field = acts ? c.acted : c.withheld;
        EXPECT_EQ(d->Text("Edit1"), field);
        EXPECT_EQ(Form1->Edit1->Text(), field);
        // An emptied field keeps the last radius.
        EXPECT_EQ(Form1->Orbit.Radius, field.empty() ? 10 : std::stoi(field));
        EXPECT_EQ(d->Clipboard(), acts ? c.actedClipboard : c.withheldClipboard);
      }
    }
    Form1->Edit1->OnKeyPress = filter;
    EXPECT_EQ(d->MessageBoxesShown(), 0);
  });
}

// The field keeps its platform's undo for small edits, but none past the layer's limit of
// characters before or after an edit: a large pasted text is not taken back, nor does it come
// back once replaced.
TEST_F(Conformance, TheFieldKeepsNoUndoPastItsLimit) {
  Run([&] {
    Stop();
    // A deletion after the paste: one edit of its own on every platform.
    ReplaceField("10");
    d->Press(Key::Home);
    d->Press(Key::Delete);
    ASSERT_EQ(d->Text("Edit1"), "0");
    d->Press(Key::Undo);
    EXPECT_EQ(d->Text("Edit1"), "10");
    EXPECT_EQ(Form1->Edit1->Text(), "10");
    EXPECT_EQ(Form1->Orbit.Radius, 10);

    // Leading zeros: a radius of 12, one character past the limit.
    const std::string large = std::string(components::TEdit::kUndoLimit - 1, '0') + "12";
    ReplaceField(large);
    ASSERT_EQ(Form1->Edit1->Text(), large);
    d->Press(Key::Undo);
    EXPECT_EQ(d->Text("Edit1"), large);
    EXPECT_EQ(Form1->Edit1->Text(), large);
    EXPECT_EQ(Form1->Orbit.Radius, 12);

    ReplaceField("34");
    d->Press(Key::Undo);
    EXPECT_EQ(d->Text("Edit1"), "34");
    EXPECT_EQ(Form1->Edit1->Text(), "34");
    EXPECT_EQ(Form1->Orbit.Radius, 34);
    EXPECT_EQ(d->MessageBoxesShown(), 0);
  });
}

// The ways a text is pasted over the field's selected text: the field's own paste, and where the
// platform has them (Ability::ClipboardCommands) the keyboard's Shift+Insert and the context
// menu's Paste.
struct PasteWay {
  const char* name;
  bool clipboardCommand;
  std::function<void(Driver&, const std::string&)> paste;
};

const std::vector<PasteWay>& PasteWays() {
  static const std::vector<PasteWay> ways = {
      {"the field's paste", false, [](Driver& d, const std::string& text) { d.Paste(text); }},
      {"Shift+Insert", true,
       [](Driver& d, const std::string& text) {
         d.SetClipboard(text);
         d.Press(Key::ShiftInsert);
       }},
      {"the context menu", true,
       [](Driver& d, const std::string& text) {
         d.SetClipboard(text);
         d.FromContextMenu("Edit1", MenuItem::Paste);
       }},
  };
  return ways;
}

TEST_F(Conformance, PastedTextGoesInUnfiltered) {
  Run([&] {
    Stop();
    // The key filter sees nothing of a paste.
    std::vector<int> filtered;
    const components::TKeyPressEvent filter = Form1->Edit1->OnKeyPress;
    Form1->Edit1->OnKeyPress = [&filtered, filter](components::TObject* sender, char& key) {
      filtered.push_back(static_cast<unsigned char>(key));
      filter(sender, key);
    };
    for (const PasteWay& way : PasteWays()) {
      if (way.clipboardCommand && d->Cannot(Ability::ClipboardCommands)) continue;
      SCOPED_TRACE(way.name);
      for (const PastedCase& c : kPasted) {
        ReplaceField("50");
        filtered.clear();
        d->Press(Key::SelectAll);
        way.paste(*d, c.pasted);
        EXPECT_EQ(filtered, std::vector<int>{}) << c.name;
        EXPECT_EQ(d->Text("Edit1"), c.pasted) << c.name;
        EXPECT_EQ(d->Text("Label1"), RadiusLabel(c.pasted)) << c.name;
        EXPECT_EQ(Form1->Orbit.Radius, c.radius) << c.name;
        EXPECT_EQ(Form1->Orbit.HalfSide, c.halfSide) << c.name;
      }
    }
    Form1->Edit1->OnKeyPress = filter;
    EXPECT_EQ(d->MessageBoxesShown(), 0);
  });
}

// Each edit of the field is one change; a typed digit that takes the radius past the largest
// brings the program's write-back of the largest, a change of its own inside the typed one.
TEST_F(Conformance, OneChangeForEachEditAndTheClampedWriteBackOnce) {
  Run([&] {
    Stop();
    // The largest radius's digits but its last: a zero typed after them stays below it, a second
    // one goes past it.
    const std::int32_t max = Form1->Orbit.MaxRadius;
    ASSERT_GE(max, 10);
    ReplaceField(std::to_string(max / 10));
    d->Press(Key::End);
    int changes = 0;
    const components::TNotifyEvent changed = Form1->Edit1->OnChange;
    Form1->Edit1->OnChange = [&changes, changed](components::TObject* sender) {
      ++changes;
      changed(sender);
    };
    d->Type(U'0');
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Form1->Orbit.Radius, max / 10 * 10);
    d->Type(U'0');  // clamped
    EXPECT_EQ(changes, 3);
    const std::string clamped = std::to_string(max);
    EXPECT_EQ(d->Text("Edit1"), clamped);
    EXPECT_EQ(d->Text("Label1"), RadiusLabel(clamped));
    EXPECT_EQ(Form1->Orbit.Radius, max);
    d->Press(Key::End);
    d->Press(Key::Backspace);
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(d->Text("Edit1"), clamped.substr(0, clamped.size() - 1));
    Form1->Edit1->OnChange = changed;
  });
}

TEST_F(Conformance, AnEmptyFieldKeepsTheLastRadius) {
  Run([&] {
    Stop();
    d->Click("Edit1");
    d->Press(Key::SelectAll);
    d->Press(Key::Backspace);
    EXPECT_EQ(d->Text("Edit1"), "");
    EXPECT_EQ(d->Text("Label1"), "Radius:=100");
    EXPECT_EQ(Form1->Orbit.Radius, 100);
    EXPECT_EQ(Form1->Orbit.HalfSide, 70);
    // Started empty, the animation goes on at the last radius and the field stays empty.
    d->Click("Button1");
    EXPECT_TRUE(WaitForTicks(1));
    EXPECT_EQ(d->Text("Edit1"), "");
    EXPECT_EQ(Form1->Orbit.Radius, 100);
  });
}

// Rows of radius texts against the largest radius that fits the window (it depends on the
// window's size, and so on the platform's frame).
struct ClampCase {
  const char* name;
  bool typed;  // typed digit by digit into the emptied field, or pasted whole
  std::function<std::string(std::int32_t max)> text;
  bool clamped;
};

const std::vector<ClampCase>& ClampCases() {
  static const std::vector<ClampCase> cases = {
      {"TypedAbove", true, [](std::int32_t max) { return std::to_string(max + 1); }, true},
      {"TypedEqual", true, [](std::int32_t max) { return std::to_string(max); }, false},
      {"PastedFarAbove", false, [](std::int32_t) { return std::string("99999"); }, true},
      {"PastedEqualWithLeadingZero", false,
       [](std::int32_t max) { return std::string("0").append(std::to_string(max)); }, false},
      {"PastedBelow", false, [](std::int32_t max) { return std::to_string(max - 1); }, false},
  };
  return cases;
}

TEST_F(Conformance, ARadiusAboveTheLargestIsClampedAndWrittenBack) {
  Run([&] {
    Stop();
    const std::int32_t max = Form1->Orbit.MaxRadius;
    ASSERT_GT(max, 10);
    for (const ClampCase& c : ClampCases()) {
      const std::string text = c.text(max);
      if (c.typed) {
        d->Click("Edit1");
        d->Press(Key::SelectAll);
        d->Press(Key::Backspace);
        d->TypeText(text);
      } else {
        ReplaceField(text);
      }
      const std::string shown = c.clamped ? std::to_string(max) : text;
      const std::int32_t radius = c.clamped ? max : std::stoi(text);
      EXPECT_EQ(d->Text("Edit1"), shown) << c.name;
      EXPECT_EQ(Form1->Edit1->Text(), shown) << c.name;
      EXPECT_EQ(d->Text("Label1"), RadiusLabel(shown)) << c.name;
      EXPECT_EQ(Form1->Orbit.Radius, radius) << c.name;
      EXPECT_EQ(Form1->Orbit.HalfSide, HalfSideOf(radius)) << c.name;
    }
    EXPECT_EQ(d->MessageBoxesShown(), 0);
  });
}

struct ErrorCase {
  const char* name;
  const char* before;                // pasted first, and accepted
  std::function<void(Driver&)> act;  // then this fails
  const char* field;                 // the text that failed, which the field keeps
};

const std::vector<ErrorCase>& ErrorCases() {
  static const std::vector<ErrorCase> cases = {
      {"PastedLetters", "50",
       [](Driver& d) {
         d.Press(Key::SelectAll);
         d.Paste("1x");
       },
       "1x"},
      {"PastedBlanks", "50",
       [](Driver& d) {
         d.Press(Key::SelectAll);
         d.Paste("   ");
       },
       "   "},
      // Typed digits fail only past the 32-bit range: a digit in front of a run of zeros.
      {"TypedDigitBeforeZeros", "0000000000",
       [](Driver& d) {
         d.Press(Key::Home);
         d.Type(U'3');
       },
       "30000000000"},
  };
  return cases;
}

TEST_F(Conformance, ARadiusTextThatIsNoNumberBringsTheErrorBoxAndChangesNothing) {
  Run([&] {
    Stop();
    for (const ErrorCase& c : ErrorCases()) {
      ReplaceField(c.before);
      const std::int32_t radius = Form1->Orbit.Radius, halfSide = Form1->Orbit.HalfSide;
      ASSERT_EQ(radius, std::stoi(c.before)) << c.name;
      const std::string label = RadiusLabel(c.before);
      const int boxesBefore = d->MessageBoxesShown();
      std::vector<MessageBoxView> seen;
      d->OnMessageBox([&](const MessageBoxView& box) {
        seen.push_back(box);
        // Behind the open box the radius already stands as before.
        EXPECT_EQ(Form1->Orbit.Radius, radius) << c.name;
        d->PressButton("OK");
      });
      c.act(*d);
      d->OnMessageBox(nullptr);
      ASSERT_EQ(seen.size(), 1u) << c.name;
      EXPECT_EQ(d->MessageBoxesShown(), boxesBefore + 1) << c.name;
      EXPECT_EQ(seen[0].text, NotAnInteger(c.field)) << c.name;
      EXPECT_EQ(seen[0].caption, components::Application->Title()) << c.name;
      EXPECT_EQ(seen[0].buttons, std::vector<std::string>{"OK"}) << c.name;
      EXPECT_EQ(seen[0].icon, components::MessageIcon::Stop) << c.name;
      // After OK: the field keeps the text that failed, radius, half side and label theirs;
      // still stopped.
      EXPECT_EQ(d->Text("Edit1"), c.field) << c.name;
      EXPECT_EQ(Form1->Orbit.Radius, radius) << c.name;
      EXPECT_EQ(Form1->Orbit.HalfSide, halfSide) << c.name;
      EXPECT_EQ(d->Text("Label1"), label) << c.name;
      EXPECT_EQ(d->Text("Button1"), "Start") << c.name;
    }
  });
}

// A text far longer than any field shows (a pasted 120 kB of mixed text) is edited whole: a
// digit typed after End lands after its last character, one typed after Home before its first,
// Delete after Home takes the first, and typing over Select All replaces all of it.
TEST_F(Conformance, ALongPastedTextIsEditedWholeAtBothEnds) {
  Run([&] {
    Stop();
    const std::string text = MixedText(10000);
    int boxes = 0;
    d->OnMessageBox([&](const MessageBoxView&) {
      ++boxes;
      d->PressButton("OK");
    });
    struct Step {
      const char* name;
      std::function<void()> act;
      std::string field;
    };
    const Step steps[] = {
        {"Paste", [&] { ReplaceField(text); }, text},
        {"TypeAtEnd", [&] { d->Press(Key::End), d->Type(U'7'); }, text + "7"},
        {"TypeAtHome", [&] { d->Press(Key::Home), d->Type(U'3'); }, "3" + text + "7"},
        {"DeleteAfterTheCaret", [&] { d->Press(Key::Home), d->Press(Key::Delete); }, text + "7"},
    };
    for (const Step& step : steps) {
      const int before = boxes;
      // Where no window manager hands the focus back after the box, the click does.
      d->Click("Edit1");
      step.act();
      EXPECT_EQ(Form1->Edit1->Text(), step.field) << step.name;
      EXPECT_EQ(boxes, before + 1) << step.name;
      EXPECT_EQ(Form1->Orbit.Radius, 100) << step.name;
    }
    d->Click("Edit1");
    d->Press(Key::SelectAll);
    d->Type(U'5');
    d->OnMessageBox(nullptr);
    EXPECT_EQ(Form1->Edit1->Text(), "5");
    EXPECT_EQ(d->Text("Edit1"), "5");
    EXPECT_EQ(Form1->Orbit.Radius, 5);
    EXPECT_EQ(boxes, 4);
  });
}

// The field's own clipboard commands act on the whole of a long text while its control holds a
// view of it: the context menu's Paste puts all of a pasted 300 kB in (no integer: the error
// box), its Select All and Cut take all of it out and onto the clipboard, and its Paste over
// the whole of another long text replaces all of it; the keyboard's Ctrl+Insert copies all of it
// and Shift+Delete cuts all of it.
TEST_F(Conformance, TheFieldsClipboardCommandsActOnTheWholeLongText) {
  SKIP_UNLESS(Ability::ClipboardCommands);
  Run([&] {
    Stop();
    CountBoxes();
    d->Click("Edit1");
    d->Press(Key::SelectAll);
    d->Press(Key::Delete);
    ASSERT_EQ(Form1->Edit1->Text(), "");
    const std::string mixed = MixedText(6000);
    d->SetClipboard(mixed);
    d->FromContextMenu("Edit1", MenuItem::Paste);
    EXPECT_TRUE(d->WaitUntil([&] { return boxesCounted == 1; }, kPatience)) << "no error box";
    EXPECT_TRUE(SameText(Form1->Edit1->Text(), mixed));
    ExpectTheControlHoldsTheEndOf(mixed);
    EXPECT_EQ(Form1->Orbit.Radius, 100);

    d->Click("Edit1");
    d->FromContextMenu("Edit1", MenuItem::SelectAll);
    d->FromContextMenu("Edit1", MenuItem::Cut);
    EXPECT_EQ(Form1->Edit1->Text(), "");
    EXPECT_EQ(d->ControlText("Edit1"), "");
    EXPECT_TRUE(SameText(d->Clipboard(), mixed));
    EXPECT_EQ(boxesCounted, 1);  // an empty field is no error

    d->FromContextMenu("Edit1", MenuItem::Paste);
    EXPECT_TRUE(d->WaitUntil([&] { return boxesCounted == 2; }, kPatience)) << "no error box";
    EXPECT_TRUE(SameText(Form1->Edit1->Text(), mixed));

    // Leading zeros: radii. Pasted over all of another long text, a set one.
    const std::string first = std::string(30'000, '0') + "42";
    const std::string second = std::string(50'000, '0') + "17";
    Form1->Edit1->SetText(first);
    ASSERT_EQ(Form1->Orbit.Radius, 42);
    d->SetClipboard(second);
    d->Click("Edit1");
    d->Press(Key::SelectAll);
    d->FromContextMenu("Edit1", MenuItem::Paste);
    EXPECT_TRUE(d->WaitUntil([] { return Form1->Orbit.Radius == 17; }, kPatience));
    EXPECT_TRUE(SameText(Form1->Edit1->Text(), second));
    ExpectTheControlHoldsTheEndOf(second);
    // Copy and cut from the keyboard take the whole text.
    d->Press(Key::SelectAll);
    d->SetClipboard("");
    d->Press(Key::CtrlInsert);
    EXPECT_TRUE(SameText(d->Clipboard(), second));
    EXPECT_TRUE(SameText(Form1->Edit1->Text(), second));
    d->Press(Key::SelectAll);
    d->SetClipboard("");
    d->Press(Key::ShiftDelete);
    EXPECT_TRUE(SameText(d->Clipboard(), second));
    EXPECT_EQ(Form1->Edit1->Text(), "");
    EXPECT_EQ(d->ControlText("Edit1"), "");
    EXPECT_EQ(Form1->Orbit.Radius, 17);
    EXPECT_EQ(boxesCounted, 2);
    d->OnMessageBox(nullptr);
  });
}

// A text the program set with bytes that are no UTF-8 shows them as replacement characters;
// the user's first change gives the program the text as the field shows it, with the change,
// short or long, the malformed bytes at either end of a long one.
TEST_F(Conformance, AMalformedTextOfTheProgramBecomesTheShownTextAtTheFirstChange) {
  SKIP_UNLESS(Ability::TextAsCharacters);
  Run([&] {
    Stop();
    CountBoxes();
    for (const std::string& text : longtexts::MalformedTexts()) {
      SCOPED_TRACE(text.size());
      const int before = boxesCounted;
      // Set as the program sets it, without its handler (which would raise the error here).
      const components::TNotifyEvent changed = Form1->Edit1->OnChange;
      Form1->Edit1->OnChange = nullptr;
      Form1->Edit1->SetText(text);
      Form1->Edit1->OnChange = changed;
      d->Click("Edit1");
      d->Press(Key::End);
      d->Type(U'7');
      EXPECT_TRUE(d->WaitUntil([&] { return boxesCounted == before + 1; }, kPatience));
      EXPECT_TRUE(SameText(Form1->Edit1->Text(),
                           kit::Utf16ToUtf8<char16_t>(kit::Utf8ToUtf16<char16_t>(text)) + "7"));
    }
    d->OnMessageBox(nullptr);
  });
}

// Another program (assistive technology) sets the field's text outright: the outcome is that of
// a paste of that text over all of the field's, short or long, the call answered before the error
// box it may bring opens; the control holds a long one as a view of its end.
TEST_F(Conformance, AFieldTextSetFromOutsideIsAPasteOfItAnsweredBeforeTheErrorBox) {
  SKIP_UNLESS(Ability::TextFromOutside);
  // The radius after the text: kUnchanged for a text that is no integer (the error box, the
  // radius and label as they were), kLargest for one above the largest radius (clamped, the
  // largest written back with a change of its own inside the field's).
  constexpr std::int32_t kUnchanged = 0, kLargest = -1;
  struct Case {
    const char* name;
    std::string text;
    std::int32_t radius;
    int changes;
    bool quoted;  // the box quotes the text whole
  };
  const std::string zeros(50'000, '0');
  const std::vector<Case> cases = {
      {"no integer", "1005x", kUnchanged, 1, true},
      {"a long one, no integer", std::string(40'000, 'x'), kUnchanged, 1, false},
      {"above the largest", "1005", kLargest, 2, false},
      {"long, leading zeros", zeros + "42", 42, 1, false},
      {"long, above the largest", zeros + "999", kLargest, 2, false},
      {"a million characters, no integer", std::string(1'000'000, '7') + "x", kUnchanged, 1, false},
      {"leading zeros", "007", 7, 1, false},
      {"short", "64", 64, 1, false},
  };
  Run([&] {
    Stop();
    int changes = 0;
    const components::TNotifyEvent changed = Form1->Edit1->OnChange;
    Form1->Edit1->OnChange = [&changes, changed](components::TObject* sender) {
      ++changes;
      changed(sender);
    };
    const std::int32_t max = Form1->Orbit.MaxRadius;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      Form1->Edit1->SetText("100");
      ASSERT_EQ(Form1->Orbit.Radius, 100);
      changes = 0;
      std::vector<MessageBoxView> seen;
      d->OnMessageBox([&](const MessageBoxView& box) {
        seen.push_back(box);
        // The program answers assistive technology while the box is open.
        EXPECT_EQ(d->AccessibleName("Button1"), "Start");
      });
      const OutsideAnswer answer = d->SetTextFromOutside("Edit1", c.text);
      EXPECT_TRUE(answer.beforeAnyBox);
      EXPECT_NE(answer.taken, std::optional<bool>(false));
      const bool error = c.radius == kUnchanged;
      // At the answer the field holds the text, the box still to come.
      if (error) {
        EXPECT_TRUE(SameText(Form1->Edit1->Text(), c.text));
      }
      EXPECT_TRUE(d->WaitUntil([&] { return seen.size() == (error ? 1u : 0u); }, 3 * kPatience))
          << seen.size() << " boxes";
      d->OnMessageBox(nullptr);
      if (c.quoted) {
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].text, NotAnInteger(c.text));
        EXPECT_EQ(seen[0].icon, components::MessageIcon::Stop);
      }
      const std::string kept = c.radius == kLargest ? std::to_string(max) : c.text;
      EXPECT_TRUE(SameText(Form1->Edit1->Text(), kept));
      EXPECT_TRUE(SameText(d->AccessibleText("Edit1"), kept));
      ExpectTheControlHoldsTheEndOf(kept);
      EXPECT_EQ(changes, c.changes);
      if (error) {
        EXPECT_EQ(Form1->Orbit.Radius, 100);
        EXPECT_EQ(d->Text("Label1"), "Radius:=100");
      } else {
        const std::int32_t radius = c.radius == kLargest ? max : c.radius;
        EXPECT_EQ(Form1->Orbit.Radius, radius);
        EXPECT_EQ(Form1->Orbit.HalfSide, HalfSideOf(radius));
        // The label shows the field's text as it is, leading zeros and all.
        EXPECT_TRUE(SameText(d->Text("Label1"), RadiusLabel(kept)));
      }
    }
    Form1->Edit1->OnChange = changed;
  });
}

// What assistive technology and other programs read of the field is its whole text: one that
// the field holds whole (below the length above which it shows a view of it) and one far longer,
// pasted and then typed into, a radius with leading zeros (the label shows them all).
TEST_F(Conformance, ALongTextIsReadWholeFromOutsideBelowTheThresholdAndAboveIt) {
  Run([&] {
    Stop();
    struct Row {
      const char* name;
      std::string text;
    };
    const Row rows[] = {
        {"below the threshold", std::string(4000, '0') + "7"},
        {"above it", std::string(40'000, '0') + "7"},
    };
    for (const Row& row : rows) {
      SCOPED_TRACE(row.name);
      ReplaceField(row.text);
      EXPECT_EQ(Form1->Orbit.Radius, 7);
      std::string read = d->AccessibleText("Edit1");
      EXPECT_TRUE(read == row.text) << read.size() << " bytes read of " << row.text.size();
      d->Press(Key::End);
      d->Type(U'5');
      EXPECT_EQ(Form1->Orbit.Radius, 75);
      read = d->AccessibleText("Edit1");
      EXPECT_TRUE(read == row.text + "5") << read.size() << " bytes read";
      EXPECT_TRUE(d->Text("Label1") == RadiusLabel(row.text + "5"));
    }
    EXPECT_EQ(d->MessageBoxesShown(), 0);
  });
}

TEST_F(Conformance, AnErrorLeavingATickIsReportedWhileTheTicksGoOn) {
  Run([&] {
    const components::TNotifyEvent tick = Form1->Timer1->OnTimer();
    bool failed = false;
    Form1->Timer1->SetOnTimer([&failed, tick](components::TObject* sender) {
      if (!failed) {
        failed = true;
        throw runtime::Exception("The tick went wrong");
      }
      tick(sender);
    });
    int boxes = 0;
    d->OnMessageBox([&](const MessageBoxView& box) {
      ++boxes;
      EXPECT_EQ(box.text, "The tick went wrong.");
      EXPECT_EQ(box.icon, components::MessageIcon::Stop);
      // The box is open; the same timer keeps ticking and drawing, and the radius stays.
      const double before = Angle();
      const bool pixels = !d->Cannot(Ability::ReadPixels).has_value();
      const Picture shown = pixels ? d->DrawingArea() : Picture{};
      EXPECT_TRUE(WaitForTicks(5));
      EXPECT_GE(Angle(), before + 5);
      if (pixels) {
        EXPECT_FALSE(d->DrawingArea().pixels == shown.pixels);
      }
      EXPECT_EQ(Form1->Orbit.Radius, 100);
      EXPECT_EQ(d->Text("Button1"), "Stop");
    });
    EXPECT_TRUE(d->WaitUntil([&] { return boxes > 0; }, kPatience));
    d->OnMessageBox(nullptr);
    EXPECT_TRUE(failed);
    EXPECT_EQ(boxes, 1);
    EXPECT_TRUE(Form1->Timer1->Enabled());
    EXPECT_TRUE(WaitForTicks(1));
  });
}

// A handler may free the component whose report runs it: the backend reports last, and touches
// nothing of a field its own key or change handler freed. The program goes on without it.
TEST_F(Conformance, AFieldThatItsOwnHandlerFreesIsTouchedNoMoreAndTheWindowGoesOn) {
  const auto freeTheField = [](components::TObject* sender) {
    delete static_cast<components::TEdit*>(sender);
    Form1->Edit1 = nullptr;
  };
  struct Case {
    const char* name;
    std::function<void(components::TEdit&)> bind;
    std::function<void(Driver&)> act;
  };
  const Case cases[] = {
      {"a typed digit's key handler",
       [&](components::TEdit& edit) {
         edit.OnKeyPress = [freeTheField](components::TObject* sender, char&) {
           freeTheField(sender);
         };
       },
       [](Driver& driver) { driver.Type(U'5'); }},
      {"a typed digit's change handler",
       [&](components::TEdit& edit) { edit.OnChange = freeTheField; },
       [](Driver& driver) { driver.Type(U'5'); }},
      {"a paste's change handler", [&](components::TEdit& edit) { edit.OnChange = freeTheField; },
       [](Driver& driver) { driver.Paste("7"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Run([&] {
      Stop();
      d->Click("Edit1");
      ASSERT_TRUE(d->HasFocus("Edit1"));
      c.bind(*Form1->Edit1);
      c.act(*d);
      EXPECT_EQ(Form1->Edit1, nullptr);
      EXPECT_EQ(d->Focused(), "");
      // Tab finds the controls that are left.
      d->Press(Key::Tab);
      EXPECT_EQ(d->Focused(), "Button1");
    });
  }
}

// --- Stop, Start and the slider -----------------------------------------------------------------

TEST_F(Conformance, StopAndStartSwapTheControlsAndResumeOneIntervalLater) {
  Run([&] {
    ASSERT_TRUE(WaitForTicks(2));
    Stop();
    EXPECT_TRUE(d->Enabled("Edit1"));
    EXPECT_TRUE(d->Enabled("TrackBar1"));
    EXPECT_TRUE(d->Enabled("Button1"));
    const double stoppedAt = Angle();
    d->Advance(200);
    EXPECT_EQ(Angle(), stoppedAt);

    const FirstTick first = StartAndAwaitTheFirstTick();
    EXPECT_EQ(d->Text("Button1"), "Stop");
    EXPECT_FALSE(d->Enabled("Edit1"));
    EXPECT_FALSE(d->Enabled("TrackBar1"));
    EXPECT_EQ(d->Text("Label2"), "Speed:=45");
    // The first tick one full interval after the click, from the angle where it stopped.
    EXPECT_EQ(first.angle, stoppedAt + 1);
    ExpectOnTime(first.afterMs, 22);
  });
}

struct SliderCase {
  const char* name;
  Key key;
  std::int32_t position;
  std::uint32_t interval;
};

const SliderCase kSlider[] = {
    {"HomeIsOne", Key::Home, 1, 1000},      {"RightFromOne", Key::Right, 2, 500},
    {"RightFromTwo", Key::Right, 3, 333},   {"EndIsNinety", Key::End, 90, 11},
    {"RightAtTheEnd", Key::Right, 90, 11},  {"LeftFromNinety", Key::Left, 89, 11},
    {"LeftAgain", Key::Left, 88, 11},       {"HomeAgain", Key::Home, 1, 1000},
    {"LeftAtTheStart", Key::Left, 1, 1000},
};

TEST_F(Conformance, TheSliderSetsTheIntervalAndTheSpeedLabel) {
  Run([&] {
    Stop();
    d->Click("TrackBar1");
    ASSERT_TRUE(d->HasFocus("TrackBar1"));
    for (const SliderCase& c : kSlider) {
      d->Press(c.key);
      EXPECT_EQ(d->SliderPosition("TrackBar1"), c.position) << c.name;
      EXPECT_EQ(Form1->TrackBar1->Position(), c.position) << c.name;
      EXPECT_EQ(d->Text("Label2"), "Speed:=" + std::to_string(c.position)) << c.name;
      EXPECT_EQ(Form1->Timer1->Interval(), c.interval) << c.name;
      EXPECT_FALSE(Form1->Timer1->Enabled()) << c.name;
    }
  });
}

TEST_F(Conformance, AStartAfterMovingTheSliderTicksAtTheNewInterval) {
  Run([&] {
    Stop();
    d->Click("TrackBar1");
    d->Press(Key::End);
    ASSERT_EQ(d->Text("Label2"), "Speed:=90");
    const double stoppedAt = Angle();
    const FirstTick first = StartAndAwaitTheFirstTick();
    EXPECT_EQ(first.angle, stoppedAt + 1);
    ExpectOnTime(first.afterMs, 11);
    EXPECT_EQ(d->Text("Label2"), "Speed:=90");
  });
}

// --- Focus ------------------------------------------------------------------------------------

std::string ActiveControl() {
  return Form1->ActiveControl() != nullptr ? Form1->ActiveControl()->Name() : std::string();
}

TEST_F(Conformance, TabMovesThroughTheEnabledControlsInTheirOrder) {
  Run([&] {
    // Running: the button is the only control that takes the focus.
    d->Press(Key::Tab);
    EXPECT_EQ(d->Focused(), "Button1");
    EXPECT_EQ(ActiveControl(), "Button1");
    d->Press(Key::ShiftTab);
    EXPECT_EQ(d->Focused(), "Button1");
    EXPECT_EQ(ActiveControl(), "Button1");
    // Space clicks the focused button.
    d->Press(Key::Space);
    ASSERT_EQ(d->Text("Button1"), "Start");
    ASSERT_FALSE(Form1->Timer1->Enabled());
    for (const char* expected : {"TrackBar1", "Edit1", "Button1", "TrackBar1"}) {
      d->Press(Key::Tab);
      EXPECT_EQ(d->Focused(), expected);
      EXPECT_EQ(ActiveControl(), expected);
    }
    for (const char* expected : {"Button1", "Edit1", "TrackBar1", "Button1"}) {
      d->Press(Key::ShiftTab);
      EXPECT_EQ(d->Focused(), expected);
      EXPECT_EQ(ActiveControl(), expected);
    }
    // Tabbing into the field selects its text, so that a typed digit replaces it.
    d->Press(Key::ShiftTab);
    ASSERT_EQ(d->Focused(), "Edit1");
    d->Type(U'7');
    EXPECT_EQ(d->Text("Edit1"), "7");
    EXPECT_EQ(Form1->Orbit.Radius, 7);
    // Enter on the focused button starts again and the focus stays there.
    d->Press(Key::Tab);
    ASSERT_EQ(d->Focused(), "Button1");
    d->Press(Key::Enter);
    EXPECT_TRUE(Form1->Timer1->Enabled());
    EXPECT_EQ(d->Text("Button1"), "Stop");
    EXPECT_EQ(d->Focused(), "Button1");
    EXPECT_EQ(ActiveControl(), "Button1");
  });
}

TEST_F(Conformance, StartingWithTheFocusInTheFieldTakesItAway) {
  Run([&] {
    Stop();
    d->Click("Edit1");
    ASSERT_EQ(ActiveControl(), "Edit1");
    // A start with the focus still in the field (a handler's call) disables the field, which
    // gives the focus up.
    Form1->Button1Click(Form1->Button1);
    EXPECT_EQ(ActiveControl(), "");
    EXPECT_EQ(d->Focused(), "");
    d->Type(U'7');
    EXPECT_EQ(Form1->Edit1->Text(), "100");
    EXPECT_EQ(d->Text("Edit1"), "100");
    d->Press(Key::Tab);
    EXPECT_EQ(ActiveControl(), "Button1");
    EXPECT_EQ(d->Focused(), "Button1");
  });
}

TEST_F(Conformance, AClickGivesTheFocusAndDisabledControlsTakeNone) {
  Run([&] {
    // Running: field and slider are disabled and take neither the focus nor a key; the key
    // filter sees nothing.
    int filtered = 0;
    const components::TKeyPressEvent filter = Form1->Edit1->OnKeyPress;
    Form1->Edit1->OnKeyPress = [&filtered, filter](components::TObject* sender, char& key) {
      ++filtered;
      filter(sender, key);
    };
    d->Click("Edit1");
    d->Click("TrackBar1");
    EXPECT_EQ(d->Focused(), "Button1");
    d->Type(U'5');
    EXPECT_EQ(filtered, 0);
    EXPECT_EQ(d->Text("Edit1"), "100");
    EXPECT_EQ(d->SliderPosition("TrackBar1"), 45);
    EXPECT_EQ(Form1->TrackBar1->Position(), 45);

    Stop();
    d->Click("Edit1");
    EXPECT_EQ(d->Focused(), "Edit1");
    d->Press(Key::Tab);
    EXPECT_EQ(d->Focused(), "Button1");
    // Enter on the focused button clicks it; Enter and Escape in the field click nothing.
    d->Click("Edit1");
    d->Press(Key::Enter);
    d->Press(Key::Escape);
    EXPECT_EQ(d->Text("Button1"), "Start");
    EXPECT_FALSE(Form1->Timer1->Enabled());
    d->Press(Key::Tab);
    ASSERT_EQ(d->Focused(), "Button1");
    d->Press(Key::Enter);
    EXPECT_EQ(d->Text("Button1"), "Stop");
    EXPECT_EQ(d->Focused(), "Button1");
  });
}

// Whether a control lies wholly in the part of the client area that the window shows.
bool ShowsInFull(Driver& d, const std::string& control) {
  const components::TRect shown = d.ShownArea();
  const components::TRect bounds = d.ClientBounds(control);
  return bounds.Left >= shown.Left && bounds.Top >= shown.Top && bounds.Right <= shown.Right &&
         bounds.Bottom <= shown.Bottom;
}

// A window too low for its panel scrolls (the form's AutoScroll): a control that Tab or Shift+Tab
// moves the focus to is scrolled into view.
TEST_F(Conformance, TabScrollsTheFocusedControlIntoView) {
  Run([&] {
    Stop();
    ASSERT_EQ(d->Focused(), "Button1");
    // As wide as it is, half as high as the panel lies: the panel is below the part shown.
    d->Resize(Form1->Width(), Form1->Panel1->Top() / 2);
    for (const char* next : {"TrackBar1", "Edit1", "Button1"}) {
      d->ScrollToStart();
      ASSERT_FALSE(ShowsInFull(*d, next)) << next;
      d->Press(Key::Tab);
      ASSERT_EQ(d->Focused(), next);
      EXPECT_TRUE(ShowsInFull(*d, next)) << next;
    }
    d->ScrollToStart();
    d->Press(Key::ShiftTab);
    ASSERT_EQ(d->Focused(), "Edit1");
    EXPECT_TRUE(ShowsInFull(*d, "Edit1"));
    // The whole client area scrolls, the drawing area with the panel: the part shown starts below
    // the orbit's top.
    EXPECT_GT(d->ShownArea().Top, 0);
  });
}

// Assistive technology reads the field and the slider by the labels above them, and the names
// follow the labels' captions.
TEST_F(Conformance, TheFieldAndTheSliderAreNamedByTheLabelsAboveThem) {
  Run([&] {
    EXPECT_EQ(d->AccessibleName("Edit1"), "Radius:=100");
    EXPECT_EQ(d->AccessibleName("TrackBar1"), "Speed:=45");
    Stop();
    d->Click("TrackBar1");
    d->Press(Key::End);
    EXPECT_EQ(d->AccessibleName("TrackBar1"), "Speed:=90");
    ReplaceField("12");
    EXPECT_EQ(d->AccessibleName("Edit1"), "Radius:=12");
    // The caption as it is, an ampersand too.
    Form1->Label1->SetCaption("R&D 12");
    EXPECT_EQ(d->AccessibleName("Edit1"), "R&D 12");
  });
}

// The button, which no label names, keeps its own caption as its name, and follows it.
TEST_F(Conformance, TheButtonIsNamedByItsCaption) {
  SKIP_UNLESS(Ability::PlatformAccessibility);
  Run([&] {
    EXPECT_EQ(d->AccessibleName("Button1"), "Stop");
    Stop();
    EXPECT_EQ(d->AccessibleName("Button1"), "Start");
  });
}

// --- The drawing ------------------------------------------------------------------------------

// Checks that the picture holds, around a dot's 8 x 8 box, exactly the disc of the contract in
// the colour, and the window's colour in the rest of the box and a margin around it.
void ExpectDot(const Picture& picture, std::int32_t x, std::int32_t y, components::Rgb colour,
               components::Rgb background, const char* what) {
  const components::TRect box{x - 4, y - 4, x + 4, y + 4};
  int covered = 0;
  for (std::int32_t py = box.Top - 2; py < box.Bottom + 2; ++py)
    for (std::int32_t px = box.Left - 2; px < box.Right + 2; ++px) {
      if (!picture.Contains(px, py)) continue;
      const bool in = components::EllipseCovers(box, px, py);
      covered += in;
      EXPECT_EQ(picture.At(px, py), in ? colour : background) << what << " at " << px << "," << py;
    }
  EXPECT_EQ(covered, 52) << what;
}

// How many pixels above the panel are neither the window's colour nor in one of the boxes.
int StrayPixels(const Picture& picture, std::int32_t panelTop, components::Rgb background,
                const std::vector<components::TRect>& boxes) {
  int stray = 0;
  for (std::int32_t y = 0; y < std::min(panelTop, picture.height); ++y)
    for (std::int32_t x = 0; x < picture.width; ++x) {
      bool inBox = false;
      for (const components::TRect& b : boxes)
        inBox = inBox || (x >= b.Left && x < b.Right && y >= b.Top && y < b.Bottom);
      if (!inBox && !(picture.At(x, y) == background)) ++stray;
    }
  return stray;
}

components::TRect DotBox(std::int32_t x, std::int32_t y) {
  return components::TRect{x - 4, y - 4, x + 4, y + 4};
}

class ConformanceDrawing : public Conformance {
 protected:
  void SetUp() override {
    SKIP_UNLESS(Ability::ReadPixels);
    if (d->DevicePixelRatio() != 1.0)
      GTEST_SKIP() << "the discs are checked pixel for pixel at a device pixel ratio of 1; "
                   << "this screen has " << d->DevicePixelRatio();
  }
};

TEST_F(ConformanceDrawing, EachTickLeavesTheTwoExactDiscsAndErasesTheOldDot) {
  Run([&] {
    const components::Rgb background = d->WindowColor();
    // A good part of a lap, so that every erased dot would show if the erase left a trace.
    ASSERT_TRUE(WaitForTicks(120));
    Stop();
    const orbit::OrbitState& o = Form1->Orbit;
    const Picture picture = d->DrawingArea();
    const std::int32_t panelTop = Form1->Panel1->Top();
    ASSERT_LT(o.DotY + 4, panelTop);
    ExpectDot(picture, o.CenterX, o.CenterY, kBlack, background, "centre dot");
    ExpectDot(picture, o.DotX, o.DotY, kRed, background, "red dot");
    EXPECT_EQ(StrayPixels(picture, panelTop, background,
                          {DotBox(o.CenterX, o.CenterY), DotBox(o.DotX, o.DotY)}),
              0);
  });
}

TEST_F(ConformanceDrawing, NothingIsDrawnWhileStopped) {
  Run([&] {
    ASSERT_TRUE(WaitForTicks(3));
    Stop();
    const Picture before = d->DrawingArea();
    d->Advance(300);
    const Picture after = d->DrawingArea();
    EXPECT_TRUE(before.pixels == after.pixels);
  });
}

TEST_F(ConformanceDrawing, TheWindowSystemsRepaintShowsOnlyTheRedDot) {
  SKIP_UNLESS(Ability::Expose);
  Run([&] {
    const components::Rgb background = d->WindowColor();
    ASSERT_TRUE(WaitForTicks(3));
    Stop();
    const orbit::OrbitState& o = Form1->Orbit;
    const std::int32_t panelTop = Form1->Panel1->Top();
    d->Expose(components::TRect{0, 0, d->DrawingArea().width, panelTop});
    const Picture picture = d->DrawingArea();
    ExpectDot(picture, o.DotX, o.DotY, kRed, background, "red dot");
    // The repaint erased everything and drew the current dot: the centre dot waits for a tick.
    EXPECT_EQ(StrayPixels(picture, panelTop, background, {DotBox(o.DotX, o.DotY)}), 0);
    d->Click("Button1");
    ASSERT_TRUE(WaitForTicks(1));
    Stop();
    ExpectDot(d->DrawingArea(), o.CenterX, o.CenterY, kBlack, background, "centre dot");
  });
}

// --- The window -------------------------------------------------------------------------------

TEST_F(Conformance, MinimisedTheProgramTicksOnAndRestoredItShowsTheRedDotOnly) {
  SKIP_UNLESS(Ability::Minimize);
  Run([&] {
    d->Minimize();
    ASSERT_TRUE(d->WaitUntil([&] { return d->Minimized(); }, kPatience));
    EXPECT_EQ(Form1->WindowState(), components::TWindowState::wsMinimized);
    EXPECT_TRUE(WaitForTicks(5));
    Stop();
    d->Restore();
    ASSERT_TRUE(d->WaitUntil([&] { return !d->Minimized(); }, kPatience));
    EXPECT_EQ(Form1->WindowState(), components::TWindowState::wsNormal);
    if (d->Cannot(Ability::ReadPixels) || d->DevicePixelRatio() != 1.0) return;
    const components::Rgb background = d->WindowColor();
    const orbit::OrbitState& o = Form1->Orbit;
    const Picture picture = d->DrawingArea();
    ExpectDot(picture, o.DotX, o.DotY, kRed, background, "red dot");
    // The repaint erased everything and drew the current dot: the centre dot waits for a tick.
    EXPECT_EQ(StrayPixels(picture, Form1->Panel1->Top(), background, {DotBox(o.DotX, o.DotY)}), 0);
    d->Click("Button1");
    ASSERT_TRUE(WaitForTicks(1));
    Stop();
    ExpectDot(d->DrawingArea(), o.CenterX, o.CenterY, kBlack, background, "centre dot");
  });
}

TEST_F(Conformance, ClosingEndsWithExitCodeZeroRunningOrStopped) {
  for (bool stopFirst : {false, true}) {
    const int exitCode = d->Run({}, [&] {
      ASSERT_TRUE(WaitForTicks(2));
      if (stopFirst) Stop();
      d->Close();
    });
    EXPECT_EQ(exitCode, 0) << stopFirst;
    EXPECT_EQ(Form1, nullptr) << stopFirst;
  }
}

// --- Failures at start-up and of the timer ----------------------------------------------------

TEST_F(Conformance, ATimerRefusedOnStartLeavesTheFlagSetAndTheNextClickStops) {
  Run([&] {
    Stop();
    std::vector<MessageBoxView> seen;
    d->OnMessageBox([&](const MessageBoxView& box) { seen.push_back(box); });
    d->RefuseTimers(true);
    d->Click("Button1");
    d->OnMessageBox(nullptr);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "Not enough timers available.");
    EXPECT_EQ(seen[0].caption, components::Application->Title());
    EXPECT_EQ(seen[0].icon, components::MessageIcon::Stop);
    EXPECT_EQ(seen[0].buttons, std::vector<std::string>{"OK"});
    // The rest of the start branch was skipped: no tick comes.
    EXPECT_TRUE(Form1->Timer1->Enabled());
    EXPECT_EQ(d->Text("Button1"), "Start");
    EXPECT_TRUE(d->Enabled("Edit1"));
    const double angle = Angle();
    d->Advance(300);
    EXPECT_EQ(Angle(), angle);
    // The flag reads enabled, so the next click takes the stop branch.
    d->RefuseTimers(false);
    d->Click("Button1");
    EXPECT_FALSE(Form1->Timer1->Enabled());
    EXPECT_EQ(d->Text("Button1"), "Start");
    d->Click("Button1");
    EXPECT_EQ(d->Text("Button1"), "Stop");
    EXPECT_TRUE(WaitForTicks(1));
  });
}

TEST_F(Conformance, ATimerRefusedInFormCreateLeavesTheControlsAsDesigned) {
  std::vector<MessageBoxView> seen;
  d->OnMessageBox([&](const MessageBoxView& box) { seen.push_back(box); });
  Launch launch;
  launch.grantedTimerStarts = 1;  // the description's start at 100 ms only
  Run(
      [&] {
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].text, "Not enough timers available.");
        EXPECT_EQ(seen[0].caption, components::Application->Title());
        EXPECT_EQ(seen[0].icon, components::MessageIcon::Stop);
        // FormCreate ended at the interval: the rest of its control half did not run.
        EXPECT_TRUE(d->Enabled("Edit1"));
        EXPECT_TRUE(d->Enabled("TrackBar1"));
        EXPECT_EQ(d->Text("Label1"), "RADIUS:=");
        EXPECT_EQ(d->Text("Label2"), "SPEED:=");
        EXPECT_EQ(d->Text("Button1"), "Stop");
        const double angle = Angle();
        d->Advance(300);
        EXPECT_EQ(Angle(), angle);
      },
      launch);
}

TEST_F(Conformance, AWindowThatCannotBeBuiltEndsTheProgramWithExitCodeOne) {
  std::vector<MessageBoxView> seen;
  d->OnMessageBox([&](const MessageBoxView& box) { seen.push_back(box); });
  Launch launch;
  launch.grantedTimerStarts = 0;
  bool ran = false;
  const int exitCode = d->Run(launch, [&] { ran = true; });
  EXPECT_FALSE(ran);
  EXPECT_EQ(exitCode, 1);
  EXPECT_EQ(Form1, nullptr);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, "Application Error");
  const std::string text = seen[0].text;
  EXPECT_EQ(text.rfind("Exception EOutOfResources in module ", 0), 0u) << text;
  const std::string ending = ".\nNot enough timers available.";
  ASSERT_GE(text.size(), ending.size());
  EXPECT_EQ(text.substr(text.size() - ending.size()), ending) << text;
  EXPECT_EQ(seen[0].buttons, std::vector<std::string>{"OK"});
}

}  // namespace
}  // namespace conformance
