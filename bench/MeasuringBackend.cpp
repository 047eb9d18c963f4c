#include "bench/MeasuringBackend.h"

namespace bench {

// The form's screen, passed through; a red ellipse is timestamped first.
class RedDotClock final : public components::PaintDevice {
 public:
  RedDotClock(components::PaintDevice& inner, std::vector<std::int64_t>& dots)
      : inner_(inner), dots_(dots) {}
  void SetPenColor(components::TColor value, components::Rgb screen) override {
    inner_.SetPenColor(value, screen);
  }
  void SetBrush(components::TColor value, components::Rgb screen, bool solid) override {
    brush_ = value;
    inner_.SetBrush(value, screen, solid);
  }
  void Ellipse(const components::TRect& box) override {
    if (brush_ == components::clRed) dots_.push_back(MonotonicNs());
    inner_.Ellipse(box);
  }
  void FillRect(const components::TRect& area, components::Rgb screen) override {
    inner_.FillRect(area, screen);
  }
  void SetClip(const components::TRect* area) override { inner_.SetClip(area); }

 private:
  components::PaintDevice& inner_;
  std::vector<std::int64_t>& dots_;
  components::TColor brush_ = 0;
};

class MeasuringBackend::FormPeerWrapper final : public components::FormPeer {
 public:
  FormPeerWrapper(std::unique_ptr<components::FormPeer> inner, std::vector<std::int64_t>& dots)
      : inner_(std::move(inner)), screen_(inner_->Screen(), dots) {}
  components::FormPeer& Inner() { return *inner_; }

  void SetBounds(const components::TRect& bounds) override { inner_->SetBounds(bounds); }
  void SetVisible(bool visible) override { inner_->SetVisible(visible); }
  void SetEnabled(bool enabled) override { inner_->SetEnabled(enabled); }
  void SetName(const std::string& name) override { inner_->SetName(name); }
  void SetFont(const components::TFont& font, components::Rgb color) override {
    inner_->SetFont(font, color);
  }
  void SetFocus() override { inner_->SetFocus(); }
  void SetAccessibleName(const std::string& name) override { inner_->SetAccessibleName(name); }
  void SetText(const std::string& text) override { inner_->SetText(text); }
  components::PaintDevice& Screen() override { return screen_; }
  void SetColor(components::TColor color, components::Rgb screen) override {
    inner_->SetColor(color, screen);
  }
  void SetScrollExtent(std::int32_t right, std::int32_t bottom) override {
    inner_->SetScrollExtent(right, bottom);
  }
  void Show(components::ShowRequest request) override { inner_->Show(request); }
  void ClearFocus() override { inner_->ClearFocus(); }
  void ScrollIntoView(const components::TRect& area) override { inner_->ScrollIntoView(area); }
  void Close() override { inner_->Close(); }

 private:
  std::unique_ptr<components::FormPeer> inner_;
  RedDotClock screen_;
};

// A timer, passed through; a start is timestamped first.
class TimerStartClock final : public components::TimerPeer {
 public:
  TimerStartClock(std::unique_ptr<components::TimerPeer> inner, std::int64_t& lastStart)
      : inner_(std::move(inner)), lastStart_(lastStart) {}
  bool Start(std::uint32_t intervalMs) override {
    lastStart_ = MonotonicNs();
    return inner_->Start(intervalMs);
  }
  void Stop() override { inner_->Stop(); }

 private:
  std::unique_ptr<components::TimerPeer> inner_;
  std::int64_t& lastStart_;
};

std::unique_ptr<components::TimerPeer> MeasuringBackend::CreateTimerPeer(
    components::TTimer& timer) {
  return std::make_unique<TimerStartClock>(inner_.CreateTimerPeer(timer), lastTimerStart_);
}

MeasuringBackend::MeasuringBackend(components::Backend& inner, std::size_t expectedDots)
    : inner_(inner) {
  redDots_.reserve(expectedDots);
}

MeasuringBackend::~MeasuringBackend() = default;

std::unique_ptr<components::FormPeer> MeasuringBackend::CreateFormPeer(components::TForm& form) {
  auto peer = std::make_unique<FormPeerWrapper>(inner_.CreateFormPeer(form), redDots_);
  form_ = peer.get();
  return peer;
}

components::ControlPeer& MeasuringBackend::Inner(components::ControlPeer& parent) {
  if (form_ != nullptr && &parent == form_) return form_->Inner();
  return parent;
}

void MeasuringBackend::RunLoop() {
  if (beforeLoop_) beforeLoop_();
  inner_.RunLoop();
}

}  // namespace bench
