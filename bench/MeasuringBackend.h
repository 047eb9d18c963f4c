// A backend that forwards every call to another one and notes the moment each red dot is drawn
// and each timer is started.
// The program runs on it unchanged: the form's screen is wrapped so that an ellipse drawn with a
// red brush (what every tick draws last, and only the tick) is timestamped before it is passed on;
// nothing else is added to any call.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "components/Backend.h"

namespace bench {

// CLOCK_MONOTONIC in nanoseconds, the clock the launcher's exec time is taken on.
inline std::int64_t MonotonicNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return std::int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
}

class MeasuringBackend final : public components::Backend {
 public:
  // inner must outlive this backend. Room for this many red dots is reserved up front, so that
  // the tick never allocates for the measurement.
  MeasuringBackend(components::Backend& inner, std::size_t expectedDots);
  ~MeasuringBackend() override;

  // Called inside RunLoop, with the main window shown, just before the inner loop runs.
  void SetBeforeLoop(std::function<void()> hook) { beforeLoop_ = std::move(hook); }
  // When each red dot was drawn (MonotonicNs).
  const std::vector<std::int64_t>& RedDots() const { return redDots_; }
  // When a timer was last started (MonotonicNs), 0 before any start.
  std::int64_t LastTimerStart() const { return lastTimerStart_; }

  std::string ExecutablePath() override { return inner_.ExecutablePath(); }
  components::ShowRequest StartupShowRequest() override { return inner_.StartupShowRequest(); }
  std::int32_t ScreenPixelsPerInch() override { return inner_.ScreenPixelsPerInch(); }
  components::TSize TextExtent(const components::TFont& font, const std::string& text) override {
    return inner_.TextExtent(font, text);
  }
  components::Rgb SystemColor(components::TColor color) override {
    return inner_.SystemColor(color);
  }

  std::unique_ptr<components::FormPeer> CreateFormPeer(components::TForm& form) override;
  std::unique_ptr<components::PanelPeer> CreatePanelPeer(components::TPanel& panel,
                                                         components::ControlPeer& parent) override {
    return inner_.CreatePanelPeer(panel, Inner(parent));
  }
  std::unique_ptr<components::TextPeer> CreateLabelPeer(components::TLabel& label,
                                                        components::ControlPeer& parent) override {
    return inner_.CreateLabelPeer(label, Inner(parent));
  }
  std::unique_ptr<components::EditPeer> CreateEditPeer(components::TEdit& edit,
                                                       components::ControlPeer& parent) override {
    return inner_.CreateEditPeer(edit, Inner(parent));
  }
  std::unique_ptr<components::TextPeer> CreateButtonPeer(components::TButton& button,
                                                         components::ControlPeer& parent) override {
    return inner_.CreateButtonPeer(button, Inner(parent));
  }
  std::unique_ptr<components::TrackBarPeer> CreateTrackBarPeer(
      components::TTrackBar& bar, components::ControlPeer& parent) override {
    return inner_.CreateTrackBarPeer(bar, Inner(parent));
  }
  std::unique_ptr<components::TimerPeer> CreateTimerPeer(components::TTimer& timer) override;
  void ShowMessageBox(const components::MessageBoxRequest& request) override {
    inner_.ShowMessageBox(request);
  }
  void Post(std::function<void()> work) override { inner_.Post(std::move(work)); }
  void RunLoop() override;
  void QuitLoop() override { inner_.QuitLoop(); }

 private:
  class FormPeerWrapper;
  // The inner backend's own peer for a parent that the layer hands over as the wrapper.
  components::ControlPeer& Inner(components::ControlPeer& parent);

  components::Backend& inner_;
  FormPeerWrapper* form_ = nullptr;
  std::vector<std::int64_t> redDots_;
  std::int64_t lastTimerStart_ = 0;
  std::function<void()> beforeLoop_;
};

}  // namespace bench
