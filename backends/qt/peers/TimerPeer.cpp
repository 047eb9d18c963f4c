#include "backends/qt/peers/TimerPeer.h"

#include <QTimer>

#include "components/Events.h"

namespace qtbackend {
namespace {

class QtTimerPeer final : public components::TimerPeer {
 public:
  explicit QtTimerPeer(components::TTimer& timer) : timer_(timer) {
    qtimer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&qtimer_, &QTimer::timeout,
                     [this] { components::events::TimerFired(timer_); });
  }

  bool Start(std::uint32_t intervalMs) override {
    // The layer asks for 10 ms to 2^31 - 1 ms only: the interval fits an int.
    qtimer_.start(static_cast<int>(intervalMs));
    return qtimer_.isActive();
  }
  void Stop() override { qtimer_.stop(); }

 private:
  components::TTimer& timer_;
  // The Qt timer is part of the peer (no Qt parent): it stops and goes with the peer.
  QTimer qtimer_;
};

}  // namespace

std::unique_ptr<components::TimerPeer> MakeTimerPeer(components::TTimer& timer) {
  return std::make_unique<QtTimerPeer>(timer);
}

}  // namespace qtbackend
