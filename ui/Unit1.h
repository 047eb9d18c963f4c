// The main window: the orbit animation above, the control panel below.
#pragma once

#include <string_view>

#include "components/Button.h"
#include "components/Edit.h"
#include "components/Form.h"
#include "components/Label.h"
#include "components/Panel.h"
#include "components/Timer.h"
#include "components/TrackBar.h"
#include "orbit/Orbit.h"

class TForm1 : public components::TForm {
 public:
  components::TTimer* Timer1 = nullptr;
  components::TPanel* Panel1 = nullptr;
  components::TLabel* Label1 = nullptr;
  components::TEdit* Edit1 = nullptr;
  components::TButton* Button1 = nullptr;
  components::TTrackBar* TrackBar1 = nullptr;
  components::TLabel* Label2 = nullptr;

  void FormCreate(components::TObject* Sender);
  void Timer1Timer(components::TObject* Sender);
  void FormOnPaint(components::TObject* Sender);
  void Button1Click(components::TObject* Sender);
  void TrackBar1Change(components::TObject* Sender);
  void Edit1KeyPress(components::TObject* Sender, char& Key);
  void Edit1Change(components::TObject* Sender);

  // The animation's state, zero until FormCreate.
  orbit::OrbitState Orbit;

  explicit TForm1(components::TComponent* Owner) : components::TForm(Owner) {}
  const char* ClassName() const override { return "TForm1"; }

 protected:
  std::string_view Description() const override;
  const components::FormClass& Class() const override;
};

// The one main window; set before its construction begins.
extern TForm1* Form1;

// The tick interval in milliseconds for a speed in steps per second.
std::uint32_t TickInterval(double angleStep, std::int32_t speed);
