// The panel: a container with a bevel and a centred caption.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "components/Controls.h"

namespace components {

// A container with a raised bevel and a centred caption.
class TPanel : public TWinControl {
 public:
  explicit TPanel(TComponent* owner) : TWinControl(owner) {}
  // The name a window description gives the class.
  static constexpr const char* kClassName = "TPanel";
  const char* ClassName() const override { return kClassName; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& value);
  TBevelCut BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TBevelCut value);
  std::int32_t BevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(std::int32_t value);
  TColor Color() const { return color_; }
  void SetColor(TColor value);

  void CreatePeers(Backend& backend, ControlPeer& parentPeer) override;
  ControlPeer* Peer() const override { return peer_.get(); }
  bool HoldsControls() const override { return true; }
  bool ReadProperty(const std::string& name, const PropertyReader& value) override;

 private:
  std::string caption_;
  TBevelCut bevelOuter_ = TBevelCut::bvRaised;
  std::int32_t bevelWidth_ = 1;
  TColor color_ = clBtnFace;
  void PushColors();

  std::unique_ptr<PanelPeer> peer_;
};

}  // namespace components
