// The layer's own calls on a peer, told apart from the user's doing. A toolkit often reports a
// change it was asked for (a text set, a value set, a focus moved, a window closed) as if the user
// had made it; the layer has already applied its rules to that change and must not hear it again
// as a report. A peer opens a scope around each call it carries out for the layer, and drops the
// toolkit's notifications while one is open.
//
//   void SetText(const std::string& text) override {
//     auto scope = layerCalls_.Enter();
//     widget_->setText(...);              // its change notification finds layerCalls_ active
//   }
//   void OnToolkitChanged() { if (layerCalls_.Active()) return; events::TextEdited(...); }
#pragma once

namespace kit {

class LayerCalls {
 public:
  class Scope {
   public:
    explicit Scope(LayerCalls& calls) : calls_(calls) { ++calls_.depth_; }
    ~Scope() { --calls_.depth_; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    LayerCalls& calls_;
  };

  LayerCalls() = default;
  LayerCalls(const LayerCalls&) = delete;
  LayerCalls& operator=(const LayerCalls&) = delete;

  [[nodiscard]] Scope Enter() { return Scope(*this); }
  // True while a call of the layer is being carried out (scopes nest).
  bool Active() const { return depth_ > 0; }

 private:
  int depth_ = 0;
};

// The layer's moves of the keyboard focus (SetFocus, ClearFocus). The focus events that one
// causes reach other peers than the one called (the control that loses the focus, the form that
// the window system activates and that gives the focus on), so their scope is the whole
// program's: one thread runs the layer and every peer.
inline LayerCalls& LayerFocusMoves() {
  static LayerCalls moves;
  return moves;
}

}  // namespace kit
