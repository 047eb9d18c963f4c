// The radius field of the real program with long texts, under Wine on a display, driven with the
// system's own input: its own context menu (a right click, then a click on the menu's item)
// pasting, cutting and selecting a long text; edits inside a long text, far from the part the
// control holds at first, landing at their place in the layer's text; a malformed text that the
// program set, made well formed at the user's first change. The program runs through the
// conformance suite's driver.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Driver.h"
#include "components/Form.h"
#include "ui/Unit1.h"
// After the layer's headers: windows.h's macros (CreateWindow) would rename their members.
#include "ChildWindows.h"
#include "SystemInput.h"
#include "backends/win32/WideText.h"
#include "backends/win32/WindowName.h"
#include "backends/win32/peers/EditWindow.h"

namespace {

using conformance::Driver;
using conformance::Key;
using win32backend::Utf8ToWide;
using win32backend::WideToUtf8;

// Bounds for waiting on the real clock: only reached on a fault.
constexpr std::uint64_t kPatience = 20000;

// The mixed text of the paste benchmarks: seven units, one pair among them.
std::wstring MixedText(int repeats) {
  std::wstring text;
  for (int i = 0; i < repeats; ++i) text += L"9\u00E9\u20AC\U0001F600 x";
  return text;
}

void PutOnClipboard(const std::wstring& text) {
  if (!wintest::PutOnClipboard(text)) throw std::runtime_error("the clipboard is not free");
}

std::wstring ClipboardText() {
  std::wstring text;
  if (OpenClipboard(nullptr) == FALSE) return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT); data != nullptr) {
    if (const auto* units = static_cast<const wchar_t*>(GlobalLock(data)); units != nullptr) {
      text = units;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

std::wstring ControlText(HWND window) {
  const int length = GetWindowTextLengthW(window);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), length + 1)));
  return text;
}

// Where two long texts first differ, with a little of each around it: a long text's own
// failure message would be megabytes.
testing::AssertionResult SameText(const std::string& actual, const std::string& expected) {
  if (actual == expected) return testing::AssertionSuccess();
  std::size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  const std::size_t from = at > 20 ? at - 20 : 0;
  return testing::AssertionFailure()
         << "the texts (" << actual.size() << " and " << expected.size()
         << " bytes) first differ at byte " << at << ": "
         << testing::PrintToString(actual.substr(from, 40)) << " where "
         << testing::PrintToString(expected.substr(from, 40)) << " was expected";
}

// Picks an item of the context menu once it shows: the menu's loop runs inside the right click's
// handling, and dispatches this thread's timers meanwhile.
class MenuChoice {
 public:
  explicit MenuChoice(UINT command) : command_(command) {
    self_ = this;
    timer_ = SetTimer(nullptr, 0, 20, &Look);
  }
  ~MenuChoice() {
    KillTimer(nullptr, timer_);
    self_ = nullptr;
  }
  MenuChoice(const MenuChoice&) = delete;
  MenuChoice& operator=(const MenuChoice&) = delete;

  bool Chosen() const { return chosen_; }
  const std::string& Fault() const { return fault_; }

 private:
  static void CALLBACK Look(HWND, UINT, UINT_PTR, DWORD) {
    if (self_ != nullptr && !self_->chosen_) self_->LookOnce();
  }
  void LookOnce() {
    HWND menu = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM found) {
          if (wintest::ClassOf(window) != L"#32768" || IsWindowVisible(window) == FALSE)
            return TRUE;
          *reinterpret_cast<HWND*>(found) = window;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&menu));
    if (menu == nullptr) return;
    auto* items = reinterpret_cast<HMENU>(SendMessageW(menu, MN_GETHMENU, 0, 0));
    const int count = items != nullptr ? GetMenuItemCount(items) : 0;
    for (int i = 0; i < count; ++i) {
      if (GetMenuItemID(items, i) != command_) continue;
      if ((GetMenuState(items, static_cast<UINT>(i), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)) !=
          0) {
        fault_ = "the menu's item is disabled";
        break;
      }
      RECT rect{};
      if (GetMenuItemRect(nullptr, items, static_cast<UINT>(i), &rect) == FALSE) {
        fault_ = "the menu's item has no place on the screen";
        break;
      }
      chosen_ = true;
      wintest::ClickAt(POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2},
                       MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
      return;
    }
    if (fault_.empty()) fault_ = "the menu has no item of the command";
    // Closed, so that the test goes on to report it.
    chosen_ = true;
    PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
  }

  static inline MenuChoice* self_ = nullptr;
  UINT command_;
  UINT_PTR timer_ = 0;
  bool chosen_ = false;
  std::string fault_;
};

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
  // A right click on the field, then a click on the item of the command in its menu; returns
  // once the command has been handled and the box it brought (if any) closed.
  void FromContextMenu(UINT command) {
    HWND field = Field();
    RECT rect{};
    GetWindowRect(field, &rect);
    const MenuChoice choice(command);
    wintest::ClickAt(POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2},
                     MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
    ASSERT_TRUE(d->WaitUntil([&] { return choice.Chosen(); }, kPatience)) << "no context menu";
    ASSERT_EQ(choice.Fault(), "");
    // What the click on the item does, handled.
    d->Advance(200);
  }
  // The text the control holds: a view of at most a view's length, the end of the text here.
  void ExpectAViewOfTheEnd(const std::wstring& whole) {
    const std::wstring shown = ControlText(Field());
    EXPECT_GT(shown.size(), win32backend::EditWindow::kViewLength - 2);
    EXPECT_LE(shown.size(), win32backend::EditWindow::kViewLength);
    EXPECT_EQ(whole.substr(whole.size() - shown.size()), shown);
  }

  int boxes = 0;
};

// The context menu's Paste, Select All and Cut act on the whole of a long text: the layer gets
// all of a pasted 300 kB while the control holds the view, and the cut takes all of it.
TEST_F(LongTextField, TheContextMenuPastesSelectsAndCutsALongTextWhole) {
  Run([&] {
    Stop();
    d->Click("Edit1");
    d->Press(Key::SelectAll);
    d->Press(Key::Delete);
    ASSERT_EQ(Form1->Edit1->Text(), "");
    const std::wstring text = MixedText(6000);
    PutOnClipboard(text);
    FromContextMenu(WM_PASTE);
    EXPECT_TRUE(d->WaitUntil([&] { return boxes == 1; }, kPatience)) << "no error box";
    EXPECT_TRUE(SameText(Form1->Edit1->Text(), WideToUtf8(text)));
    ExpectAViewOfTheEnd(text);
    EXPECT_EQ(Form1->Orbit.Radius, 100);

    d->Click("Edit1");
    FromContextMenu(EM_SETSEL);
    FromContextMenu(WM_CUT);
    EXPECT_EQ(Form1->Edit1->Text(), "");
    EXPECT_EQ(ControlText(Field()), L"");
    EXPECT_TRUE(SameText(WideToUtf8(ClipboardText()), WideToUtf8(text)));
    EXPECT_EQ(boxes, 1);  // an empty field is no error

    FromContextMenu(WM_PASTE);
    EXPECT_TRUE(d->WaitUntil([&] { return boxes == 2; }, kPatience)) << "no error box";
    EXPECT_TRUE(SameText(Form1->Edit1->Text(), WideToUtf8(text)));
  });
}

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
    std::wstring expected = plain(1200) + MixedText(10) + plain(600);  // 9070 units
    d->Click("Edit1");
    d->Press(Key::SelectAll);
    d->Paste(WideToUtf8(expected));
    ASSERT_TRUE(SameText(Form1->Edit1->Text(), WideToUtf8(expected)));
    // The caret distance units from Home or End; returns where it stands in the whole text.
    const auto moveTo = [&](bool fromEnd, std::size_t distance) {
      d->Click("Edit1");
      d->Press(fromEnd ? Key::End : Key::Home);
      HWND field = Field();
      const std::size_t shown = ControlText(field).size();
      EXPECT_LE(shown, win32backend::EditWindow::kViewLength);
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
    EXPECT_NE(ControlText(Field()), expected.substr(0, ControlText(Field()).size()));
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

// A text the program set with bytes that are no UTF-8 shows them as replacement characters;
// the user's first change gives the layer the text as the field shows it, with the change, short
// or long, the malformed bytes at either end of a long one.
TEST_F(LongTextField, AMalformedTextOfTheProgramBecomesTheShownTextAtTheFirstChange) {
  Run([&] {
    Stop();
    std::string middle;
    for (int i = 0; i < 3000; ++i) middle += "9\xC3\xA9";
    for (const std::string& text : {std::string("1\x80"
                                                "2"),
                                    "\xFF" + middle + "\xE2\x82"}) {
      SCOPED_TRACE(text.size());
      const int before = boxes;
      // Set as the program sets it, without its handler (which would raise the error here).
      const components::TNotifyEvent changed = Form1->Edit1->OnChange;
      Form1->Edit1->OnChange = nullptr;
      Form1->Edit1->SetText(text);
      Form1->Edit1->OnChange = changed;
      d->Click("Edit1");
      d->Press(Key::End);
      d->Type(U'7');
      EXPECT_TRUE(d->WaitUntil([&] { return boxes == before + 1; }, kPatience));
      EXPECT_TRUE(SameText(Form1->Edit1->Text(), WideToUtf8(Utf8ToWide(text)) + "7"));
    }
  });
}

}  // namespace
