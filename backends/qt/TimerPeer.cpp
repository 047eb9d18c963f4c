#include "backends/qt/TimerPeer.h"

#include <QTimer>

#include "vcl/Events.h"

namespace qtbackend {
namespace {

class TimerPeerImpl final : public vcl::TimerPeer {
 public:
  explicit TimerPeerImpl(vcl::TTimer& timer) : timer_(timer) {
    qtimer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&qtimer_, &QTimer::timeout, [this] { vcl::events::TimerFired(timer_); });
  }

  bool Start(std::uint32_t intervalMs) override {
    // The layer asks for 10 ms to 2^31 - 1 ms only: the interval fits an int.
    qtimer_.start(static_cast<int>(intervalMs));
    return qtimer_.isActive();
  }
  void Stop() override { qtimer_.stop(); }

 private:
  vcl::TTimer& timer_;
  // The Qt timer is part of the peer (no Qt parent): it stops and goes with the peer.
  QTimer qtimer_;
};

}  // namespace

std::unique_ptr<vcl::TimerPeer> MakeTimerPeer(vcl::TTimer& timer) {
  return std::make_unique<TimerPeerImpl>(timer);
}

}  // namespace qtbackend
