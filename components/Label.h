// The label: a caption that takes no input.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "components/Controls.h"

namespace components {

// Shows its caption; takes no input. With AutoSize its size follows the caption.
class TLabel : public TControl {
 public:
  explicit TLabel(TComponent* owner) : TControl(owner) {}
  // The name a window description gives the class.
  static constexpr const char* kClassName = "TLabel";
  const char* ClassName() const override { return kClassName; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& value);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value);
  // Fits the size to the caption in the label's font.
  void AdjustSize();
  void AdjustAutoSize() override { AdjustSize(); }
  const std::string* NamingCaption() const override { return &caption_; }

  void CreatePeers(Backend& backend, ControlPeer& parentPeer) override;
  ControlPeer* Peer() const override { return peer_.get(); }
  void FontChanged() override;
  bool ReadProperty(const std::string& name, const PropertyReader& value) override;

 private:
  std::string caption_;
  bool autoSize_ = true;
  std::unique_ptr<TextPeer> peer_;
};

// Names each edit field and track bar in parent after the label that stands directly above it
// in the same parent, overlapping it horizontally (the nearest such label), for assistive
// technology: a screen reader then reads the label's text with the control's value.
void NameControlsByLabels(TWinControl& parent);

}  // namespace components
