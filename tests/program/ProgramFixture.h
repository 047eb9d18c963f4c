// Runs the real program (its entry, its window description, its handlers) on the simulation
// backend; the script is what the user does while the message loop runs.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/Program.h"
#include "backends/sim/SimBackend.h"
#include "ui/Unit1.h"

class ProgramTest : public ::testing::Test {
 protected:
  using Script = std::function<void(sim::SimBackend&)>;

  sim::SimConfig config;
  std::unique_ptr<sim::SimBackend> sim;
  int exitCode = -1;

  // Form1 as it was when the last message box opened.
  TForm1* formAtBox = nullptr;
  bool boxSeen = false;

  void Run(const Script& script) {
    sim = std::make_unique<sim::SimBackend>(config);
    sim->OnMessageBox([this](const components::MessageBoxRequest&) {
      boxSeen = true;
      formAtBox = Form1;
    });
    sim->SetScript([&script](sim::SimBackend& s) {
      script(s);
      s.CloseWindow();
    });
    exitCode = app::RunProgram(*sim);
  }

  // The number of ellipses drawn since the log was last cleared.
  static int Ellipses(const sim::SimBackend& s) {
    int n = 0;
    for (const auto& call : s.CanvasLog()) n += call.kind == sim::CanvasCall::Kind::Ellipse;
    return n;
  }

  static void Stop(sim::SimBackend& s) {
    ASSERT_TRUE(Form1->Timer1->Enabled());
    s.Click("Button1");
    ASSERT_FALSE(Form1->Timer1->Enabled());
  }

  // Replaces the radius field's whole text as a paste would.
  static void PasteRadius(sim::SimBackend& s, const std::string& text) {
    s.Click("Edit1");
    s.SelectAll();
    s.Paste(text);
  }
};

inline constexpr components::Rgb kBackground{240, 240, 240};
inline constexpr components::Rgb kBlack{0, 0, 0};
inline constexpr components::Rgb kRed{255, 0, 0};
