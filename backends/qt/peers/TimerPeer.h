// The timer's peer: a precise Qt timer whose ticks are reported to the layer.
#pragma once

#include <memory>

#include "components/Backend.h"

namespace qtbackend {

std::unique_ptr<components::TimerPeer> MakeTimerPeer(components::TTimer& timer);

}  // namespace qtbackend
