// The timer component.
#pragma once

#include <cstdint>
#include <memory>

#include "components/Backend.h"
#include "components/Component.h"

namespace components {

// Raises OnTimer every Interval milliseconds while Enabled; the system timer counts no less than
// 10 ms and no more than 2^31 - 1 ms, whatever Interval holds. A write of Enabled or Interval with
// a new value, and the binding of OnTimer, restart the countdown; a refused system timer raises
// EOutOfResources "Not enough timers available".
class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* owner) : TComponent(owner) {}
  ~TTimer() override;
  // The name a window description gives the class.
  static constexpr const char* kClassName = "TTimer";
  const char* ClassName() const override { return kClassName; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  std::uint32_t Interval() const { return interval_; }
  void SetInterval(std::uint32_t value);
  const TNotifyEvent& OnTimer() const { return onTimer_; }
  void SetOnTimer(TNotifyEvent handler);

  // Whether the system timer is counting now.
  bool Counting() const { return counting_; }
  // One tick of the system timer.
  void Timer();

  bool ReadProperty(const std::string& name, const PropertyReader& value) override;

 private:
  void UpdateTimer();

  bool enabled_ = true;
  std::uint32_t interval_ = 1000;
  TNotifyEvent onTimer_;
  bool counting_ = false;
  std::unique_ptr<TimerPeer> peer_;
};

}  // namespace components
