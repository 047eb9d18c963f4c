// A small form class of the tests' own, built from a description that each test gives, on the
// simulation backend; its handlers record what they see.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/sim/SimBackend.h"
#include "components/Application.h"
#include "components/Button.h"
#include "components/Edit.h"
#include "components/Form.h"
#include "components/FormClass.h"
#include "components/Label.h"
#include "components/Panel.h"
#include "components/RunTime.h"
#include "components/Timer.h"
#include "components/TrackBar.h"

class TTestForm : public components::TForm {
 public:
  explicit TTestForm(components::TComponent* owner) : components::TForm(owner) {}
  const char* ClassName() const override { return "TTestForm"; }

  components::TPanel* Panel = nullptr;
  components::TEdit* Edit = nullptr;
  components::TButton* Button = nullptr;
  components::TTrackBar* Bar = nullptr;
  components::TTimer* Timer = nullptr;
  std::vector<std::string> calls;

  void Created(components::TObject*) { calls.push_back("Created"); }
  void EditChanged(components::TObject*) { calls.push_back("Change:" + Edit->Text()); }
  void KeyPressed(components::TObject*, char& key) {
    calls.push_back(std::string("Key:") + key);
    if (key == 'x') key = 'y';
  }
  void BarChanged(components::TObject*) {
    calls.push_back("Bar:" + std::to_string(Bar->Position()));
  }
  void Ticked(components::TObject*) { calls.push_back("Tick"); }
  void Failing(components::TObject*) {
    calls.push_back("Failing");
    throw runtime::EConvertError("broken");
  }

  static inline std::string nextDescription;

 protected:
  std::string_view Description() const override { return nextDescription; }
  const components::FormClass& Class() const override {
    static const auto table = components::FormClassTable<TTestForm>()
                                  .Field("Panel", &TTestForm::Panel)
                                  .Field("Edit", &TTestForm::Edit)
                                  .Field("Button", &TTestForm::Button)
                                  .Field("Bar", &TTestForm::Bar)
                                  .Field("Timer", &TTestForm::Timer)
                                  .Class<components::TLabel>()
                                  .Handler("Created", &TTestForm::Created)
                                  .Handler("EditChanged", &TTestForm::EditChanged)
                                  .Handler("KeyPressed", &TTestForm::KeyPressed)
                                  .Handler("BarChanged", &TTestForm::BarChanged)
                                  .Handler("Ticked", &TTestForm::Ticked)
                                  .Handler("Failing", &TTestForm::Failing);
    return table;
  }
};

class LayerTest : public ::testing::Test {
 protected:
  sim::SimBackend sim;
  components::RunTime runtime{sim};
  TTestForm* form = nullptr;

  void Create(const std::string& description) {
    TTestForm::nextDescription = description;
    components::Application->CreateForm(form);
  }
  // A form holding the given lines inside a panel.
  static std::string InPanel(const std::string& lines) {
    return "object F: TTestForm\n  Width = 300\n  Height = 200\n  TextHeight = 16\n"
           "  PixelsPerInch = 120\n  Font.Height = -13\n"
           "  object Panel: TPanel\n    Width = 280\n    Height = 100\n" +
           lines + "  end\nend\n";
  }
};
