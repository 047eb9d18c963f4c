// What the conformance suite needs of a backend to run the real program on it and act as its user
// and its window system: one driver per backend, each a thin layer over that backend's own
// means (the simulation's script, a toolkit's input events, a platform's messages).
//
// The program runs in the test's own process, on the one thread: Run starts it, and the steps run
// inside its message loop once the window is shown and has had its first repaint. Every action
// below returns once what it caused has been reported to the layer and handled (the edit's
// change, the click, the focus move). Controls are named as the window description names them
// ("Edit1", "Button1", "TrackBar1", "Label1", "Label2", "Panel1"); the suite reads the program's
// own state (the orbit, the timer's flag) through Form1, and everything a user sees through the
// driver.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "components/Backend.h"
#include "components/Graphics.h"

namespace conformance {

// What a platform may be unable to show. A driver that cannot names the reason, and the test
// skips with it: it never passes without checking.
enum class Ability {
  // The drawing area's pixels as the screen shows them.
  ReadPixels,
  // Exposure of part of the client area by the window system (something uncovering it).
  Expose,
  // Minimising and restoring the window through the window system.
  Minimize,
  // The field's own clipboard commands beyond its paste and select-all: the items of its context
  // menu, and the keyboard's Shift+Insert, Ctrl+Insert and Shift+Delete.
  ClipboardCommands,
  // A long text held by the field's control as a view of it, a part around the caret, instead of
  // whole.
  TextView,
  // A field's control that holds its text as characters, where bytes of the program's that are
  // no UTF-8 become replacement characters, instead of as the program's bytes.
  TextAsCharacters,
  // Another program (assistive technology) setting a field's whole text outright.
  TextFromOutside,
  // The platform's own accessibility, which names a control that the program names not (a button
  // by its caption).
  PlatformAccessibility,
};

enum class Key {
  Backspace,
  Delete,
  Home,
  End,
  Left,
  Right,
  PageUp,
  PageDown,
  Tab,
  ShiftTab,
  Enter,
  Escape,
  Space,
  // The field's own select-all and undo, as its context menu offers them.
  SelectAll,
  Undo,
  // The keyboard's clipboard keys (Ability::ClipboardCommands): paste, copy, cut.
  ShiftInsert,
  CtrlInsert,
  ShiftDelete,
};

// The items of the field's own context menu.
enum class MenuItem {
  Undo,
  Cut,
  Copy,
  Paste,
  Delete,
  SelectAll,
};

// How the program is started.
struct Launch {
  components::ShowRequest show = components::ShowRequest::Normal;
  // When set, the system grants only this many timer starts and refuses every later one (0: the
  // description's own start is refused, and the window cannot be built).
  std::optional<std::uint64_t> grantedTimerStarts;
};

// How another program's setting of a field's text was answered.
struct OutsideAnswer {
  // Whether the field said it took the text, where the platform's call answers that.
  std::optional<bool> taken;
  // False when a message box opened while the other program still waited for the answer.
  bool beforeAnyBox = false;
};

// A message box as the user sees it.
struct MessageBoxView {
  std::string text;
  std::string caption;
  std::vector<std::string> buttons;
  components::MessageIcon icon = components::MessageIcon::None;
};

// The drawing area's pixels at device resolution, row by row from the top left.
struct Picture {
  std::int32_t width = 0, height = 0;
  std::vector<components::Rgb> pixels;
  components::Rgb At(std::int32_t x, std::int32_t y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
  bool Contains(std::int32_t x, std::int32_t y) const {
    return x >= 0 && y >= 0 && x < width && y < height;
  }
};

class Driver {
 public:
  virtual ~Driver() = default;

  // The backend's name as the tests' names carry it ("sim", "qt", "win32").
  virtual std::string Name() const = 0;
  // Empty when the platform can show the behaviour; otherwise why not.
  virtual std::optional<std::string> Cannot(Ability ability) const = 0;

  // --- The program ----------------------------------------------------------------------------
  // Starts the program and runs steps inside its loop once the window is shown and has had its
  // first repaint (not at all when the window cannot be built). A window still open when steps
  // return is closed by its close button. Returns the program's exit code.
  virtual int Run(const Launch& launch, const std::function<void()>& steps) = 0;
  // From now on every request for a system timer is refused (or granted again).
  virtual void RefuseTimers(bool refuse) = 0;

  // --- Input ----------------------------------------------------------------------------------
  // A character typed on the keyboard, to the control with the focus.
  virtual void Type(char32_t character) = 0;
  // Text from the clipboard pasted into the field with the focus, at the caret, replacing the
  // selection, through the field's own paste (not typed).
  virtual void Paste(const std::string& text) = 0;
  virtual void Press(Key key) = 0;
  // Ctrl held with a letter key ('A' to 'Z'), as the keyboard sends it to the control with the
  // focus.
  virtual void PressCtrlWith(char letter) = 0;
  // What that types into a field on this platform: the letter's control character, which the
  // field's key filter sees first, or nothing where the field takes the key as a shortcut of its
  // own and no character is typed.
  virtual std::optional<char32_t> TypedWithCtrl(char letter) const = 0;
  // The clipboard's text, as another program puts it there and reads it.
  virtual void SetClipboard(const std::string& text) = 0;
  virtual std::string Clipboard() = 0;
  // A mouse click on a control: it takes the focus if it can; a button is clicked.
  virtual void Click(const std::string& control) = 0;
  // A right click on a field, then a click on an item of the menu it opens (with
  // Ability::ClipboardCommands); returns once what the item did has been handled.
  virtual void FromContextMenu(const std::string& control, MenuItem item) = 0;

  // Another program (with Ability::TextFromOutside) sets a field's whole text, as assistive
  // technology sets a field's value; returns once the call has been answered.
  virtual OutsideAnswer SetTextFromOutside(const std::string& control, const std::string& text) = 0;

  // --- What the user sees ---------------------------------------------------------------------
  // What a control shows: a field's text, a label's or button's caption.
  virtual std::string Text(const std::string& control) = 0;
  // What a field's control itself holds of the field's text: all of it, or the view of a long one
  // where the platform holds one (Ability::TextView).
  virtual std::string ControlText(const std::string& control) = 0;
  virtual std::int32_t SliderPosition(const std::string& control) = 0;
  virtual bool Enabled(const std::string& control) = 0;
  // The control with the keyboard focus; empty when none has it.
  virtual std::string Focused() = 0;
  // The window's caption.
  virtual std::string Caption() = 0;
  // The name that assistive technology reads for a control.
  virtual std::string AccessibleName(const std::string& control) = 0;
  // The text that assistive technology (and so another program) reads of a control: a field's
  // whole text, however much of it the field lays out.
  virtual std::string AccessibleText(const std::string& control) = 0;
  // A control's bounds, and the part of the client area the window shows, both in the client
  // area's own coordinates (which scrolling does not move), in the layer's pixels, as the window
  // system places them.
  virtual components::TRect ClientBounds(const std::string& control) = 0;
  virtual components::TRect ShownArea() = 0;
  // The drawing area (the client area above and around the panel), at device resolution.
  virtual Picture DrawingArea() = 0;
  // Device pixels per pixel of the layer.
  virtual double DevicePixelRatio() = 0;
  // The screen colour of the window's background, as the window system erases it.
  virtual components::Rgb WindowColor() = 0;

  // --- Time -----------------------------------------------------------------------------------
  // Milliseconds on the clock the timers keep: virtual on the simulation, real elsewhere.
  virtual std::uint64_t Now() = 0;
  // True when Now is a virtual clock that moves only by Advance and WaitUntil.
  virtual bool VirtualTime() const = 0;
  // Lets ms milliseconds pass with the loop running (ticks and repaints delivered).
  virtual void Advance(std::uint64_t ms) = 0;
  // Runs the loop until done() holds, at most atMostMs milliseconds; false when it did not.
  virtual bool WaitUntil(const std::function<bool()>& done, std::uint64_t atMostMs) = 0;

  // --- The window system ----------------------------------------------------------------------
  // Part of the client area uncovered, so that the window system asks for its repaint; returns
  // once that repaint has been handled.
  virtual void Expose(const components::TRect& area) = 0;
  virtual void Minimize() = 0;
  virtual void Restore() = 0;
  virtual bool Minimized() = 0;
  // The window's frame dragged to an outer size; returns once the layer has the new size.
  virtual void Resize(std::int32_t outerWidth, std::int32_t outerHeight) = 0;
  // The scroll bars dragged back to where they start.
  virtual void ScrollToStart() = 0;
  // The close button.
  virtual void Close() = 0;

  // --- Message boxes --------------------------------------------------------------------------
  // Calls inspect with each message box as it opens, while it is open: its modal loop runs, so
  // Advance and WaitUntil inside inspect see ticks and repaints go on behind it. inspect may
  // press a button; a box still open when it returns is closed with its first button. Boxes
  // that open with no inspect set are closed the same way. Set before Run to see the boxes of
  // start-up.
  virtual void OnMessageBox(std::function<void(const MessageBoxView&)> inspect) = 0;
  // Presses a button of the open box (inside inspect only).
  virtual void PressButton(const std::string& button) = 0;
  // How many boxes have opened since Run began.
  virtual int MessageBoxesShown() = 0;

  // --- Helpers on top of the above ------------------------------------------------------------
  void TypeText(const std::string& text) {
    for (unsigned char c : text) Type(c);
  }
  bool HasFocus(const std::string& control) { return Focused() == control; }
};

// The driver of the backend this test executable is built for; each driver's source defines it.
std::unique_ptr<Driver> MakeDriver();

}  // namespace conformance
