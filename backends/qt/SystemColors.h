// The layer's system colours as the colours of Qt's palette.
#pragma once

#include "vcl/Graphics.h"

namespace qtbackend {

// The screen colour of a system colour (top bit set), from the application's palette.
vcl::Rgb SystemColorToRgb(vcl::TColor color);

}  // namespace qtbackend
