#include "bench/MeasuringBackend.h"

namespace bench {

// The form's screen, passed through; a red ellipse is timestamped first.
class RedDotClock final : public vcl::PaintDevice {
 public:
  RedDotClock(vcl::PaintDevice& inner, std::vector<std::int64_t>& dots)
      : inner_(inner), dots_(dots) {}
  void SetPenColor(vcl::TColor value, vcl::Rgb screen) override {
    inner_.SetPenColor(value, screen);
  }
  void SetBrush(vcl::TColor value, vcl::Rgb screen, bool solid) override {
    brush_ = value;
    inner_.SetBrush(value, screen, solid);
  }
  void Ellipse(const vcl::TRect& box) override {
    if (brush_ == vcl::clRed) dots_.push_back(MonotonicNs());
    inner_.Ellipse(box);
  }
  void FillRect(const vcl::TRect& area, vcl::Rgb screen) override { inner_.FillRect(area, screen); }
  void SetClip(const vcl::TRect* area) override { inner_.SetClip(area); }

 private:
  vcl::PaintDevice& inner_;
  std::vector<std::int64_t>& dots_;
  vcl::TColor brush_ = 0;
};

class MeasuringBackend::FormPeerWrapper final : public vcl::FormPeer {
 public:
  FormPeerWrapper(std::unique_ptr<vcl::FormPeer> inner, std::vector<std::int64_t>& dots)
      : inner_(std::move(inner)), screen_(inner_->Screen(), dots) {}
  vcl::FormPeer& Inner() { return *inner_; }

  void SetBounds(const vcl::TRect& bounds) override { inner_->SetBounds(bounds); }
  void SetVisible(bool visible) override { inner_->SetVisible(visible); }
  void SetEnabled(bool enabled) override { inner_->SetEnabled(enabled); }
  void SetName(const std::string& name) override { inner_->SetName(name); }
  void SetFont(const vcl::TFont& font, vcl::Rgb color) override { inner_->SetFont(font, color); }
  void SetFocus() override { inner_->SetFocus(); }
  void SetText(const std::string& text) override { inner_->SetText(text); }
  vcl::PaintDevice& Screen() override { return screen_; }
  void SetColor(vcl::TColor color, vcl::Rgb screen) override { inner_->SetColor(color, screen); }
  void SetScrollExtent(std::int32_t right, std::int32_t bottom) override {
    inner_->SetScrollExtent(right, bottom);
  }
  void Show(vcl::ShowRequest request) override { inner_->Show(request); }
  void ClearFocus() override { inner_->ClearFocus(); }
  void Close() override { inner_->Close(); }

 private:
  std::unique_ptr<vcl::FormPeer> inner_;
  RedDotClock screen_;
};

// A timer, passed through; a start is timestamped first.
class TimerStartClock final : public vcl::TimerPeer {
 public:
  TimerStartClock(std::unique_ptr<vcl::TimerPeer> inner, std::int64_t& lastStart)
      : inner_(std::move(inner)), lastStart_(lastStart) {}
  bool Start(std::uint32_t intervalMs) override {
    lastStart_ = MonotonicNs();
    return inner_->Start(intervalMs);
  }
  void Stop() override { inner_->Stop(); }

 private:
  std::unique_ptr<vcl::TimerPeer> inner_;
  std::int64_t& lastStart_;
};

std::unique_ptr<vcl::TimerPeer> MeasuringBackend::CreateTimerPeer(vcl::TTimer& timer) {
  return std::make_unique<TimerStartClock>(inner_.CreateTimerPeer(timer), lastTimerStart_);
}

MeasuringBackend::MeasuringBackend(vcl::Backend& inner, std::size_t expectedDots) : inner_(inner) {
  redDots_.reserve(expectedDots);
}

MeasuringBackend::~MeasuringBackend() = default;

std::unique_ptr<vcl::FormPeer> MeasuringBackend::CreateFormPeer(vcl::TForm& form) {
  auto peer = std::make_unique<FormPeerWrapper>(inner_.CreateFormPeer(form), redDots_);
  form_ = peer.get();
  return peer;
}

vcl::ControlPeer& MeasuringBackend::Inner(vcl::ControlPeer& parent) {
  if (form_ != nullptr && &parent == form_) return form_->Inner();
  return parent;
}

void MeasuringBackend::RunLoop() {
  if (beforeLoop_) beforeLoop_();
  inner_.RunLoop();
}

}  // namespace bench
