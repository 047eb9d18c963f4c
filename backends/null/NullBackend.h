// The headless backend: no window and no pixels, a message loop on the real clock, so that the
// program can be started and ended where there is no window system at all. The loop ends only
// when the layer asks it to; what a user would do (close the window) comes from outside, through
// the user hook.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "components/Backend.h"

namespace nullbackend {

class NullTimerPeer;

// What the loop did, for the caller's report.
struct NullRunSummary {
  std::uint64_t ticks = 0;
  // The interval of the last timer start, in milliseconds (0: no timer was started).
  std::uint32_t intervalMs = 0;
  // Real time from the first tick's timer start to the last tick.
  std::chrono::milliseconds elapsed{0};
  std::uint64_t repaints = 0;
  std::uint64_t ellipses = 0;
  std::uint64_t messageBoxes = 0;
};

class NullBackend final : public components::Backend {
 public:
  explicit NullBackend(std::string executablePath);
  ~NullBackend() override;
  NullBackend(const NullBackend&) = delete;
  NullBackend& operator=(const NullBackend&) = delete;

  const NullRunSummary& Summary() const { return summary_; }

  // Called by the loop whenever it is about to wait for the next tick, and when there is nothing
  // left to wait for: the user's turn, who may close the window.
  void SetUser(std::function<void(NullBackend&)> user) { user_ = std::move(user); }
  // Whether some timer is counting, so that the loop has a tick to wait for.
  bool TimerCounting() const { return NextTimer() != nullptr; }
  // The window's close button, as a user presses it.
  void CloseWindow();

  // Text metrics from a fixed-width rule: every character (code point) of a font of character
  // height h pixels is (h + 1) / 2 pixels wide, and a line is h * 4 / 3 pixels high (rounded
  // down); h is -Height of the font, or 3/4 of a positive Height (the cell).
  static components::TSize FixedWidthExtent(const components::TFont& font, const std::string& text);

  // --- components::Backend
  // ---------------------------------------------------------------------------
  std::string ExecutablePath() override { return executablePath_; }
  components::ShowRequest StartupShowRequest() override { return components::ShowRequest::Normal; }
  std::int32_t ScreenPixelsPerInch() override { return 96; }
  components::TSize TextExtent(const components::TFont& font, const std::string& text) override {
    return FixedWidthExtent(font, text);
  }
  components::Rgb SystemColor(components::TColor color) override;
  std::unique_ptr<components::FormPeer> CreateFormPeer(components::TForm& form) override;
  std::unique_ptr<components::PanelPeer> CreatePanelPeer(components::TPanel& panel,
                                                         components::ControlPeer& parent) override;
  std::unique_ptr<components::TextPeer> CreateLabelPeer(components::TLabel& label,
                                                        components::ControlPeer& parent) override;
  std::unique_ptr<components::EditPeer> CreateEditPeer(components::TEdit& edit,
                                                       components::ControlPeer& parent) override;
  std::unique_ptr<components::TextPeer> CreateButtonPeer(components::TButton& button,
                                                         components::ControlPeer& parent) override;
  std::unique_ptr<components::TrackBarPeer> CreateTrackBarPeer(
      components::TTrackBar& bar, components::ControlPeer& parent) override;
  std::unique_ptr<components::TimerPeer> CreateTimerPeer(components::TTimer& timer) override;
  // Written to stderr and closed at once, as a user who presses OK straight away.
  void ShowMessageBox(const components::MessageBoxRequest& request) override;
  void Post(std::function<void()> work) override { posted_.push_back(std::move(work)); }
  void RunLoop() override;
  void QuitLoop() override { quit_ = true; }

 private:
  friend class NullTimerPeer;
  friend class NullFormPeer;
  using Clock = std::chrono::steady_clock;

  // The timer that fires next among the counting ones, or nullptr.
  NullTimerPeer* NextTimer() const;
  void Tick(NullTimerPeer& timer);

  std::string executablePath_;
  std::function<void(NullBackend&)> user_;
  NullRunSummary summary_;
  std::deque<std::function<void()>> posted_;
  std::vector<NullTimerPeer*> timers_;
  components::TForm* form_ = nullptr;
  bool quit_ = false;
  Clock::time_point firstStart_{};
  bool started_ = false;
};

}  // namespace nullbackend
