// Whether a peer still lives once a report to the layer has returned. A handler that a report
// runs may free the reporting component and with it its peer, so a backend reports last: after
// the report it touches the peer only if the peer's life says it still lives.
//
//   auto alive = life_.Watch();
//   events::Clicked(component_);
//   if (!alive) return;  // the handler freed this peer
//   ...                  // the peer may still be used
#pragma once

#include <memory>

namespace kit {

class PeerLife {
 public:
  // What a report's caller keeps across the report: true as long as the peer lives.
  class Watcher {
   public:
    explicit operator bool() const { return !flag_.expired(); }

   private:
    friend class PeerLife;
    explicit Watcher(std::weak_ptr<const bool> flag) : flag_(std::move(flag)) {}
    std::weak_ptr<const bool> flag_;
  };

  PeerLife() = default;
  // A peer's life is its own: a copy or a move of the peer does not carry it.
  PeerLife(const PeerLife&) = delete;
  PeerLife& operator=(const PeerLife&) = delete;

  Watcher Watch() const { return Watcher(flag_); }

  // Ends the life before the object that holds it goes: a native object that its toolkit deletes
  // only once the event it is inside is done outlives its peer, and is the peer's no more.
  void End() { flag_.reset(); }
  bool Ended() const { return flag_ == nullptr; }

 private:
  std::shared_ptr<const bool> flag_ = std::make_shared<const bool>(true);
};

}  // namespace kit
