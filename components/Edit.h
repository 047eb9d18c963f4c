// The one-line edit field.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "components/Controls.h"

namespace components {

// A one-line text field. OnKeyPress sees every typed character first and may withhold or replace
// it; OnChange follows every change of the text, the program's own writes of Text included.
class TEdit : public TWinControl {
 public:
  explicit TEdit(TComponent* owner);
  // The name a window description gives the class.
  static constexpr const char* kClassName = "TEdit";
  const char* ClassName() const override { return kClassName; }

  const std::string& Text() const { return text_; }
  // Raises OnChange before it returns, unless the text is already this.
  void SetText(const std::string& value);
  bool AutoSize() const { return autoSize_; }
  std::int32_t MaxLength() const { return maxLength_; }
  // The most characters the user can enter (0: no limit); the program's own writes are not cut.
  void SetMaxLength(std::int32_t value);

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
  std::unique_ptr<EditPeer> peer_;
};

}  // namespace components
