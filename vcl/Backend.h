// What a windowing backend provides to the component layer, and nothing more. A backend realises
// peers for the layer's components and reports what the user and the window system did through
// the calls in Events.h; every rule of the components lives in the layer, not here.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "vcl/Graphics.h"

namespace vcl {

class TForm;
class TPanel;
class TLabel;
class TEdit;
class TButton;
class TTrackBar;
class TTimer;

// The screen of a window's client area. Pen and brush follow the canvas; an ellipse uses them.
class PaintDevice {
 public:
  virtual ~PaintDevice() = default;
  // value is the colour as the program set it, screen its resolution.
  virtual void SetPenColor(TColor value, Rgb screen) = 0;
  virtual void SetBrush(TColor value, Rgb screen, bool solid) = 0;
  // A figure inside the pixels from (left, top) to (right - 1, bottom - 1), outline in the pen's
  // colour, interior in the brush's.
  virtual void Ellipse(const TRect& box) = 0;
  // Fills an area with a colour, as the window system erases a background.
  virtual void FillRect(const TRect& area, Rgb screen) = 0;
  // nullptr: draw anywhere in the client area.
  virtual void SetClip(const TRect* area) = 0;
};

// The native side of a control. Geometry is in the parent's client coordinates; a form's is its
// outer position and size on the screen, frame included.
class ControlPeer {
 public:
  virtual ~ControlPeer() = default;
  virtual void SetBounds(const TRect& bounds) = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual void SetFont(const TFont& font) = 0;
  // Moves the keyboard focus here (windowed controls only).
  virtual void SetFocus() {}
  // The name that assistive technology gives the control: the caption of the label that names it.
  virtual void SetAccessibleName(const std::string&) {}
};

// A control that shows one text: a label's or panel's or button's caption, an edit's text.
// SetText never reports back as a change by the user.
class TextPeer : public ControlPeer {
 public:
  virtual void SetText(const std::string& text) = 0;
};

class TrackBarPeer : public ControlPeer {
 public:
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
  virtual void Show(ShowRequest request) = 0;
  // Takes the keyboard focus from every control; the window itself keeps it.
  virtual void ClearFocus() = 0;
  virtual void Close() = 0;
};

class TimerPeer {
 public:
  virtual ~TimerPeer() = default;
  // Starts a fresh countdown that then repeats every interval. False if the system has no timer.
  virtual bool Start(std::uint32_t intervalMs) = 0;
  virtual void Stop() = 0;
};

enum class MessageIcon { None, Stop, Warning, Information };

struct MessageBoxRequest {
  std::string text;
  std::string caption;
  MessageIcon icon = MessageIcon::Stop;
  // One OK button: the only kind the program shows.
  std::string button = "OK";
};

class Backend {
 public:
  virtual ~Backend() = default;

  // The executable's file name, as the title and the error report name it.
  virtual std::string ExecutablePath() = 0;
  // How the launcher asked the program to show its first window.
  virtual ShowRequest StartupShowRequest() = 0;
  virtual std::int32_t ScreenPixelsPerInch() = 0;
  // Width and height of a text in a font.
  virtual TSize TextExtent(const TFont& font, const std::string& text) = 0;
  // The screen colour of a system colour (top bit set).
  virtual Rgb SystemColor(TColor color) = 0;

  virtual std::unique_ptr<FormPeer> CreateFormPeer(TForm& form) = 0;
  virtual std::unique_ptr<TextPeer> CreatePanelPeer(TPanel& panel, ControlPeer& parent) = 0;
  virtual std::unique_ptr<TextPeer> CreateLabelPeer(TLabel& label, ControlPeer& parent) = 0;
  virtual std::unique_ptr<TextPeer> CreateEditPeer(TEdit& edit, ControlPeer& parent) = 0;
  virtual std::unique_ptr<TextPeer> CreateButtonPeer(TButton& button, ControlPeer& parent) = 0;
  virtual std::unique_ptr<TrackBarPeer> CreateTrackBarPeer(TTrackBar& bar, ControlPeer& parent) = 0;
  virtual std::unique_ptr<TimerPeer> CreateTimerPeer(TTimer& timer) = 0;

  // A modal message box; other windows of the program take no input until it is closed, while
  // timers and repaints go on.
  virtual void ShowMessageBox(const MessageBoxRequest& request) = 0;

  // Runs the message loop until QuitLoop.
  virtual void RunLoop() = 0;
  virtual void QuitLoop() = 0;
};

}  // namespace vcl
