// The keyboard focus as the layer moves it: Tab and Shift+Tab go to the layer's tab order, and the
// focus events that the layer's own moves cause are not reported back.
#pragma once

#include "components/Backend.h"

class QEvent;

namespace qtbackend {

// While the layer itself moves the keyboard focus, the focus events that follow are not the
// user's and are not reported back.
class LayerFocusScope {
 public:
  LayerFocusScope() { ++depth_; }
  ~LayerFocusScope() { --depth_; }
  LayerFocusScope(const LayerFocusScope&) = delete;
  LayerFocusScope& operator=(const LayerFocusScope&) = delete;
  static bool Active() { return depth_ > 0; }

 private:
  static inline int depth_ = 0;
};

// Tab and Shift+Tab belong to the layer's tab order: true when event was one of them and has been
// reported, from within the control that has the focus (or the form).
bool HandleTabKey(QEvent* event, components::TWinControl& within);
bool HandleTabKey(QEvent* event, components::TForm* form);

}  // namespace qtbackend
