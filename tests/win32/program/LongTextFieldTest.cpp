// The radius field of the real program with long texts, under Wine on a display, driven with the
// system's own input: edits inside a long text, far from the part the control holds at first,
// landing at their place in the layer's text, the caret set where the control's own messages set
// it. The program runs through the conformance suite's driver.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "Driver.h"
#include "LongTexts.h"
#include "components/Form.h"
#include "ui/Unit1.h"
// After the layer's headers: windows.h's macros (CreateWindow) would rename their members.
#include "ChildWindows.h"
#include "SystemInput.h"
#include "backends/kit/LongTextView.h"
#include "backends/win32/WideText.h"
#include "backends/win32/WindowName.h"

namespace {

using conformance::Driver;
using conformance::Key;
using longtexts::MixedText;
using longtexts::SameText;
using win32backend::Utf8ToWide;
using win32backend::WideToUtf8;

// Bounds for waiting on the real clock: only reached on a fault.
constexpr std::uint64_t kPatience = 20000;

class LongTextField : public ::testing::Test {
 protected:
  std::unique_ptr<Driver> d = conformance::MakeDriver();

  void Run(const std::function<void()>& steps) {
    bool ran = false;
    const int exitCode = d->Run({}, [&] {
      ran = true;
      d->OnMessageBox([&](const conformance::MessageBoxView&) { ++boxes; });
      steps();
      d->OnMessageBox(nullptr);
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(exitCode, 0);
  }
  void Stop() {
    ASSERT_EQ(d->Text("Button1"), "Stop");
    d->Click("Button1");
    ASSERT_EQ(d->Text("Button1"), "Start");
  }
  HWND Field() {
    for (HWND child : wintest::Descendants(FindWindowW(L"OrbitForm", L"Form1"))) {
      if (win32backend::NameOf(child) == "Edit1") return child;
    }
    throw std::logic_error("the window has no field Edit1");
  }
  // What the control itself holds of the field's text.
  std::wstring ControlText() { return Utf8ToWide(d->ControlText("Edit1")); }
  int boxes = 0;
};

// Typing, deleting, undoing (none) and pasting far inside a long text of characters of one to four
// bytes change the layer's text at the place the control shows, the view moved along with the
// caret or not. The caret is set near the place (as assistive technology sets it) and brought
// there with the arrow keys, over characters of one unit; the pairs in the middle lie in the view
// behind it.
TEST_F(LongTextField, EditsInsideALongTextLandAtTheirPlace) {
  Run([&] {
    Stop();
    const auto plain = [](int repeats) {
      std::wstring text;
      for (int i = 0; i < repeats; ++i) text += L"9\u00E9\u20AC x";
      return text;
    };
    std::wstring expected = plain(1200) + Utf8ToWide(MixedText(10)) + plain(600);  // 9070 units
    d->Click("Edit1");
    d->Press(Key::SelectAll);
    d->Paste(WideToUtf8(expected));
    ASSERT_TRUE(SameText(Form1->Edit1->Text(), WideToUtf8(expected)));
    // The caret distance units from Home or End; returns where it stands in the whole text.
    const auto moveTo = [&](bool fromEnd, std::size_t distance) {
      d->Click("Edit1");
      d->Press(fromEnd ? Key::End : Key::Home);
      HWND field = Field();
      const std::size_t shown = ControlText().size();
      EXPECT_LE(shown, kit::LongTextView::kViewLength);
      const std::size_t strokes = 20;
      const std::size_t set = fromEnd ? shown - (distance - strokes) : distance - strokes;
      SendMessageW(field, EM_SETSEL, set, set);
      for (std::size_t i = 0; i < strokes; ++i) {
        PostMessageW(field, WM_KEYDOWN, fromEnd ? VK_LEFT : VK_RIGHT, 1);
        PostMessageW(field, WM_KEYUP, fromEnd ? VK_LEFT : VK_RIGHT, 0xC0000001);
      }
      d->WaitUntil([] { return GetQueueStatus(QS_POSTMESSAGE) == 0; }, kPatience);
      d->Advance(50);
      return fromEnd ? expected.size() - distance : distance;
    };
    const auto expectChanged = [&](const char* step) {
      EXPECT_TRUE(d->WaitUntil([&] { return boxes == 1; }, kPatience)) << step;
      boxes = 0;
      EXPECT_TRUE(SameText(Form1->Edit1->Text(), WideToUtf8(expected))) << step;
    };
    boxes = 0;
    std::size_t at = moveTo(false, 700);
    d->Type(U'3');
    expected.insert(at, L"3");
    expectChanged("typed near the start");
    // Past the first view, which moves along.
    at = moveTo(false, 3900);
    EXPECT_NE(ControlText(), expected.substr(0, ControlText().size()));
    d->Type(U'4');
    expected.insert(at, L"4");
    expectChanged("typed past the first view");
    // Nothing takes that character back: Ctrl+Z types a character that the key filter withholds,
    // and past the field's undo limit the control keeps no history for its menu's Undo either.
    d->Click("Edit1");
    wintest::PressWithControl('Z');
    EXPECT_EQ(SendMessageW(Field(), EM_CANUNDO, 0, 0), FALSE);
    SendMessageW(Field(), WM_UNDO, 0, 0);
    d->Advance(50);
    EXPECT_EQ(boxes, 0) << "undone";
    EXPECT_TRUE(SameText(Form1->Edit1->Text(), WideToUtf8(expected))) << "undone";
    // Behind the pairs, seen from the end.
    at = moveTo(true, 2900);
    d->Press(Key::Delete);
    expected.erase(at, 1);
    expectChanged("deleted after the caret");
    at = moveTo(true, 1000);
    d->Press(Key::Backspace);
    expected.erase(at - 1, 1);
    expectChanged("erased before the caret");
    at = moveTo(true, 2950);
    d->Paste("5\xF0\x9F\x98\x81");
    expected.insert(at, L"5\U0001F601");
    expectChanged("pasted in the middle");
  });
}

}  // namespace

// A character another program sends the field as one code point (WM_UNICHAR) is typed: the key
// filter withholds a letter and lets a digit through, as from the keyboard; what is no character
// does nothing.
TEST_F(LongTextField, ACharacterSentAsOneCodePointGoesThroughTheKeyFilter) {
  Run([&] {
    Stop();
    d->Click("Edit1");
    d->Press(Key::SelectAll);
    HWND field = Field();
    EXPECT_EQ(SendMessageW(field, WM_UNICHAR, UNICODE_NOCHAR, 0), TRUE);
    for (const WPARAM refused : {WPARAM{'b'}, WPARAM{0x1F600}, WPARAM{0xD800}, WPARAM{0x110000}})
      SendMessageW(field, WM_UNICHAR, refused, 1);
    EXPECT_EQ(d->Text("Edit1"), "100");
    SendMessageW(field, WM_UNICHAR, '7', 1);
    EXPECT_EQ(d->Text("Edit1"), "7");
    EXPECT_EQ(d->Text("Label1"), "Radius:=7");
    EXPECT_EQ(boxes, 0);
  });
}
