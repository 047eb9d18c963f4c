// The real program on the simulation backend, stopped, with any texts pasted into its radius
// field: over the whole text (select all), before it or after it. After every paste the state
// must be consistent:
//   Radius <= MaxRadius and HalfSide == orbit::HalfSideFor(Radius);
//   a text that converts sets Radius to its value (MaxRadius when above it, the field then showing
//   MaxRadius) and Label1 to "Radius:=" + the field's text, with no error box;
//   a text that does not convert leaves Radius, HalfSide and Label1 as they were, keeps the text
//   in the field and brings exactly one error box naming it;
//   an empty field changes nothing; the program stays stopped.
// The values are checked against the plain integer reader of IntegerText.h.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "IntegerText.h"
#include "app/Program.h"
#include "backends/sim/SimBackend.h"
#include "orbit/Orbit.h"
#include "ui/Unit1.h"

namespace {

[[noreturn]] void Finding(const std::string& what, const std::string& field) {
  std::fprintf(stderr, "radius field: %s (field text '%s')\n", what.c_str(), field.c_str());
  std::abort();
}

void Check(bool ok, const char* what, const std::string& field) {
  if (!ok) Finding(what, field);
}

void PasteAndCheck(sim::SimBackend& s, int where, const std::string& pasted) {
  const std::string before = Form1->Edit1->Text();
  const orbit::OrbitState old = Form1->Orbit;
  const std::string oldLabel = Form1->Label1->Caption();
  const std::size_t oldBoxes = s.MessageBoxes().size();

  std::string field;
  switch (where) {
    case 0:
      s.SelectAll();
      field = pasted;
      break;
    case 1:
      s.PressHome();
      field = pasted + before;
      break;
    default:
      s.PressEnd();
      field = before + pasted;
      break;
  }
  s.Paste(pasted);

  const orbit::OrbitState& now = Form1->Orbit;
  const std::string shown = Form1->Edit1->Text();
  const std::size_t boxes = s.MessageBoxes().size() - oldBoxes;
  Check(s.FieldText("Edit1") == shown, "the native field and Text differ", shown);
  Check(now.Radius <= now.MaxRadius, "Radius above MaxRadius", shown);
  Check(now.HalfSide == orbit::HalfSideFor(now.Radius), "HalfSide does not follow Radius", shown);
  Check(now.MaxRadius == old.MaxRadius && now.Angle == old.Angle && now.DotX == old.DotX &&
            now.DotY == old.DotY && now.CenterX == old.CenterX && now.CenterY == old.CenterY,
        "a paste changed more than the radius", shown);
  Check(!Form1->Timer1->Enabled() && Form1->Button1->Caption() == "Start",
        "the program is no longer stopped", shown);
  Check(boxes <= 1, "more than one error box for one paste", shown);

  const fuzzcheck::IntegerText expected = fuzzcheck::ReadIntegerText(field);
  if (field == before || field.empty()) {
    // No change reached the handler, or it returned at once on the empty text.
    Check(shown == field, "the field does not hold the pasted text", shown);
    Check(boxes == 0, "an error box without a conversion", shown);
    Check(now.Radius == old.Radius && now.HalfSide == old.HalfSide &&
              oldLabel == Form1->Label1->Caption(),
          "an unchanged or empty field changed the radius", shown);
  } else if (expected.value) {
    const std::int32_t radius = *expected.value > old.MaxRadius ? old.MaxRadius : *expected.value;
    Check(boxes == 0, "an error box for a text that converts", shown);
    Check(now.Radius == radius, "Radius is not the text's value", shown);
    Check(shown == (radius == *expected.value ? field : std::to_string(old.MaxRadius)),
          "the field does not show the text, or MaxRadius after a clamp", shown);
    Check(Form1->Label1->Caption() == "Radius:=" + shown, "Label1 does not show the field", shown);
  } else {
    Check(shown == field, "the field lost the text that failed", shown);
    Check(boxes == 1, "no error box for a text that does not convert", shown);
    Check(s.MessageBoxes().back().request.text == expected.message + ".",
          "the error box does not name the text", shown);
    Check(now.Radius == old.Radius && now.HalfSide == old.HalfSide &&
              Form1->Label1->Caption() == oldLabel,
          "a text that does not convert changed the state", shown);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  sim::SimBackend s;
  s.SetScript([&input](sim::SimBackend& backend) {
    backend.Advance(22 * static_cast<std::uint64_t>(input.ConsumeIntegralInRange(0, 3)));
    backend.Click("Button1");  // Stop
    backend.Click("Edit1");
    while (input.remaining_bytes() > 0) {
      const int where = input.ConsumeIntegralInRange(0, 2);
      PasteAndCheck(backend, where, input.ConsumeRandomLengthString(64));
    }
    backend.CloseWindow();
  });
  if (app::RunProgram(s) != 0) Finding("the program did not end normally", "");
  return 0;
}
