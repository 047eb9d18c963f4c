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

char32_t KeyTyped(TEdit& edit, char32_t character) {
  if (!edit.CanFocus()) return 0;
  const char code = character <= 0xFF ? static_cast<char>(static_cast<unsigned char>(character))
                                      : kUnmappableChar;
  const char back = Application->Dispatch([&] { return edit.KeyPress(code); }, '\0');
  if (back == code) return character;
  return static_cast<unsigned char>(back);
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

void Clicked(TButton& button) {
  if (!button.CanFocus()) return;
  Application->Dispatch([&] { button.Click(); });
}

void Scrolled(TTrackBar& bar, std::int32_t position) {
  if (!bar.CanFocus()) return;
  Application->Dispatch([&] { bar.Scrolled(position); });
}

void FocusEntered(TWinControl& control) {
  Application->Dispatch([&] {
    TForm* form = control.ParentForm();
    if (form == nullptr || form->ActiveControl() == &control || !control.CanFocus()) return;
    form->NoteFocus(&control);
  });
}

bool TabPressed(TWinControl& within, bool forward) {
  return Application->Dispatch(
      [&] {
        TForm* form = within.ParentForm();
        if (form == nullptr) return false;
        TWinControl* before = form->ActiveControl();
        form->SelectNext(forward);
        return form->ActiveControl() != before;
      },
      false);
}

void Paint(TForm& form, const TRect& area, bool erase) {
  Application->DispatchDeferringReports([&] { form.PaintArea(area, erase); });
}

void TimerFired(TTimer& timer) {
  Application->DispatchDeferringReports([&] { timer.Timer(); });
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

}  // namespace components::events
