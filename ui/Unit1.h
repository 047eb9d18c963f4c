// The main window: the orbit animation above, the control panel below.
#pragma once

#include <string_view>

#include "orbit/Orbit.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Form.h"
#include "vcl/StdCtrls.h"

class TForm1 : public vcl::TForm {
 public:
  vcl::TTimer* Timer1 = nullptr;
  vcl::TPanel* Panel1 = nullptr;
  vcl::TLabel* Label1 = nullptr;
  vcl::TEdit* Edit1 = nullptr;
  vcl::TButton* Button1 = nullptr;
  vcl::TTrackBar* TrackBar1 = nullptr;
  vcl::TLabel* Label2 = nullptr;

  void FormCreate(vcl::TObject* Sender);
  void Timer1Timer(vcl::TObject* Sender);
  void FormOnPaint(vcl::TObject* Sender);
  void Button1Click(vcl::TObject* Sender);
  void TrackBar1Change(vcl::TObject* Sender);
  void Edit1KeyPress(vcl::TObject* Sender, char& Key);
  void Edit1Change(vcl::TObject* Sender);

  // The animation's state, zero until FormCreate.
  orbit::OrbitState Orbit;

  explicit TForm1(vcl::TComponent* Owner) : vcl::TForm(Owner) {}
  const char* ClassName() const override { return "TForm1"; }

 protected:
  std::string_view Description() const override;
  const vcl::FormClass& Class() const override;
};

// The one main window; set before its construction begins.
extern TForm1* Form1;

// The tick interval in milliseconds for a speed in steps per second.
std::uint32_t TickInterval(double angleStep, std::int32_t speed);
