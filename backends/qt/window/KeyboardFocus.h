// The keyboard focus as the layer moves it: Tab and Shift+Tab go to the layer's tab order. (The
// focus events that the layer's own moves cause are not reported back: kit::LayerFocusMoves.)
#pragma once

#include "components/Backend.h"

class QEvent;

namespace qtbackend {

// Tab and Shift+Tab belong to the layer's tab order: true when event was one of them and has been
// reported, from within the control that has the focus (or the form).
bool HandleTabKey(QEvent* event, components::TWinControl& within);
bool HandleTabKey(QEvent* event, components::TForm* form);

}  // namespace qtbackend
