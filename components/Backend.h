// What a windowing backend provides to the component layer, and nothing more: it realises peers
// for the layer's components, carries out what each call asks and reports what happened through
// Events.h. Every rule of the components is the layer's: where a toolkit would apply one on its
// own, a backend keeps it from doing so, or leaves it to it only where the result is exactly the
// layer's. What a call here causes (a repaint, a new size) is reported from the loop once the call
// has returned, never from inside it (FormPeer::Show names its one exception).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "components/Graphics.h"
#include "components/MessageText.h"

namespace components {

class TForm;
class TWinControl;
class TPanel;
class TLabel;
class TEdit;
class TButton;
class TTrackBar;
class TTimer;

// The screen of a window's client area. Pen and brush follow the canvas; an ellipse uses them.
// Coordinates are the client area's own, with the origin at the top left of the whole client
// area as if it were not scrolled: when the form is scrolled (SetScrollExtent), a pixel keeps
// its coordinates and only the part shown moves. The areas of events::Paint are in the same
// coordinates.
class PaintDevice {
 public:
  virtual ~PaintDevice() = default;
  // value is the colour as the program set it, screen its resolution.
  virtual void SetPenColor(TColor value, Rgb screen) = 0;
  virtual void SetBrush(TColor value, Rgb screen, bool solid) = 0;
  // A figure inside the pixels from (left, top) to (right - 1, bottom - 1), outline in the pen's
  // colour, interior in the brush's. The pixels it covers are those of EllipseCovers
  // (Graphics.h): for the program's 8 x 8 dots exactly that disc of 52 pixels at a device pixel
  // ratio of 1. At a whole ratio each of those pixels is its square of device pixels; at a
  // fractional one the figure is one solid disc, symmetric in both axes, touching the box's sides.
  virtual void Ellipse(const TRect& box) = 0;
  // Fills an area with a colour, as the window system erases a background.
  virtual void FillRect(const TRect& area, Rgb screen) = 0;
  // nullptr: draw anywhere in the client area.
  virtual void SetClip(const TRect* area) = 0;
};

// The native side of a control. Geometry is in the parent's client coordinates; a form's is its
// outer position and size on the screen, frame included. The layer pushes every property to a
// fresh peer right after creating it (name, font, bounds, enabled state, visibility, then the
// kind's own properties) and every later change as it happens; a peer never reads the
// component.
class ControlPeer {
 public:
  // The layer owns every peer and destroys it before its component; a backend never deletes one.
  // A peer deletes its own native objects and nothing else, and once destroyed reports nothing.
  virtual ~ControlPeer() = default;
  // The component's name, for the toolkit's own use (object names, tools that find widgets).
  virtual void SetName(const std::string& name) = 0;
  virtual void SetBounds(const TRect& bounds) = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual void SetEnabled(bool enabled) = 0;
  // color is the screen colour of font.Color.
  virtual void SetFont(const TFont& font, Rgb color) = 0;
  // Moves the keyboard focus here (the layer asks it of windowed controls and forms only; a
  // form's own focus is its window's, no control's). Never reported back as FocusEntered.
  virtual void SetFocus() = 0;
  // The name that assistive technology reads for the control, what the platform's accessibility
  // interface gives as its name: for an edit field and a track bar, the caption of the label
  // that names it (the layer decides which); empty, the platform's own name for it.
  virtual void SetAccessibleName(const std::string& name) = 0;
};

// A control that shows one text: a label's or panel's or button's caption, an edit's text.
// SetText never reports back as a change by the user.
class TextPeer : public ControlPeer {
 public:
  virtual void SetText(const std::string& text) = 0;
};

enum class TBevelCut { bvNone, bvLowered, bvRaised };

// A panel: its caption centred on its face, inside its bevel.
class PanelPeer : public TextPeer {
 public:
  // The outer bevel and its width in pixels. A raised bevel shows its highlight along the top
  // and left edges (up to the last-but-one pixel) and its shadow along the bottom and right
  // edges (in full), a lowered one the other way round; each further pixel of width is one more
  // such ring inside.
  virtual void SetBevel(TBevelCut outer, std::int32_t width) = 0;
  // The screen colours of the face and of the bevel's lit and shaded edges.
  virtual void SetColors(Rgb face, Rgb highlight, Rgb shadow) = 0;
};

// A one-line text field. Every character that the platform's field receives as typed goes
// through KeyTyped before it acts, a control character that Ctrl with a letter types among them
// (where the field would take it as its own select-all, copy, paste, cut or undo): what the key
// filter withholds does not act. The keys of editing that type no character (caret movement,
// selection, Delete, a paste key that types none, the context menu) act unfiltered, each change
// they make reported with TextEdited or TextReplaced.
//
// A long text (a pasted or program-set text of megabytes; the field takes any length, up to
// 64 MB at least): the layer holds it whole (its Text, the error message, the clamp), and every
// report gives the whole text after the edit: TextEdited hands it over, TextReplaced gives only
// what changed, at its place, for the layer to splice into its own. The edit's text as the layer
// holds it (events::EditText) is always the last text SetText gave or the peer reported, so a peer
// may keep a copy of its own or read it there instead. How much of it the native control lays out
// at once is the backend's choice: it may give its control only a bounded view of the text around
// the caret (a few thousand characters), moving the view as the caret nears its ends, as long as
// every edit the user makes (typing, deleting, pasting, replacing the selection, undo) and every
// text set through the accessibility interface is applied to the whole text at its place, a Select
// All selects the whole text, and copy and cut of it take the whole text. The layer's rules stay as
// they are: each typed character through KeyTyped first, one TextEdited per change, SetText for the
// clamp's write-back. What assistive technology and other programs read of the field is the whole
// text, however little of it the control lays out. Once the text is short again, the memory the
// long one took should go back to the system.
class EditPeer : public TextPeer {
 public:
  // The most characters the user can enter; 0: no limit. A text the program sets is not cut.
  virtual void SetMaxLength(std::int32_t length) = 0;
  // Selects the whole text, the caret at its end, as SetText leaves it otherwise. The layer asks
  // for it right after each SetFocus it makes on the field itself (Tab, Shift+Tab, the form's
  // first activation, the program's SetFocus), never when the user's click gave the focus; the
  // backend selects nothing on its own when the focus comes by the keyboard.
  virtual void SelectAll() = 0;
  // Past this many characters (UTF-16 units) of text before or after an edit by the user, the
  // field keeps no undo history: that edit and every one before it are forgotten, whatever made
  // the change (typing, its context menu, a text set from outside). 0: the field's own rule. The
  // layer sets it once on a fresh peer (TEdit::kUndoLimit); the field's own undo keeps the history
  // it is told to keep, and one without an undo keeps none.
  virtual void SetUndoLimit(std::size_t units) = 0;
};

enum class TTrackBarOrientation { trHorizontal, trVertical };
enum class TTickMark { tmBottomRight, tmTopLeft, tmBoth };
enum class TTickStyle { tsNone, tsAuto, tsManual };

class TrackBarPeer : public ControlPeer {
 public:
  virtual void SetOrientation(TTrackBarOrientation orientation) = 0;
  // The side the tick marks show on; none at all with tsNone.
  virtual void SetTicks(TTickStyle style, TTickMark marks) = 0;
  virtual void SetRange(std::int32_t min, std::int32_t max) = 0;
  // Never reports back as a scroll.
  virtual void SetPosition(std::int32_t position) = 0;
  virtual void SetSteps(std::int32_t lineSize, std::int32_t pageSize) = 0;
  virtual void SetTickFrequency(std::int32_t frequency) = 0;
};

enum class ShowRequest { Normal, Maximized, MinimizedNoActivate };

class FormPeer : public TextPeer {
 public:
  // The client area's screen, on which the form's canvas draws.
  virtual PaintDevice& Screen() = 0;
  virtual void SetColor(TColor color, Rgb screen) = 0;
  // The right and bottom edges of the form's controls: scroll bars show when the client area is
  // smaller than this.
  virtual void SetScrollExtent(std::int32_t right, std::int32_t bottom) = 0;
  // Its first repaint is reported from the loop once Show has returned; a window that the first
  // show leaves minimised may be reported minimised from inside it (the layer allows for that
  // one).
  virtual void Show(ShowRequest request) = 0;
  // Takes the keyboard focus from every control; the window itself keeps it. Never reported back.
  virtual void ClearFocus() = 0;
  // Scrolls a client area that is smaller than its scroll extent so far that area (client
  // coordinates, as the controls' bounds add up through their panels) shows: its right and
  // bottom edges brought into view first, then its left and top ones, which win when area is
  // larger than the visible part; nothing moves when it shows already. The layer asks for it right
  // after each SetFocus it makes, with the bounds of the control given the focus, never for the
  // user's click: which control shows is the layer's focus rule, and the form scrolls only as it
  // is asked. A window that shows no client area has nothing to scroll.
  virtual void ScrollIntoView(const TRect& area) = 0;
  virtual void Close() = 0;
};

// The bounds of a system timer's interval, in milliseconds: the layer asks for a shorter interval
// as the shortest and a longer one as the longest.
inline constexpr std::uint32_t kShortestTimerInterval = 10;
inline constexpr std::uint32_t kLongestTimerInterval = 0x7FFFFFFF;

class TimerPeer {
 public:
  virtual ~TimerPeer() = default;
  // Starts a fresh countdown that then repeats every interval, also when the timer is counting
  // already. False if the system has no timer. The layer asks only for intervals from
  // kShortestTimerInterval to kLongestTimerInterval ms (it clamps what the program sets).
  // TimerFired comes only between Start and Stop: the first tick an interval after Start, the
  // next ones an interval apart on average; a tick that comes late is not made up for by extra
  // ones.
  virtual bool Start(std::uint32_t intervalMs) = 0;
  // No tick after Stop, nor after the peer is destroyed (the layer stops it first).
  virtual void Stop() = 0;
};

enum class MessageIcon { None, Stop, Warning, Information };

struct MessageBoxRequest {
  // The whole message (UTF-8). A box whose platform lets the user copy its text copies this.
  std::string text;
  // What the box shows of it, decided by the layer (SetMessage): the whole message when it is
  // short, else its beginning and end (ShortenedText, MessageText.h), with leftOut characters left
  // out between them. A backend shows shown as it is and, when leftOut > 0, says in the box how
  // many characters are left out; it never lays out the whole of a long text.
  std::string shown;
  std::size_t leftOut = 0;
  std::string caption;
  MessageIcon icon = MessageIcon::Stop;
  // One OK button: the only kind the program shows.
  std::string button = "OK";
};

class Backend {
 public:
  // The backend outlives every peer it created.
  virtual ~Backend() = default;

  // The executable's file name, as the title and the error report name it. The layer takes the
  // application title from it (the file name without its folder, up to its first period, in lower
  // case after the first character) and hands it only to message boxes: a backend that shows the
  // title itself (a task-bar entry) derives it by the same rule.
  virtual std::string ExecutablePath() = 0;
  // How the launcher asked the program to show its first window.
  virtual ShowRequest StartupShowRequest() = 0;
  // The density the program sees. Which one that is, and whether the window is scaled as a
  // whole, is the layer's rule (DecideScale, DesktopScale.h), which the backend applies to the
  // desktop's density once, before its first window; from a factor of 1.5 on it scales the whole
  // window itself, every position, size and font height the layer gives multiplied by the factor
  // and every size and area it reports (a resize, a repaint) divided back into the program's
  // pixels, the drawing as PaintDevice::Ellipse says.
  virtual std::int32_t ScreenPixelsPerInch() = 0;
  // Width and height of a text (UTF-8) in a font, in the program's pixels (in a window scaled as
  // a whole, as the font measures at the density the program sees); the height is that of the
  // font's line. font.Height < 0 is the character height in pixels, > 0 the height of the whole
  // cell. The layer sizes labels and edit fields by it; any consistent rule works (a fixed width
  // per character will do).
  virtual TSize TextExtent(const TFont& font, const std::string& text) = 0;
  // The screen colour of a system colour (top bit set). The low byte is the classic index of
  // the colour, as the constants of Graphics.h name the ones the program uses (5 window, 8 window
  // text, 15 button face, 16 button shadow, 18 button text, 20 button highlight); any other index
  // (0 to 30: scroll bar, desktop, captions, menus, borders, highlight, grey text, 3-D edges,
  // tooltips) gets the nearest colour the system has, an unknown one the low three bytes.
  virtual Rgb SystemColor(TColor color) = 0;

  // A form's peer is created while its window is built, before OnCreate; the peers of its
  // controls at its first show, after OnCreate and just before the form's Show.
  virtual std::unique_ptr<FormPeer> CreateFormPeer(TForm& form) = 0;
  // The component a peer is created for is the one its reports name (Events.h); a peer keeps it
  // for that and uses nothing else of it. parent is the peer of the form or panel the control
  // lies on, created by this backend. A control can outlive the panel it lies on: the panel's
  // peer may be destroyed while peers created under it still exist, and their native objects
  // must neither go with it nor show anywhere once it has gone (the layer may still push to
  // them). A form's controls lose their peers before the form does.
  virtual std::unique_ptr<PanelPeer> CreatePanelPeer(TPanel& panel, ControlPeer& parent) = 0;
  virtual std::unique_ptr<TextPeer> CreateLabelPeer(TLabel& label, ControlPeer& parent) = 0;
  virtual std::unique_ptr<EditPeer> CreateEditPeer(TEdit& edit, ControlPeer& parent) = 0;
  virtual std::unique_ptr<TextPeer> CreateButtonPeer(TButton& button, ControlPeer& parent) = 0;
  virtual std::unique_ptr<TrackBarPeer> CreateTrackBarPeer(TTrackBar& bar, ControlPeer& parent) = 0;
  virtual std::unique_ptr<TimerPeer> CreateTimerPeer(TTimer& timer) = 0;

  // A modal message box; other windows of the program take no input until it is closed, while
  // timers and repaints go on (a nested message loop: ticks, repaints and posted work are
  // reported in it, and a further box can open from one). Returns once the box is closed; a
  // backend without a user may close it at once. The layer never asks for one during a repaint
  // or a tick.
  virtual void ShowMessageBox(const MessageBoxRequest& request) = 0;

  // Runs work once the call from the backend into the layer that is running now has returned to
  // the message loop, in the order posted, as a message of the loop (a modal loop inside it runs
  // it too). Work posted by posted work runs after what was queued before it. Work still pending
  // when the loop ends is dropped.
  virtual void Post(std::function<void()> work) = 0;

  // Runs the message loop until QuitLoop. The layer calls QuitLoop when its main form closes
  // (right after that form's FormPeer::Close), from inside a report or posted work, or before the
  // loop has started (RunLoop is then not called); RunLoop returns once that has returned, out
  // of a message box's loop as well. Closing a window does not end the loop by itself, nor does
  // a loop with nothing left to do. A quit before the loop has started is followed by the report
  // of the window that could not be built: that box still opens and waits for its user. After
  // RunLoop has returned, the same backend may run a further program (a test suite runs many in
  // one process): a quit ends only the loop it was made for. The layer, the program and every
  // peer run on the thread that creates the backend and runs the loop, and every call of this
  // file comes on it; a thread of the backend's own only wakes the loop or hands it a message
  // (through the window system's queue, not through Post).
  virtual void RunLoop() = 0;
  virtual void QuitLoop() = 0;
};

// Sets a box's message and what the box shows of it.
inline void SetMessage(MessageBoxRequest& box, std::string text) {
  ShownText shown = ShortenedText(text);
  box.text = std::move(text);
  box.shown = std::move(shown.text);
  box.leftOut = shown.leftOut;
}

// The screen colour of any colour: a plain one as it is, a system colour through the backend.
inline Rgb ColorToRgb(TColor color, Backend& backend) {
  return IsSystemColor(color) ? backend.SystemColor(color) : PlainColorToRgb(color);
}

}  // namespace components
