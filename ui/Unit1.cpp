#include "ui/Unit1.h"

#include "runtime/Arithmetic.h"
#include "runtime/Strings.h"

using namespace components;

TForm1* Form1 = nullptr;

namespace ui {
extern const std::string_view kUnit1Description;
}

namespace {

// The window's canvas as the surface the orbit draws on.
class CanvasSurface final : public orbit::Surface {
 public:
  explicit CanvasSurface(TCanvas& canvas) : canvas_(canvas) {}
  void SetPenColor(orbit::Color color) override { canvas_.Pen()->SetColor(color); }
  void SetBrushColor(orbit::Color color) override { canvas_.Brush()->SetColor(color); }
  void Ellipse(std::int32_t left, std::int32_t top, std::int32_t right,
               std::int32_t bottom) override {
    canvas_.Ellipse(left, top, right, bottom);
  }

 private:
  TCanvas& canvas_;
};

constexpr float kMillisecondsPerSecond = 1000.0f;

std::string SpeedCaption() {
  return "Speed:=" + runtime::IntToStr(Form1->TrackBar1->Position());
}

}  // namespace

std::uint32_t TickInterval(double angleStep, std::int32_t speed) {
  const runtime::Extended interval = static_cast<runtime::Extended>(kMillisecondsPerSecond) *
                                     static_cast<runtime::Extended>(angleStep) /
                                     static_cast<runtime::Extended>(speed);
  return static_cast<std::uint32_t>(runtime::Trunc(interval));
}

std::string_view TForm1::Description() const {
  return ui::kUnit1Description;
}

const FormClass& TForm1::Class() const {
  static const auto table = FormClassTable<TForm1>()
                                .Field("Timer1", &TForm1::Timer1)
                                .Field("Panel1", &TForm1::Panel1)
                                .Field("Label1", &TForm1::Label1)
                                .Field("Edit1", &TForm1::Edit1)
                                .Field("Button1", &TForm1::Button1)
                                .Field("TrackBar1", &TForm1::TrackBar1)
                                .Field("Label2", &TForm1::Label2)
                                .Handler("FormCreate", &TForm1::FormCreate)
                                .Handler("Timer1Timer", &TForm1::Timer1Timer)
                                .Handler("FormOnPaint", &TForm1::FormOnPaint)
                                .Handler("Button1Click", &TForm1::Button1Click)
                                .Handler("TrackBar1Change", &TForm1::TrackBar1Change)
                                .Handler("Edit1KeyPress", &TForm1::Edit1KeyPress)
                                .Handler("Edit1Change", &TForm1::Edit1Change);
  return table;
}

void TForm1::FormCreate(TObject* /*Sender*/) {
  orbit::CreateStep(Form1->Orbit, Form1->Width(), Form1->Height(), Form1->Panel1->Height(),
                    Form1->Edit1->Text());
  // The controls start in the running state.
  Form1->Timer1->SetInterval(TickInterval(Form1->Orbit.AngleStep, Form1->TrackBar1->Position()));
  Form1->Edit1->SetEnabled(false);
  Form1->Label1->SetCaption("Radius:=" + Form1->Edit1->Text());
  Form1->Label2->SetCaption(SpeedCaption());
  Form1->TrackBar1->SetEnabled(false);
}

void TForm1::Timer1Timer(TObject* Sender) {
  CanvasSurface surface(*Form1->Canvas());
  orbit::Tick(Form1->Orbit, Form1->Color(), surface, [Sender] {
    if (Form1->OnPaint) Form1->OnPaint(Sender);
  });
}

void TForm1::FormOnPaint(TObject* /*Sender*/) {
  CanvasSurface surface(*Form1->Canvas());
  orbit::Paint(Form1->Orbit, surface);
}

void TForm1::Button1Click(TObject* /*Sender*/) {
  if (Form1->Timer1->Enabled()) {
    Form1->Timer1->SetEnabled(false);
    Form1->Button1->SetCaption("Start");
    Form1->Edit1->SetEnabled(true);
    Form1->TrackBar1->SetEnabled(true);
  } else {
    Form1->Timer1->SetEnabled(true);
    Form1->Button1->SetCaption("Stop");
    Form1->Edit1->SetEnabled(false);
    Form1->TrackBar1->SetEnabled(false);
    Form1->Label2->SetCaption(SpeedCaption());
  }
}

void TForm1::TrackBar1Change(TObject* /*Sender*/) {
  Form1->Label2->SetCaption(SpeedCaption());
  Form1->Timer1->SetInterval(TickInterval(Form1->Orbit.AngleStep, Form1->TrackBar1->Position()));
}

void TForm1::Edit1KeyPress(TObject* /*Sender*/, char& Key) {
  // Digits and backspace only.
  constexpr char kBackspace = 8;
  if (Key != kBackspace && (Key < '0' || Key > '9')) Key = 0;
}

void TForm1::Edit1Change(TObject* /*Sender*/) {
  if (Form1->Edit1->Text().empty()) return;
  Form1->Orbit.Radius = runtime::StrToInt(Form1->Edit1->Text());
  if (Form1->Orbit.Radius > Form1->Orbit.MaxRadius) {
    Form1->Orbit.Radius = Form1->Orbit.MaxRadius;
    // Writing the text runs this handler again at once, on the clamped text.
    Form1->Edit1->SetText(runtime::IntToStr(Form1->Orbit.MaxRadius));
  }
  Form1->Label1->SetCaption("Radius:=" + Form1->Edit1->Text());
  Form1->Orbit.HalfSide = orbit::HalfSideFor(Form1->Orbit.Radius);
}
