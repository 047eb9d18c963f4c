// The layer's system colours as the colours of Qt's palette.
#pragma once

#include "components/Graphics.h"

namespace qtbackend {

// The screen colour of a system colour (top bit set), from the application's palette.
components::Rgb SystemColorToRgb(components::TColor color);

}  // namespace qtbackend
