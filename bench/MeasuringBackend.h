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

#include "vcl/Backend.h"

namespace bench {

// CLOCK_MONOTONIC in nanoseconds, the clock the launcher's exec time is taken on.
inline std::int64_t MonotonicNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return std::int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
}

class MeasuringBackend final : public vcl::Backend {
 public:
  // inner must outlive this backend. Room for this many red dots is reserved up front, so that
  // the tick never allocates for the measurement.
  MeasuringBackend(vcl::Backend& inner, std::size_t expectedDots);
  ~MeasuringBackend() override;

  // Called inside RunLoop, with the main window shown, just before the inner loop runs.
  void SetBeforeLoop(std::function<void()> hook) { beforeLoop_ = std::move(hook); }
  // When each red dot was drawn (MonotonicNs).
  const std::vector<std::int64_t>& RedDots() const { return redDots_; }
  // When a timer was last started (MonotonicNs), 0 before any start.
  std::int64_t LastTimerStart() const { return lastTimerStart_; }

  std::string ExecutablePath() override { return inner_.ExecutablePath(); }
  vcl::ShowRequest StartupShowRequest() override { return inner_.StartupShowRequest(); }
  std::int32_t ScreenPixelsPerInch() override { return inner_.ScreenPixelsPerInch(); }
  vcl::TSize TextExtent(const vcl::TFont& font, const std::string& text) override {
    return inner_.TextExtent(font, text);
  }
  vcl::Rgb SystemColor(vcl::TColor color) override { return inner_.SystemColor(color); }

  std::unique_ptr<vcl::FormPeer> CreateFormPeer(vcl::TForm& form) override;
  std::unique_ptr<vcl::PanelPeer> CreatePanelPeer(vcl::TPanel& panel,
                                                  vcl::ControlPeer& parent) override {
    return inner_.CreatePanelPeer(panel, Inner(parent));
  }
  std::unique_ptr<vcl::TextPeer> CreateLabelPeer(vcl::TLabel& label,
                                                 vcl::ControlPeer& parent) override {
    return inner_.CreateLabelPeer(label, Inner(parent));
  }
  std::unique_ptr<vcl::EditPeer> CreateEditPeer(vcl::TEdit& edit,
                                                vcl::ControlPeer& parent) override {
    return inner_.CreateEditPeer(edit, Inner(parent));
  }
  std::unique_ptr<vcl::TextPeer> CreateButtonPeer(vcl::TButton& button,
                                                  vcl::ControlPeer& parent) override {
    return inner_.CreateButtonPeer(button, Inner(parent));
  }
  std::unique_ptr<vcl::TrackBarPeer> CreateTrackBarPeer(vcl::TTrackBar& bar,
                                                        vcl::ControlPeer& parent) override {
    return inner_.CreateTrackBarPeer(bar, Inner(parent));
  }
  std::unique_ptr<vcl::TimerPeer> CreateTimerPeer(vcl::TTimer& timer) override;
  void ShowMessageBox(const vcl::MessageBoxRequest& request) override {
    inner_.ShowMessageBox(request);
  }
  void Post(std::function<void()> work) override { inner_.Post(std::move(work)); }
  void RunLoop() override;
  void QuitLoop() override { inner_.QuitLoop(); }

 private:
  class FormPeerWrapper;
  // The inner backend's own peer for a parent that the layer hands over as the wrapper.
  vcl::ControlPeer& Inner(vcl::ControlPeer& parent);

  vcl::Backend& inner_;
  FormPeerWrapper* form_ = nullptr;
  std::vector<std::int64_t> redDots_;
  std::int64_t lastTimerStart_ = 0;
  std::function<void()> beforeLoop_;
};

}  // namespace bench
