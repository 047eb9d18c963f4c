// The window description reader on any text: parsing either gives a tree or fails with
// EReadError, and building a small form from the same text on the simulation backend either
// gives the form or fails with EReadError (the parser's own error when the text does not parse),
// leaving no form behind. A form that is built holds every control it names in its window, and is
// then shown and run for a while, its handlers bound as the text says. Crashes, sanitizer reports,
// leaks and a broken rule above are the findings.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "backends/sim/SimBackend.h"
#include "components/Application.h"
#include "components/Button.h"
#include "components/DescriptionReader.h"
#include "components/Edit.h"
#include "components/Form.h"
#include "components/FormClass.h"
#include "components/Label.h"
#include "components/Panel.h"
#include "components/RunTime.h"
#include "components/Timer.h"
#include "components/TrackBar.h"

namespace {

// A form class with one field of each component class and handlers of both kinds.
class TFuzzForm : public components::TForm {
 public:
  explicit TFuzzForm(components::TComponent* owner) : components::TForm(owner) {}
  const char* ClassName() const override { return "TFuzzForm"; }

  components::TPanel* Panel = nullptr;
  components::TLabel* Label = nullptr;
  components::TEdit* Edit = nullptr;
  components::TButton* Button = nullptr;
  components::TTrackBar* Bar = nullptr;
  components::TTimer* Timer = nullptr;
  int events = 0;

  void Notified(components::TObject*) { ++events; }
  void KeyPressed(components::TObject*, char& key) {
    ++events;
    if (key == 'a') key = 0;
  }
  // Raises as a handler whose conversion fails would.
  void Failing(components::TObject*) { throw runtime::EConvertError("failing handler"); }
  // Writes back into the controls from inside their own events.
  void Rewriting(components::TObject*) {
    ++events;
    if (Edit != nullptr && events < 50) Edit->SetText(std::to_string(events));
    if (Bar != nullptr) Bar->SetPosition(Bar->Position() + 1);
  }

  // The simulation keeps the client area as a pixel array of whatever size is asked, with no
  // limit of its own, where a window system bounds a window by about its screen. The form does
  // that here, so that a description asking for a window of a million pixels a side is not taken
  // for a fault of the reader, nor spends the run filling gigabytes.
  static constexpr std::int32_t kLargestSide = 2048;
  void SetBounds(std::int32_t left, std::int32_t top, std::int32_t width,
                 std::int32_t height) override {
    components::TForm::SetBounds(left, top, std::min(width, kLargestSide),
                                 std::min(height, kLargestSide));
  }

  static inline std::string_view text;

 protected:
  std::string_view Description() const override { return text; }
  const components::FormClass& Class() const override {
    static const auto table = components::FormClassTable<TFuzzForm>()
                                  .Field("Panel", &TFuzzForm::Panel)
                                  .Field("Label", &TFuzzForm::Label)
                                  .Field("Edit", &TFuzzForm::Edit)
                                  .Field("Button", &TFuzzForm::Button)
                                  .Field("Bar", &TFuzzForm::Bar)
                                  .Field("Timer", &TFuzzForm::Timer)
                                  .Handler("Notified", &TFuzzForm::Notified)
                                  .Handler("KeyPressed", &TFuzzForm::KeyPressed)
                                  .Handler("Failing", &TFuzzForm::Failing)
                                  .Handler("Rewriting", &TFuzzForm::Rewriting);
    return table;
  }
};

[[noreturn]] void Finding(const std::string& what) {
  std::fprintf(stderr, "description reader: %s\n", what.c_str());
  std::abort();
}

// What the user and the window system do to a form that was built.
void Exercise(sim::SimBackend& s, TFuzzForm& form) {
  s.Advance(120);
  if (form.Edit != nullptr) {
    s.Click(form.Edit->Name());
    s.TypeText("1a2");
    s.SelectAll();
    s.Paste("x");
  }
  if (form.Bar != nullptr) s.Drag(form.Bar->Name(), {3, -7, 200});
  if (form.Button != nullptr) s.Click(form.Button->Name());
  s.PressTab();
  s.Expose({0, 0, 40, 40});
  s.ResizeOuter(320, 240);
  s.Advance(120);
  s.CloseWindow();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  std::string parseError;
  bool parsed = false;
  try {
    const components::DescriptionObject root = components::ParseDescription(text);
    parsed = true;
  } catch (const runtime::EReadError& e) {
    parseError = e.Message();
    if (parseError.empty()) Finding("an error without a message");
  }

  sim::SimBackend s;
  components::RunTime runtime(s);
  TFuzzForm::text = text;
  TFuzzForm* form = nullptr;
  try {
    components::Application->CreateForm(form);
  } catch (const runtime::EReadError& e) {
    if (form != nullptr) Finding("a failed construction left its form behind");
    if (components::Application->MainForm() != nullptr)
      Finding("a failed form became the main window");
    if (!parsed && e.Message() != parseError)
      Finding("construction failed with '" + e.Message() + "', the parser with '" + parseError +
              "'");
    return 0;
  } catch (const std::exception& e) {
    Finding(std::string("construction failed with another error: ") + e.what());
  }
  if (!parsed) Finding("a form was built from a text that does not parse: " + parseError);
  if (form == nullptr || components::Application->MainForm() != form)
    Finding("the built form is not the main window");
  s.SetScript([form](sim::SimBackend& backend) {
    // Every control the description names stands in the window once the window shows (the
    // controls' windows are made at its first show).
    for (const components::TComponent* component : form->Components())
      if (const auto* control = dynamic_cast<const components::TControl*>(component))
        if (control->Peer() == nullptr)
          Finding(std::string("the control ") + control->Name() + " was built without a window");
    Exercise(backend, *form);
  });
  components::Application->Run();
  return 0;
}
