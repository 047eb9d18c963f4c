// Labels, edit fields and push buttons.
#pragma once

#include <memory>
#include <string>

#include "vcl/Controls.h"

namespace vcl {

// Shows its caption; takes no input. With AutoSize its size follows the caption.
class TLabel : public TControl {
 public:
  explicit TLabel(TComponent* owner) : TControl(owner) {}
  const char* ClassName() const override { return "TLabel"; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& value);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value);
  // Fits the size to the caption in the label's font.
  void AdjustSize();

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

// A one-line text field. OnKeyPress sees every typed character first and may withhold or replace
// it; OnChange follows every change of the text, the program's own writes of Text included.
class TEdit : public TWinControl {
 public:
  explicit TEdit(TComponent* owner);
  const char* ClassName() const override { return "TEdit"; }

  const std::string& Text() const { return text_; }
  // Raises OnChange before it returns, unless the text is already this.
  void SetText(const std::string& value);
  bool AutoSize() const { return autoSize_; }
  std::int32_t MaxLength() const { return maxLength_; }

  TNotifyEvent OnChange;
  TKeyPressEvent OnKeyPress;

  // The field's own reactions, which the backend's reports reach through the dispatch point.
  char KeyPress(char key);
  void TextChangedByUser(const std::string& text);

  // With AutoSize the height follows the font: its text height plus the frame.
  void AdjustHeight();
  void ScaleBy(std::int32_t m, std::int32_t d) override;
  void CreatePeers(Backend& backend, ControlPeer& parentPeer) override;
  ControlPeer* Peer() const override { return peer_.get(); }
  void FontChanged() override;
  bool ReadProperty(const std::string& name, const PropertyReader& value) override;

 protected:
  void Change();

 private:
  std::string text_;
  bool autoSize_ = true;
  std::int32_t maxLength_ = 0;
  std::unique_ptr<TextPeer> peer_;
};

class TButton : public TWinControl {
 public:
  explicit TButton(TComponent* owner);
  const char* ClassName() const override { return "TButton"; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& value);
  bool Default() const { return default_; }
  bool Cancel() const { return cancel_; }

  TNotifyEvent OnClick;
  void Click();

  void CreatePeers(Backend& backend, ControlPeer& parentPeer) override;
  ControlPeer* Peer() const override { return peer_.get(); }
  bool ReadProperty(const std::string& name, const PropertyReader& value) override;

 private:
  std::string caption_;
  bool default_ = false;
  bool cancel_ = false;
  std::unique_ptr<TextPeer> peer_;
};

}  // namespace vcl
