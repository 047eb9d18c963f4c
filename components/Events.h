// What a backend reports to the layer, from its message loop on the layer's one thread (a thread
// of the backend's own only wakes the loop). Every call goes through the application's one
// dispatch point: an error that leaves a handler is shown in the default error report and never
// reaches the backend.
//
// Every report answers whether the layer took it: true when it applied the report (and ran the
// program's handlers it raises), false when it dropped it, as it drops whatever comes for a
// control that takes no input (disabled or hidden, or on a disabled or hidden parent). After a
// false the backend takes back what its toolkit did on its own (a field shows the layer's text
// again); a true needs nothing.
//
// Inside a report the program's handlers run, and the layer may make any call of Backend.h on any
// peer, the reporting one's included, and destroy any peer, the reporting one too (a handler that
// frees its component). So a backend reports last: once a report has returned, it touches the
// reporting peer only if it knows that the peer still lives, and takes nothing it pushed before
// the report as still standing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "components/Graphics.h"

namespace components {
class TForm;
class TEdit;
class TButton;
class TTrackBar;
class TTimer;
class TWinControl;
}  // namespace components

namespace components::events {

// A call of assistive technology (a value or text set, an action done, on behalf of the user)
// waits in another process for its answer: while such a call runs, an error report that a report
// made in it raises opens only once the call has returned to the loop, so the caller is answered
// first. The reports made inside it are otherwise the same as the user's.
class AssistiveTechnologyCall {
 public:
  AssistiveTechnologyCall();
  ~AssistiveTechnologyCall();
  AssistiveTechnologyCall(const AssistiveTechnologyCall&) = delete;
  AssistiveTechnologyCall& operator=(const AssistiveTechnologyCall&) = delete;
};

// A windowed control or form as the control that FocusEntered and TabPressed take (a backend
// knows the classes only by name).
TWinControl& Windowed(TForm& form);
TWinControl& Windowed(TEdit& edit);
TWinControl& Windowed(TButton& button);
TWinControl& Windowed(TTrackBar& bar);

// A character typed into an edit, as a Unicode code point, before the field acts on it. The
// edit's key filter sees it as its 8-bit code (a character beyond 8 bits as kUnmappableChar).
// character comes back as what to insert: the same character when the filter let it pass, a
// replacement (an 8-bit code, read as Latin-1), or 0 to withhold it (also when the report is
// dropped). A control character that comes back is never inserted: it asks the field for what a
// field does with it typed (8 erases, 13 and 27 are offered to the field, those of Ctrl with A,
// C, V, X and Z select all, copy, paste, cut and undo; others do nothing).
inline constexpr char kUnmappableChar = '?';
bool KeyTyped(TEdit& edit, char32_t& character);
// The edit's text after a change by the user (typing, deleting, pasting).
bool TextEdited(TEdit& edit, std::string text);
// The same change given as what it changed: length bytes of the edit's text from offset were
// replaced by inserted (UTF-8; both ends on a character's boundary). The layer splices it into
// the text it holds, so that an edit of a long text costs what it changes; OnChange follows as
// for TextEdited.
bool TextReplaced(TEdit& edit, std::size_t offset, std::size_t length, std::string_view inserted);
// The edit's text as the layer holds it: always the last text its peer's SetText gave or the peer
// reported (the string TextEdited handed over, when the layer took that text), so that a backend
// need keep no copy of a long text of its own.
const std::string& EditText(const TEdit& edit);
// A click by mouse, Space, or Enter while the button has the focus.
bool Clicked(TButton& button);
// A scroll notification of a track bar; position is where the slider now stands. Report one per
// scroll action of the user (a key, a click beside the thumb and each of its repeats, a step of
// a drag, the wheel) and one when a drag is let go, once the position is the new one; an action
// that leaves the position as it was is reported all the same. Positions that a toolkit reports
// on its way to the new one (inside the same action) are not reported.
bool Scrolled(TTrackBar& bar, std::int32_t position);
// The window system moved the focus to a control (for example because the user clicked it).
// A report for the control that already has the focus, or for one that cannot take it, is
// dropped.
bool FocusEntered(TWinControl& control);
// Tab (forward) or Shift+Tab in the form: the key belongs to the layer's tab order (taken
// whether or not the focus moved), and the backend does not act on it itself. within is the
// control that has the keyboard focus, or the form when none has.
bool TabPressed(TWinControl& within, bool forward);
// The window system asks for a repaint of part of the client area; erase when that part must be
// filled with the window's colour first. Dropped while the form is minimised (nothing of it is
// drawn then). An error report raised while the repaint runs opens only once it has returned to
// the loop (through Backend::Post).
bool Paint(TForm& form, const TRect& area, bool erase);
// One tick of a timer; dropped for a timer without a handler. An error report raised by it
// opens once the tick has returned to the loop.
bool TimerFired(TTimer& timer);
bool Minimized(TForm& form, bool minimized);
// The window's new outer size after the user resized it.
bool Resized(TForm& form, std::int32_t outerWidth, std::int32_t outerHeight);
// The close button, the system menu, Alt+F4.
bool CloseRequested(TForm& form);

}  // namespace components::events
