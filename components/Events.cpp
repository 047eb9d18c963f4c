#include "components/Events.h"

#include <utility>

#include "components/Application.h"
#include "components/Button.h"
#include "components/Edit.h"
#include "components/Label.h"
#include "components/Panel.h"
#include "components/Timer.h"
#include "components/TrackBar.h"

namespace components::events {

TWinControl& Windowed(TForm& form) {
  return form;
}
TWinControl& Windowed(TEdit& edit) {
  return edit;
}
TWinControl& Windowed(TButton& button) {
  return button;
}
TWinControl& Windowed(TTrackBar& bar) {
  return bar;
}

AssistiveTechnologyCall::AssistiveTechnologyCall() {
  if (Application != nullptr) Application->BeginDeferringReports();
}

AssistiveTechnologyCall::~AssistiveTechnologyCall() {
  if (Application != nullptr) Application->EndDeferringReports();
}

// A disabled control takes no input: whatever the backend still reports for it is dropped.

bool KeyTyped(TEdit& edit, char32_t& character) {
  if (!edit.CanFocus()) {
    character = 0;
    return false;
  }
  const char code = character <= 0xFF ? static_cast<char>(static_cast<unsigned char>(character))
                                      : kUnmappableChar;
  const char back = Application->Dispatch([&] { return edit.KeyPress(code); }, '\0');
  if (back != code) character = static_cast<unsigned char>(back);
  return true;
}

bool TextEdited(TEdit& edit, std::string text) {
  if (!edit.CanFocus()) return false;
  // Moved on, never copied: a pasted text may be 50 MB.
  Application->Dispatch([&] { edit.TextChangedByUser(std::move(text)); });
  return true;
}

bool TextReplaced(TEdit& edit, std::size_t offset, std::size_t length, std::string_view inserted) {
  if (!edit.CanFocus()) return false;
  Application->Dispatch([&] { edit.TextReplacedByUser(offset, length, inserted); });
  return true;
}

const std::string& EditText(const TEdit& edit) {
  return edit.Text();
}

bool Clicked(TButton& button) {
  if (!button.CanFocus()) return false;
  Application->Dispatch([&] { button.Click(); });
  return true;
}

bool Scrolled(TTrackBar& bar, std::int32_t position) {
  if (!bar.CanFocus()) return false;
  Application->Dispatch([&] { bar.Scrolled(position); });
  return true;
}

bool FocusEntered(TWinControl& control) {
  TForm* form = control.ParentForm();
  if (form == nullptr || form->ActiveControl() == &control || !control.CanFocus()) return false;
  Application->Dispatch([&] { form->NoteFocus(&control); });
  return true;
}

bool TabPressed(TWinControl& within, bool forward) {
  TForm* form = within.ParentForm();
  if (form == nullptr) return false;
  Application->Dispatch([&] { form->SelectNext(forward); });
  return true;
}

bool Paint(TForm& form, const TRect& area, bool erase) {
  if (!form.Repaints()) return false;
  Application->DispatchDeferringReports([&] { form.PaintArea(area, erase); });
  return true;
}

bool TimerFired(TTimer& timer) {
  if (!timer.OnTimer()) return false;
  Application->DispatchDeferringReports([&] { timer.Timer(); });
  return true;
}

bool Minimized(TForm& form, bool minimized) {
  Application->Dispatch([&] { form.SetMinimized(minimized); });
  return true;
}

bool Resized(TForm& form, std::int32_t outerWidth, std::int32_t outerHeight) {
  Application->Dispatch([&] { form.OuterResized(outerWidth, outerHeight); });
  return true;
}

bool CloseRequested(TForm& form) {
  Application->Dispatch([&] { form.Close(); });
  return true;
}

}  // namespace components::events
