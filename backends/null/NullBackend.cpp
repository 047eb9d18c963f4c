#include "backends/null/NullBackend.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <utility>

#include "components/Events.h"

namespace nullbackend {

// ---------------------------------------------------------------------------------------------
// Peers: they keep nothing of what the layer pushes, since nothing is shown.

namespace {

template <class Interface>
class NullPeer : public Interface {
 public:
  void SetName(const std::string&) override {}
  void SetBounds(const components::TRect&) override {}
  void SetVisible(bool) override {}
  void SetEnabled(bool) override {}
  void SetFont(const components::TFont&, components::Rgb) override {}
  void SetFocus() override {}
  void SetAccessibleName(const std::string&) override {}
};

template <class Interface>
class NullTextPeer : public NullPeer<Interface> {
 public:
  void SetText(const std::string&) override {}
};

class NullPanelPeer final : public NullTextPeer<components::PanelPeer> {
 public:
  void SetBevel(components::TBevelCut, std::int32_t) override {}
  void SetColors(components::Rgb, components::Rgb, components::Rgb) override {}
};

class NullEditPeer final : public NullTextPeer<components::EditPeer> {
 public:
  void SetMaxLength(std::int32_t) override {}
  void SelectAll() override {}
  // No one types here, so there is no history to keep.
  void SetUndoLimit(std::size_t) override {}
};

class NullTrackBarPeer final : public NullPeer<components::TrackBarPeer> {
 public:
  void SetOrientation(components::TTrackBarOrientation) override {}
  void SetTicks(components::TTickStyle, components::TTickMark) override {}
  void SetRange(std::int32_t, std::int32_t) override {}
  void SetPosition(std::int32_t) override {}
  void SetSteps(std::int32_t, std::int32_t) override {}
  void SetTickFrequency(std::int32_t) override {}
};

// The window's screen: draws nothing, counts the figures.
class NullScreen final : public components::PaintDevice {
 public:
  explicit NullScreen(std::uint64_t& ellipses) : ellipses_(ellipses) {}
  void SetPenColor(components::TColor, components::Rgb) override {}
  void SetBrush(components::TColor, components::Rgb, bool) override {}
  void Ellipse(const components::TRect&) override { ++ellipses_; }
  void FillRect(const components::TRect&, components::Rgb) override {}
  void SetClip(const components::TRect*) override {}

 private:
  std::uint64_t& ellipses_;
};

}  // namespace

// A window without a frame: its client area is its whole size.
class NullFormPeer final : public NullTextPeer<components::FormPeer> {
 public:
  NullFormPeer(NullBackend& backend, components::TForm& form)
      : backend_(backend), form_(form), screen_(backend.summary_.ellipses) {}
  ~NullFormPeer() override {
    if (backend_.form_ == &form_) backend_.form_ = nullptr;
  }
  NullFormPeer(const NullFormPeer&) = delete;
  NullFormPeer& operator=(const NullFormPeer&) = delete;

  void SetBounds(const components::TRect& bounds) override { bounds_ = bounds; }
  components::PaintDevice& Screen() override { return screen_; }
  void SetColor(components::TColor, components::Rgb) override {}
  void SetScrollExtent(std::int32_t, std::int32_t) override {}
  // No client area shows, so none scrolls.
  void ScrollIntoView(const components::TRect&) override {}
  // The first show is the window system's repaint of the whole client area, reported from the
  // loop once the layer's call has returned (a report never comes from inside a call of the
  // layer).
  void Show(components::ShowRequest) override {
    if (shown_) return;
    shown_ = true;
    backend_.form_ = &form_;
    NullBackend& backend = backend_;
    components::TForm& form = form_;
    const components::TRect client{0, 0, bounds_.Right - bounds_.Left,
                                   bounds_.Bottom - bounds_.Top};
    backend_.Post([&backend, &form, client] {
      if (backend.form_ != &form) return;
      ++backend.summary_.repaints;
      components::events::Paint(form, client, true);
    });
  }
  void ClearFocus() override {}
  void Close() override {
    if (backend_.form_ == &form_) backend_.form_ = nullptr;
  }

 private:
  NullBackend& backend_;
  components::TForm& form_;
  NullScreen screen_;
  components::TRect bounds_{};
  bool shown_ = false;
};

class NullTimerPeer final : public components::TimerPeer {
 public:
  NullTimerPeer(NullBackend& backend, components::TTimer& timer)
      : backend_(backend), timer_(timer) {
    backend_.timers_.push_back(this);
  }
  ~NullTimerPeer() override { std::erase(backend_.timers_, this); }
  NullTimerPeer(const NullTimerPeer&) = delete;
  NullTimerPeer& operator=(const NullTimerPeer&) = delete;

  bool Start(std::uint32_t intervalMs) override {
    interval_ = std::chrono::milliseconds(intervalMs);
    const auto now = NullBackend::Clock::now();
    next_ = now + interval_;
    counting_ = true;
    backend_.summary_.intervalMs = intervalMs;
    if (backend_.summary_.ticks == 0) backend_.firstStart_ = now;
    return true;
  }
  void Stop() override { counting_ = false; }

  bool Counting() const { return counting_; }
  NullBackend::Clock::time_point Next() const { return next_; }
  components::TTimer& Timer() const { return timer_; }
  // The next countdown, from when this one was due: the ticks keep to the interval on average,
  // and a tick that came late by more than an interval is not made up for.
  void Rearm() {
    next_ += interval_;
    const auto now = NullBackend::Clock::now();
    if (next_ < now) next_ = now + interval_;
  }

 private:
  NullBackend& backend_;
  components::TTimer& timer_;
  std::chrono::milliseconds interval_{0};
  NullBackend::Clock::time_point next_{};
  bool counting_ = false;
};

// ---------------------------------------------------------------------------------------------

NullBackend::NullBackend(std::string executablePath) : executablePath_(std::move(executablePath)) {}

NullBackend::~NullBackend() = default;

components::TSize NullBackend::FixedWidthExtent(const components::TFont& font,
                                                const std::string& text) {
  const std::int64_t height = font.Height;
  const std::int64_t h = std::max<std::int64_t>(1, height < 0 ? -height : height * 3 / 4);
  // UTF-8: every byte that does not continue a sequence starts a character.
  const auto characters = std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  });
  const std::int64_t width = characters * ((h + 1) / 2);
  return components::TSize{
      static_cast<std::int32_t>(std::min<std::int64_t>(width, 0x7FFFFFFF)),
      static_cast<std::int32_t>(std::min<std::int64_t>(h * 4 / 3, 0x7FFFFFFF))};
}

components::Rgb NullBackend::SystemColor(components::TColor color) {
  switch (color & 0xFF) {
    case 5:   // window
    case 20:  // button highlight
      return components::Rgb{255, 255, 255};
    case 7:   // menu text
    case 8:   // window text
    case 18:  // button text
    case 21:  // 3-D dark shadow
      return components::Rgb{0, 0, 0};
    case 16:  // button shadow
      return components::Rgb{160, 160, 160};
    default:  // faces, borders and the rest
      return components::Rgb{240, 240, 240};
  }
}

std::unique_ptr<components::FormPeer> NullBackend::CreateFormPeer(components::TForm& form) {
  return std::make_unique<NullFormPeer>(*this, form);
}
std::unique_ptr<components::PanelPeer> NullBackend::CreatePanelPeer(components::TPanel&,
                                                                    components::ControlPeer&) {
  return std::make_unique<NullPanelPeer>();
}
std::unique_ptr<components::TextPeer> NullBackend::CreateLabelPeer(components::TLabel&,
                                                                   components::ControlPeer&) {
  return std::make_unique<NullTextPeer<components::TextPeer>>();
}
std::unique_ptr<components::EditPeer> NullBackend::CreateEditPeer(components::TEdit&,
                                                                  components::ControlPeer&) {
  return std::make_unique<NullEditPeer>();
}
std::unique_ptr<components::TextPeer> NullBackend::CreateButtonPeer(components::TButton&,
                                                                    components::ControlPeer&) {
  return std::make_unique<NullTextPeer<components::TextPeer>>();
}
std::unique_ptr<components::TrackBarPeer> NullBackend::CreateTrackBarPeer(
    components::TTrackBar&, components::ControlPeer&) {
  return std::make_unique<NullTrackBarPeer>();
}
std::unique_ptr<components::TimerPeer> NullBackend::CreateTimerPeer(components::TTimer& timer) {
  return std::make_unique<NullTimerPeer>(*this, timer);
}

void NullBackend::ShowMessageBox(const components::MessageBoxRequest& request) {
  ++summary_.messageBoxes;
  std::fprintf(stderr, "%s: %s\n", request.caption.c_str(), request.text.c_str());
}

NullTimerPeer* NullBackend::NextTimer() const {
  NullTimerPeer* next = nullptr;
  for (NullTimerPeer* timer : timers_)
    if (timer->Counting() && (next == nullptr || timer->Next() < next->Next())) next = timer;
  return next;
}

void NullBackend::Tick(NullTimerPeer& timer) {
  timer.Rearm();
  ++summary_.ticks;
  summary_.elapsed =
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - firstStart_);
  components::events::TimerFired(timer.Timer());
}

void NullBackend::CloseWindow() {
  if (form_ != nullptr) components::events::CloseRequested(*form_);
}

void NullBackend::RunLoop() {
  quit_ = false;
  while (!quit_) {
    // Posted work first, one message at a time, in the order posted.
    if (!posted_.empty()) {
      std::function<void()> work = std::move(posted_.front());
      posted_.pop_front();
      work();
      continue;
    }
    // The user's turn before the wait; what they did may have ended the loop or posted work.
    if (user_) user_(*this);
    if (quit_) break;
    if (!posted_.empty()) continue;
    NullTimerPeer* timer = NextTimer();
    if (timer == nullptr) {
      // No message can ever come: a window system's loop would wait for ever.
      std::fputs("orbit-null: the loop has nothing left to wait for and nobody closes the window\n",
                 stderr);
      std::abort();
    }
    std::this_thread::sleep_until(timer->Next());
    Tick(*timer);
  }
  // Work still pending when the loop ends is dropped.
  posted_.clear();
}

}  // namespace nullbackend
