// The native container behind each container peer (a form's client area, a panel) that a
// backend created: the layer hands such a peer back as the parent of the controls it creates on
// it, and its peer types carry nothing native. A container peer holds its entry, which lasts as
// long as the peer does.
//
//   entry_ = backend.Containers().Add(*this, window_);   // in the panel's peer
//   HWND parent = containers.Find(parentPeer, parking);  // in a Create...Peer
#pragma once

#include <unordered_map>
#include <utility>

#include "components/Backend.h"

namespace kit {

// Peer is the layer's ControlPeer; a test may give a type of its own.
template <class Native, class Peer = components::ControlPeer>
class Containers {
 public:
  // A peer's place in the table: the peer is found until the entry goes.
  class Entry {
   public:
    Entry() = default;
    Entry(Entry&& other) noexcept
        : table_(std::exchange(other.table_, nullptr)), peer_(other.peer_) {}
    Entry& operator=(Entry&& other) noexcept {
      if (this != &other) {
        Leave();
        table_ = std::exchange(other.table_, nullptr);
        peer_ = other.peer_;
      }
      return *this;
    }
    ~Entry() { Leave(); }

   private:
    friend class Containers;
    Entry(Containers& table, const Peer& peer) : table_(&table), peer_(&peer) {}
    void Leave() {
      if (table_ != nullptr) table_->natives_.erase(peer_);
      table_ = nullptr;
    }
    Containers* table_ = nullptr;
    const Peer* peer_ = nullptr;
  };

  Containers() = default;
  Containers(const Containers&) = delete;
  Containers& operator=(const Containers&) = delete;

  [[nodiscard]] Entry Add(const Peer& peer, Native native) {
    natives_[&peer] = std::move(native);
    return Entry(*this, peer);
  }
  // The native container behind parent; otherwise when parent holds no entry of this table.
  Native Find(const Peer& parent, Native otherwise = Native{}) const {
    const auto found = natives_.find(&parent);
    return found != natives_.end() ? found->second : otherwise;
  }

 private:
  std::unordered_map<const Peer*, Native> natives_;
};

}  // namespace kit
