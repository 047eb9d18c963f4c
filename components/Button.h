// The push button.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "components/Controls.h"

namespace components {

class TButton : public TWinControl {
 public:
  explicit TButton(TComponent* owner);
  // The name a window description gives the class.
  static constexpr const char* kClassName = "TButton";
  const char* ClassName() const override { return kClassName; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& value);

  TNotifyEvent OnClick;
  void Click();

  void CreatePeers(Backend& backend, ControlPeer& parentPeer) override;
  ControlPeer* Peer() const override { return peer_.get(); }
  bool ReadProperty(const std::string& name, const PropertyReader& value) override;

 private:
  std::string caption_;
  std::unique_ptr<TextPeer> peer_;
};

}  // namespace components
