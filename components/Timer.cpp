#include "components/Timer.h"

#include <algorithm>

#include "components/StoredProperties.h"
#include "runtime/Exceptions.h"
#include "runtime/Strings.h"

namespace components {

TTimer::~TTimer() {
  if (peer_) peer_->Stop();
}

void TTimer::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  UpdateTimer();
}

void TTimer::SetInterval(std::uint32_t value) {
  if (value == interval_) return;
  interval_ = value;
  UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
  onTimer_ = std::move(handler);
  UpdateTimer();
}

void TTimer::UpdateTimer() {
  // Every change stops the system timer; it starts afresh, with a full interval, when the timer
  // is enabled, has an interval and has a handler.
  if (peer_) peer_->Stop();
  counting_ = false;
  if (!enabled_ || interval_ == 0 || !onTimer_) return;
  if (!peer_) {
    Backend* backend = HostBackend();
    // Without an application there is no system to count.
    if (backend == nullptr) throw runtime::EOutOfResources("Not enough timers available");
    peer_ = backend->CreateTimerPeer(*this);
  }
  // The system timer counts at least kShortestTimerInterval and at most kLongestTimerInterval.
  const std::uint32_t interval =
      std::clamp(interval_, kShortestTimerInterval, kLongestTimerInterval);
  if (!peer_->Start(interval)) throw runtime::EOutOfResources("Not enough timers available");
  counting_ = true;
}

void TTimer::Timer() {
  if (onTimer_) onTimer_(this);
}

bool TTimer::ReadProperty(const std::string& name, const PropertyReader& value) {
  static const PropertyTable<TTimer> properties{
      {"Enabled", [](TTimer& c, const PropertyReader& v) { c.SetEnabled(v.Bool()); }},
      {"Interval",
       [](TTimer& c, const PropertyReader& v) {
         const std::int32_t interval = v.Int();
         if (interval < 0) v.Fail("an interval cannot be negative");
         c.SetInterval(static_cast<std::uint32_t>(interval));
       }},
      {"OnTimer", [](TTimer& c, const PropertyReader& v) { c.SetOnTimer(v.NotifyHandler()); }},
      // Where the designer shows the timer; nothing at run time.
      {"Left", [](TTimer&, const PropertyReader& v) { v.Int(); }},
      {"Top", [](TTimer&, const PropertyReader& v) { v.Int(); }},
  };
  return properties.Apply(*this, name, value) || TComponent::ReadProperty(name, value);
}

}  // namespace components
