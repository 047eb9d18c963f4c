// The timer's peer: a precise Qt timer whose ticks are reported to the layer.
#pragma once

#include <memory>

#include "vcl/Backend.h"

namespace qtbackend {

std::unique_ptr<vcl::TimerPeer> MakeTimerPeer(vcl::TTimer& timer);

}  // namespace qtbackend
