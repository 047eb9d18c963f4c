// What a backend reports to the layer. Every call goes through the application's one dispatch
// point: an error that leaves a handler is shown in the default error report and never reaches
// the backend.
#pragma once

#include <cstdint>
#include <string>

#include "vcl/Graphics.h"

namespace vcl {
class TForm;
class TEdit;
class TButton;
class TTrackBar;
class TTimer;
class TWinControl;
}  // namespace vcl

namespace vcl::events {

// A character typed into an edit, as its 8-bit code (a character beyond 8 bits as
// kUnmappableChar). Returns the character to insert: the same, a replacement, or 0 to withhold.
inline constexpr char kUnmappableChar = '?';
char KeyTyped(TEdit& edit, char key);
// The edit's text after a change by the user (typing, deleting, pasting).
void TextEdited(TEdit& edit, const std::string& text);
// A click by mouse, Space, or Enter while the button has the focus.
void Clicked(TButton& button);
// A scroll notification of a track bar; position is where the slider now stands.
void Scrolled(TTrackBar& bar, std::int32_t position);
// The user moved the focus to a control (for example by clicking it).
void FocusEntered(TWinControl& control);
// Tab (forward) or Shift+Tab; true when the layer moved the focus.
bool TabPressed(TForm& form, bool forward);
// The window system asks for a repaint of part of the client area; erase when that part must be
// filled with the window's colour first.
void Paint(TForm& form, const TRect& area, bool erase);
void TimerFired(TTimer& timer);
void Minimized(TForm& form, bool minimized);
// The window's new outer size after the user resized it.
void Resized(TForm& form, std::int32_t outerWidth, std::int32_t outerHeight);
// The close button, the system menu, Alt+F4.
void CloseRequested(TForm& form);

}  // namespace vcl::events
