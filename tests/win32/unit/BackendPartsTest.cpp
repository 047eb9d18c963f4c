// The Windows backend's own rules that need no window: text at the boundary, the timer's
// deadlines, the launcher's request, the track bar's styles and notifications, the field's editing
// keys, the scale factor's decision and drawing; and the system's colours, text measure and the
// title as the backend shows them.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "backends/win32/WideText.h"
#include "backends/win32/Win32Backend.h"
#include "backends/win32/messages/MessageBox.h"
#include "backends/win32/peers/EditWindow.h"
#include "backends/win32/peers/SystemTimer.h"
#include "backends/win32/peers/TrackBarWindow.h"
#include "backends/win32/startup/Launch.h"
#include "backends/win32/window/DeviceScale.h"
#include "backends/win32/window/GdiScreen.h"
#include "components/ApplicationTitle.h"
#include "components/Timer.h"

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

// A tick that came due while the program was busy (nothing waited for it) and was then stopped
// must not reach the next start: its first tick is one whole interval after the start.
TEST(SystemTimer, ATickDueBeforeAStopDoesNotComeRightAfterTheNextStart) {
  Win32Backend backend;
  components::TTimer timer(nullptr);
  SystemTimer system(backend.Loop(), timer);
  ASSERT_TRUE(system.Start(1));
  // The loop is not run: the timer comes due and stays signalled.
  ASSERT_EQ(WaitForSingleObject(system.Handle(), 1000), WAIT_OBJECT_0);
  ASSERT_TRUE(system.Start(1));
  Sleep(30);
  system.Stop();
  EXPECT_EQ(WaitForSingleObject(system.Handle(), 0), static_cast<DWORD>(WAIT_TIMEOUT))
      << "a stopped timer still signals the tick that came due before the stop";
  ASSERT_TRUE(system.Start(10'000));
  EXPECT_EQ(WaitForSingleObject(system.Handle(), 50), static_cast<DWORD>(WAIT_TIMEOUT))
      << "a tick came right after the start";
  system.Stop();
}

// --- The launcher's request ------------------------------------------------------------------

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

// --- The scale factor ------------------------------------------------------------------------

TEST(DeviceScale, TheRuleScalesTheWindowFromADensityOf144On) {
  struct Case {
    int dpi;
    int programDpi;
    double windowFactor;
  };
  for (const Case& c : {Case{96, 96, 1}, Case{120, 120, 1}, Case{143, 143, 1}, Case{144, 96, 1.5},
                        Case{168, 96, 1.75}, Case{192, 96, 2}, Case{288, 96, 3}}) {
    const components::ScaleDecision decision = DecideForDpi(c.dpi);
    EXPECT_EQ(decision.programDpi, c.programDpi) << c.dpi << " dpi";
    EXPECT_DOUBLE_EQ(decision.windowFactor, c.windowFactor) << c.dpi << " dpi";
  }
}

// A bitmap in memory that a GdiScreen draws on as on a window's own device context.
class Canvas {
 public:
  Canvas(int width, int height, double factor) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    dc_ = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    pixels_ = static_cast<std::uint32_t*>(bits);
    previous_ = SelectObject(dc_, bitmap_);
    for (int i = 0; i < width * height; ++i) pixels_[i] = kBackground;
    screen_ = std::make_unique<GdiScreen>(dc_, DeviceScale(factor));
  }
  ~Canvas() {
    screen_.reset();
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  bool Ok() const { return pixels_ != nullptr; }
  GdiScreen& Screen() { return *screen_; }
  std::uint32_t At(int x, int y) {
    GdiFlush();
    return pixels_[y * width_ + x] & 0xFFFFFF;
  }
  int Width() const { return width_; }
  int Height() const { return height_; }

  static constexpr std::uint32_t kBackground = 0x808080;

 private:
  int width_, height_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  std::uint32_t* pixels_ = nullptr;
  std::unique_ptr<GdiScreen> screen_;
};

constexpr components::Rgb kPen{255, 0, 0};    // 0xFF0000 in the bitmap
constexpr components::Rgb kBrush{0, 0, 255};  // 0x0000FF
constexpr components::Rgb kFill{0, 160, 0};   // 0x00A000

void DrawDotsAndFill(GdiScreen& screen, bool solid) {
  screen.SetPenColor(components::clRed, kPen);
  screen.SetBrush(0x00FF0000, kBrush, solid);
  screen.Ellipse({3, 2, 11, 10});
  screen.Ellipse({13, 1, 23, 14});  // a larger box than the program's dots
  screen.FillRect({1, 16, 5, 18}, kFill);
}

TEST(GdiScreen, AtAWholeFactorEachPixelOfTheUnscaledDrawingIsASquare) {
  for (const bool solid : {true, false}) {
    Canvas unscaled(24, 20, 1);
    ASSERT_TRUE(unscaled.Ok());
    DrawDotsAndFill(unscaled.Screen(), solid);
    for (const int factor : {2, 3}) {
      Canvas scaled(24 * factor, 20 * factor, factor);
      ASSERT_TRUE(scaled.Ok());
      DrawDotsAndFill(scaled.Screen(), solid);
      int differing = 0;
      for (int y = 0; y < scaled.Height(); ++y) {
        for (int x = 0; x < scaled.Width(); ++x) {
          differing += scaled.At(x, y) != unscaled.At(x / factor, y / factor) ? 1 : 0;
        }
      }
      EXPECT_EQ(differing, 0) << "factor " << factor << (solid ? ", solid" : ", hollow");
    }
    // Unscaled, every pixel is the layer's rule's: the outline in the pen's colour, the interior
    // in the brush's (or untouched with a hollow brush).
    int wrong = 0;
    for (int y = 0; y < unscaled.Height(); ++y) {
      for (int x = 0; x < unscaled.Width(); ++x) {
        std::uint32_t expected = Canvas::kBackground;
        for (const components::TRect box :
             {components::TRect{3, 2, 11, 10}, components::TRect{13, 1, 23, 14}}) {
          if (components::EllipseOutlineAt(box, x, y))
            expected = 0xFF0000;
          else if (solid && components::EllipseCovers(box, x, y))
            expected = 0x0000FF;
        }
        if (x >= 1 && x < 5 && y >= 16 && y < 18) expected = 0x00A000;
        wrong += unscaled.At(x, y) != expected ? 1 : 0;
      }
    }
    EXPECT_EQ(wrong, 0) << (solid ? "solid" : "hollow");
    // The program's dot is the 52-pixel disc, its outline in the pen's colour.
    int covered = 0, outline = 0;
    for (int y = 2; y < 10; ++y) {
      for (int x = 3; x < 11; ++x) {
        const std::uint32_t c = unscaled.At(x, y);
        covered += c != Canvas::kBackground ? 1 : 0;
        outline += c == 0xFF0000 ? 1 : 0;
      }
    }
    EXPECT_EQ(covered, solid ? 52 : outline);
    EXPECT_GT(outline, 0);
  }
}

TEST(GdiScreen, AtAFractionalFactorADotIsOneSolidSymmetricDiscOfTheScaledBox) {
  Canvas canvas(40, 40, 1.5);
  ASSERT_TRUE(canvas.Ok());
  canvas.Screen().SetPenColor(components::clRed, kPen);
  canvas.Screen().SetBrush(components::clRed, kPen, true);
  canvas.Screen().Ellipse({3, 3, 11, 11});  // 5,5 to 17,17 on the device: 4.5 and 16.5 rounded up
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) {
      const bool in = canvas.At(x, y) == 0xFF0000;
      if (x < 5 || x >= 17 || y < 5 || y >= 17) {
        EXPECT_FALSE(in) << x << "," << y << " outside the 12 x 12 box";
        continue;
      }
      EXPECT_EQ(in, canvas.At(21 - x, y) == 0xFF0000) << x << "," << y;
      EXPECT_EQ(in, canvas.At(x, 21 - y) == 0xFF0000) << x << "," << y;
    }
  }
  for (int i = 5; i < 17; i += 11) {  // the box's sides are touched, its corners are not
    EXPECT_EQ(canvas.At(i, 10), 0xFF0000u) << i;
    EXPECT_EQ(canvas.At(10, i), 0xFF0000u) << i;
  }
  EXPECT_EQ(canvas.At(5, 5), Canvas::kBackground);
  EXPECT_EQ(canvas.At(11, 11), 0xFF0000u);
}

TEST(GdiScreen, TheClipIsScaledWithTheDrawing) {
  Canvas canvas(40, 40, 2);
  ASSERT_TRUE(canvas.Ok());
  const components::TRect clip{0, 0, 5, 20};
  canvas.Screen().SetClip(&clip);
  canvas.Screen().FillRect({0, 0, 20, 20}, kFill);
  canvas.Screen().SetClip(nullptr);
  EXPECT_EQ(canvas.At(9, 39), 0x00A000u);
  EXPECT_EQ(canvas.At(10, 0), Canvas::kBackground);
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

TEST(Win32Backend, TheTaskBarButtonShowsTheLayersTitleForTheExecutable) {
  Win32Backend backend;
  ORBIT_REQUIRE_BACKEND(backend);
  std::wstring caption(256, L'\0');
  caption.resize(static_cast<std::size_t>(GetWindowTextW(
      backend.ApplicationWindow(), caption.data(), static_cast<int>(caption.size()))));
  EXPECT_EQ(WideToUtf8(caption), components::TitleFromExecutable(backend.ExecutablePath()));
  EXPECT_EQ(WideToUtf8(caption), "win32_tests");  // this executable's own name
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
