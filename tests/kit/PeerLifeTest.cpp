#include <gtest/gtest.h>

#include <memory>

#include "backends/kit/LayerCalls.h"
#include "backends/kit/PeerLife.h"

namespace {

struct Peer {
  kit::PeerLife life;
};

TEST(PeerLife, AWatcherTellsWhetherThePeerOutlivedTheReport) {
  auto peer = std::make_unique<Peer>();
  const auto alive = peer->life.Watch();
  const auto alsoAlive = peer->life.Watch();
  EXPECT_TRUE(alive);
  peer.reset();  // a handler freed the reporting peer
  EXPECT_FALSE(alive);
  EXPECT_FALSE(alsoAlive);
}

TEST(PeerLife, AnEndedLifeIsOverForEveryWatcherAlsoWhileItsHolderStays) {
  Peer peer;
  const auto before = peer.life.Watch();
  EXPECT_FALSE(peer.life.Ended());
  peer.life.End();
  EXPECT_TRUE(peer.life.Ended());
  EXPECT_FALSE(before);
  EXPECT_FALSE(peer.life.Watch());
}

TEST(PeerLife, EachPeerHasALifeOfItsOwn) {
  auto first = std::make_unique<Peer>();
  auto second = std::make_unique<Peer>();
  const auto watchFirst = first->life.Watch();
  const auto watchSecond = second->life.Watch();
  second.reset();
  EXPECT_TRUE(watchFirst);
  EXPECT_FALSE(watchSecond);
}

TEST(LayerCalls, ActiveOnlyWhileAScopeIsOpenAndScopesNest) {
  kit::LayerCalls calls;
  EXPECT_FALSE(calls.Active());
  {
    auto outer = calls.Enter();
    EXPECT_TRUE(calls.Active());
    {
      auto inner = calls.Enter();
      EXPECT_TRUE(calls.Active());
    }
    EXPECT_TRUE(calls.Active());  // the inner scope's end leaves the outer call open
  }
  EXPECT_FALSE(calls.Active());
}

}  // namespace

namespace {

// The focus moves of the layer are one scope for the whole program: a move opened where one peer
// carries it out is seen by every other.
TEST(LayerCalls, TheLayersFocusMovesAreOneScopeForThePeersOfTheProgram) {
  EXPECT_FALSE(kit::LayerFocusMoves().Active());
  {
    const auto move = kit::LayerFocusMoves().Enter();
    EXPECT_TRUE(kit::LayerFocusMoves().Active());
  }
  EXPECT_FALSE(kit::LayerFocusMoves().Active());
}

}  // namespace
