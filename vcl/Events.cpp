/*
 * Passes what the backend reports on to the component or form concerned. Reports that can run
 * program code go through Application->Dispatch, which keeps a handler's error away from the
 * backend. Keys, clicks and scrolls are first checked against the control's ability to take focus,
 * so that a disabled control's handlers stay silent.
 */
#include "vcl/Events.h"

#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

namespace vcl::events {

// A disabled control takes no input: whatever the backend still reports for it is dropped.

char KeyTyped(TEdit& edit, char key) {
  if (!edit.CanFocus()) return 0;
  // The edit's handler may replace the key, and its result is what the backend inserts. The '\0'
  // is the fallback result, so a handler that fails withholds the character.
  return Application->Dispatch([&] { return edit.KeyPress(key); }, '\0');
}

void TextEdited(TEdit& edit, const std::string& text) {
  Application->Dispatch([&] { edit.TextChangedByUser(text); });
}

void Clicked(TButton& button) {
  if (!button.CanFocus()) return;
  Application->Dispatch([&] { button.Click(); });
}

void Scrolled(TTrackBar& bar, std::int32_t position) {
  if (!bar.CanFocus()) return;
  Application->Dispatch([&] { bar.Scrolled(position); });
}

void FocusEntered(TWinControl& control) {
  // A control that belongs to no form has nowhere to record the focus, so the report is dropped.
  if (TForm* form = control.ParentForm()) form->NoteFocus(&control);
}

bool TabPressed(TForm& form, bool forward) {
  Application->Dispatch([&] { form.SelectNext(forward); });
  return true;
}

void Paint(TForm& form, const TRect& area, bool erase) {
  Application->Dispatch([&] { form.PaintArea(area, erase); });
}

void TimerFired(TTimer& timer) {
  Application->Dispatch([&] { timer.Timer(); });
}

void Minimized(TForm& form, bool minimized) {
  Application->Dispatch([&] { form.SetMinimized(minimized); });
}

void Resized(TForm& form, std::int32_t outerWidth, std::int32_t outerHeight) {
  Application->Dispatch([&] { form.OuterResized(outerWidth, outerHeight); });
}

void CloseRequested(TForm& form) {
  Application->Dispatch([&] { form.Close(); });
}

}  // namespace vcl::events
