// The Windows backend's own rules that need no window: text at the boundary, the timer's
// deadlines, the title, the launcher's request, the track bar's styles and notifications, the
// field's editing keys; and the system's colours and text measure as the backend reports them.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "backends/win32/EditWindow.h"
#include "backends/win32/Launch.h"
#include "backends/win32/SystemTimer.h"
#include "backends/win32/TrackBarWindow.h"
#include "backends/win32/WideText.h"
#include "backends/win32/Win32Backend.h"

namespace win32backend {
namespace {

struct TextCase {
  const char* name;
  std::string utf8;
  std::wstring utf16;
};

class TextBoundary : public testing::TestWithParam<TextCase> {};

TEST_P(TextBoundary, ConvertsBothWays) {
  EXPECT_EQ(Utf8ToWide(GetParam().utf8), GetParam().utf16);
  EXPECT_EQ(WideToUtf8(GetParam().utf16), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextBoundary,
    testing::Values(TextCase{"Empty", "", L""}, TextCase{"Ascii", "Radius:=100", L"Radius:=100"},
                    TextCase{"Latin1",
                             "Gr\xC3\xBC\xC3\x9F"
                             "e",
                             L"Gr\u00FC\u00DFe"},
                    TextCase{"ThreeBytes",
                             "\xE2\x82\xAC"
                             "5",
                             L"\u20AC5"},
                    TextCase{"BeyondTheBasicPlane", "a\xF0\x9F\x98\x80z",
                             std::wstring{L'a', wchar_t(0xD83D), wchar_t(0xDE00), L'z'}},
                    TextCase{"NullInside", std::string("a\0b", 3), std::wstring(L"a\0b", 3)}),
    [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

TEST(TextBoundary, MalformedInputBecomesReplacementCharacters) {
  // A stray continuation byte, a cut sequence, an overlong form and an encoded surrogate.
  EXPECT_EQ(Utf8ToWide("a\x80z"), L"a\uFFFDz");
  EXPECT_EQ(Utf8ToWide("a\xE2\x82"), L"a\uFFFD");
  EXPECT_EQ(Utf8ToWide("\xC0\xAF"), L"\uFFFD");
  EXPECT_EQ(Utf8ToWide("\xED\xA0\x80"), L"\uFFFD");
  // A lone surrogate on the Windows side.
  EXPECT_EQ(WideToUtf8(std::wstring{L'x', wchar_t(0xD800)}), "x\xEF\xBF\xBD");
  EXPECT_EQ(WideToUtf8(std::wstring{wchar_t(0xDC00), L'y'}), "\xEF\xBF\xBDy");
}

TEST(TextBoundary, CodePointsBecomeOneOrTwoUnits) {
  wchar_t units[2] = {};
  EXPECT_EQ(CodePointToUtf16(U'7', units), 1);
  EXPECT_EQ(units[0], L'7');
  EXPECT_EQ(CodePointToUtf16(0x1F600, units), 2);
  EXPECT_EQ(units[0], wchar_t(0xD83D));
  EXPECT_EQ(units[1], wchar_t(0xDE00));
  EXPECT_EQ(CodePointToUtf16(0x110000, units), 1);
  EXPECT_EQ(units[0], wchar_t(0xFFFD));
}

// --- The timer's due times --------------------------------------------------------------

TEST(TimerDue, TheFirstDeadlineIsOneIntervalAwayAndThenOneEveryInterval) {
  struct Case {
    std::uint32_t intervalMs;
    std::int64_t relativeDue;
    std::int32_t periodMs;
  };
  const Case cases[] = {
      {10, -100'000, 10},
      {11, -110'000, 11},
      {22, -220'000, 22},
      {1000, -10'000'000, 1000},
      {0x7FFFFFFF, -std::int64_t{0x7FFFFFFF} * 10'000, 0x7FFFFFFF},
  };
  for (const Case& c : cases) {
    const TimerDue due = TimerDueFor(c.intervalMs);
    EXPECT_EQ(due.relativeDue, c.relativeDue) << c.intervalMs;
    EXPECT_EQ(due.periodMs, c.periodMs) << c.intervalMs;
  }
}

// --- The title and the launcher's request ----------------------------------------------------

TEST(ApplicationTitle, IsTheFileNameUpToItsFirstPeriodInLowerCaseAfterTheFirstCharacter) {
  const std::vector<std::pair<std::wstring, std::wstring>> cases = {
      {L"C:\\Programs\\DEMO.EXE", L"Demo"},
      {L"C:\\Programs\\demo.test.exe", L"demo"},
      {L"Z:\\build.windows\\bin\\orbit.exe", L"orbit"},
      {L"\\\\server\\share\\OrBiT.EXE", L"Orbit"},
      {L"C:/mixed\\slashes/Orbit.exe", L"Orbit"},
      {L"noextension", L"noextension"},
      {L"C:\\x\\.hidden", L""},
      {L"C:\\x\\\u00C9T\u00C9.EXE", L"\u00C9t\u00E9"},
  };
  for (const auto& [path, title] : cases) {
    EXPECT_EQ(ApplicationTitle(path), title) << WideToUtf8(path);
  }
}

TEST(ShowRequest, OnlyMaximisedAndMinimisedWithoutActivationAreHonoured) {
  using components::ShowRequest;
  struct Case {
    unsigned long flags;
    unsigned short show;
    ShowRequest request;
  };
  const Case cases[] = {
      {STARTF_USESHOWWINDOW, SW_SHOWMAXIMIZED, ShowRequest::Maximized},
      {STARTF_USESHOWWINDOW, SW_SHOWMINNOACTIVE, ShowRequest::MinimizedNoActivate},
      {STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES, SW_SHOWMAXIMIZED, ShowRequest::Maximized},
      {STARTF_USESHOWWINDOW, SW_SHOWMINIMIZED, ShowRequest::Normal},
      {STARTF_USESHOWWINDOW, SW_MINIMIZE, ShowRequest::Normal},
      {STARTF_USESHOWWINDOW, SW_HIDE, ShowRequest::Normal},
      {STARTF_USESHOWWINDOW, SW_SHOWNORMAL, ShowRequest::Normal},
      // Without the flag the show field means nothing.
      {0, SW_SHOWMAXIMIZED, ShowRequest::Normal},
      {STARTF_USESTDHANDLES, SW_SHOWMINNOACTIVE, ShowRequest::Normal},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShowRequestFor(c.flags, c.show), c.request)
        << "flags " << c.flags << ", show " << c.show;
  }
}

// --- The controls' own rules -----------------------------------------------------------------

TEST(TrackBar, ReportsTheUsersActionsButNotTheEndOfEach) {
  for (WORD code : {TB_LINEUP, TB_LINEDOWN, TB_PAGEUP, TB_PAGEDOWN, TB_TOP, TB_BOTTOM,
                    TB_THUMBTRACK, TB_THUMBPOSITION}) {
    EXPECT_TRUE(IsScrollAction(code)) << code;
  }
  EXPECT_FALSE(IsScrollAction(TB_ENDTRACK));
}

TEST(TrackBar, StylesFollowOrientationAndTickMarks) {
  using components::TTickMark;
  using components::TTickStyle;
  struct Case {
    bool vertical;
    TTickStyle style;
    TTickMark marks;
    DWORD bits;
  };
  const Case cases[] = {
      {false, TTickStyle::tsAuto, TTickMark::tmBottomRight, TBS_HORZ | TBS_AUTOTICKS | TBS_BOTTOM},
      {false, TTickStyle::tsAuto, TTickMark::tmTopLeft, TBS_HORZ | TBS_AUTOTICKS | TBS_TOP},
      {false, TTickStyle::tsManual, TTickMark::tmBoth, TBS_HORZ | TBS_BOTH},
      {true, TTickStyle::tsAuto, TTickMark::tmBottomRight, TBS_VERT | TBS_AUTOTICKS | TBS_RIGHT},
      {true, TTickStyle::tsManual, TTickMark::tmTopLeft, TBS_VERT | TBS_LEFT},
      {false, TTickStyle::tsNone, TTickMark::tmBoth, TBS_HORZ | TBS_NOTICKS},
      {true, TTickStyle::tsNone, TTickMark::tmBottomRight, TBS_VERT | TBS_NOTICKS},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TrackBarStyle(c.vertical, c.style, c.marks), c.bits)
        << "vertical " << c.vertical << ", style " << static_cast<int>(c.style) << ", marks "
        << static_cast<int>(c.marks);
  }
}

TEST(Edit, TheClipboardAndUndoKeysAreTheFieldsOwnNotTypedCharacters) {
  for (wchar_t c : {wchar_t(0x01), wchar_t(0x03), wchar_t(0x16), wchar_t(0x18), wchar_t(0x1A)}) {
    EXPECT_TRUE(IsEditingCommand(c, true)) << int(c);
    // The same code without Ctrl (a layout that types it) is a typed character.
    EXPECT_FALSE(IsEditingCommand(c, false)) << int(c);
  }
  // Other Ctrl+letter characters and the editing keys' own characters go to the layer.
  for (wchar_t c : {wchar_t(0x02), wchar_t(0x08), wchar_t(0x0D), wchar_t(0x1B), L'v'}) {
    EXPECT_FALSE(IsEditingCommand(c, true)) << int(c);
  }
}

// --- The message box's text -----------------------------------------------------------------

TEST(MessageBoxText, ShowsAShortMessageWholeAndALongOneByItsEndsWithTheCountLeftOut) {
  components::MessageBoxRequest box;
  components::SetMessage(box, "'1x' is not a valid integer value.");
  EXPECT_EQ(MessageBoxText(box), L"'1x' is not a valid integer value.");
  // A pasted megabyte in the message: its beginning and end, and how much is left out.
  const std::string pasted = "12" + std::string(1 << 20, 'x') + "34";
  components::SetMessage(box, "'" + pasted + "' is not a valid integer value.");
  ASSERT_GT(box.leftOut, 0u);
  const std::wstring shown = MessageBoxText(box);
  EXPECT_LT(shown.size(), 1000u);
  EXPECT_EQ(shown.rfind(L"'12xx", 0), 0u) << WideToUtf8(shown.substr(0, 20));
  EXPECT_NE(shown.find(L"x34' is not a valid integer value."), std::wstring::npos);
  EXPECT_NE(shown.find(L"(" + std::to_wstring(box.leftOut) + L" characters left out here.)"),
            std::wstring::npos);
}

// --- What the backend reports of the system --------------------------------------------------

// Wine makes no window without a display; the tests run again under Xvfb, where they must.
#define ORBIT_REQUIRE_BACKEND(backend)                                                            \
  if (!(backend).Ok()) {                                                                          \
    if (std::getenv("ORBIT_REQUIRE_WINDOWS") != nullptr) FAIL() << WideToUtf8((backend).Error()); \
    GTEST_SKIP() << "no window system to make windows on: " << WideToUtf8((backend).Error());     \
  }

TEST(Win32Backend, SystemColoursComeFromTheSystemAndUnknownIndicesFromTheLowBytes) {
  Win32Backend backend;
  ORBIT_REQUIRE_BACKEND(backend);
  for (int index : {COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_BTNFACE, COLOR_BTNSHADOW, COLOR_BTNTEXT,
                    COLOR_BTNHIGHLIGHT, COLOR_SCROLLBAR, COLOR_GRAYTEXT}) {
    const COLORREF system = GetSysColor(index);
    const components::Rgb rgb =
        backend.SystemColor(components::clSystemColor | static_cast<components::TColor>(index));
    EXPECT_EQ(rgb, (components::Rgb{GetRValue(system), GetGValue(system), GetBValue(system)}))
        << "index " << index;
  }
  EXPECT_EQ(backend.SystemColor(components::clSystemColor | 0x123456 | 0xFF),
            (components::Rgb{0xFF, 0x34, 0x12}));
}

TEST(Win32Backend, MeasuresTextInTheFontsLineHeight) {
  Win32Backend backend;
  ORBIT_REQUIRE_BACKEND(backend);
  components::TFont font;
  font.Height = -13;
  const components::TSize zero = backend.TextExtent(font, "0");
  const components::TSize empty = backend.TextExtent(font, "");
  const components::TSize longer = backend.TextExtent(font, "Radius:=100");
  EXPECT_GT(zero.cx, 0);
  EXPECT_GE(zero.cy, 13);
  EXPECT_EQ(empty.cx, 0);
  EXPECT_EQ(empty.cy, zero.cy);
  EXPECT_EQ(longer.cy, zero.cy);
  EXPECT_GT(longer.cx, 5 * zero.cx);
  font.Height = -26;
  EXPECT_GT(backend.TextExtent(font, "0").cy, zero.cy);
}

}  // namespace
}  // namespace win32backend
