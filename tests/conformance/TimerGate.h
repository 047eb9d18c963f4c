// A backend in front of a real one that stands for a window system running out of timers: it
// grants a given number of timer starts, or refuses every start while told to, and passes
// everything else through unchanged. For drivers of backends whose system cannot be made to
// refuse a timer.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "components/Backend.h"

namespace conformance {

class TimerGate final : public components::Backend {
 public:
  TimerGate(components::Backend& real, std::optional<std::uint64_t> grantedStarts)
      : real_(real), granted_(grantedStarts) {}

  void Refuse(bool refuse) { refuse_ = refuse; }

  std::string ExecutablePath() override { return real_.ExecutablePath(); }
  components::ShowRequest StartupShowRequest() override { return real_.StartupShowRequest(); }
  std::int32_t ScreenPixelsPerInch() override { return real_.ScreenPixelsPerInch(); }
  components::TSize TextExtent(const components::TFont& font, const std::string& text) override {
    return real_.TextExtent(font, text);
  }
  components::Rgb SystemColor(components::TColor color) override {
    return real_.SystemColor(color);
  }
  std::unique_ptr<components::FormPeer> CreateFormPeer(components::TForm& form) override {
    return real_.CreateFormPeer(form);
  }
  std::unique_ptr<components::PanelPeer> CreatePanelPeer(components::TPanel& panel,
                                                         components::ControlPeer& parent) override {
    return real_.CreatePanelPeer(panel, parent);
  }
  std::unique_ptr<components::TextPeer> CreateLabelPeer(components::TLabel& label,
                                                        components::ControlPeer& parent) override {
    return real_.CreateLabelPeer(label, parent);
  }
  std::unique_ptr<components::EditPeer> CreateEditPeer(components::TEdit& edit,
                                                       components::ControlPeer& parent) override {
    return real_.CreateEditPeer(edit, parent);
  }
  std::unique_ptr<components::TextPeer> CreateButtonPeer(components::TButton& button,
                                                         components::ControlPeer& parent) override {
    return real_.CreateButtonPeer(button, parent);
  }
  std::unique_ptr<components::TrackBarPeer> CreateTrackBarPeer(
      components::TTrackBar& bar, components::ControlPeer& parent) override {
    return real_.CreateTrackBarPeer(bar, parent);
  }
  std::unique_ptr<components::TimerPeer> CreateTimerPeer(components::TTimer& timer) override {
    return std::make_unique<GatedTimer>(*this, real_.CreateTimerPeer(timer));
  }
  void ShowMessageBox(const components::MessageBoxRequest& request) override {
    real_.ShowMessageBox(request);
  }
  void Post(std::function<void()> work) override { real_.Post(std::move(work)); }
  void RunLoop() override { real_.RunLoop(); }
  void QuitLoop() override { real_.QuitLoop(); }

 private:
  class GatedTimer final : public components::TimerPeer {
   public:
    GatedTimer(TimerGate& gate, std::unique_ptr<components::TimerPeer> real)
        : gate_(gate), real_(std::move(real)) {}
    bool Start(std::uint32_t intervalMs) override {
      // A refused start leaves the timer as it was, as the simulation's system does.
      return gate_.Grant() && real_->Start(intervalMs);
    }
    void Stop() override { real_->Stop(); }

   private:
    TimerGate& gate_;
    std::unique_ptr<components::TimerPeer> real_;
  };

  bool Grant() {
    if (refuse_ || (granted_ && starts_ >= *granted_)) return false;
    ++starts_;
    return true;
  }

  components::Backend& real_;
  std::optional<std::uint64_t> granted_;
  std::uint64_t starts_ = 0;
  bool refuse_ = false;
};

}  // namespace conformance
