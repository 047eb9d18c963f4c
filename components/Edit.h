// The one-line edit field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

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
  // Past this many characters of text before or after an edit by the user, the field keeps no
  // undo history: large pasted texts neither pile up in memory nor come back through Undo.
  static constexpr std::size_t kUndoLimit = 256;
  // The most characters the user can enter (0: no limit); the program's own writes are not cut.
  void SetMaxLength(std::int32_t value);

  TNotifyEvent OnChange;
  TKeyPressEvent OnKeyPress;

  // The field's own reactions, which the backend's reports reach through the dispatch point.
  char KeyPress(char key);
  void TextChangedByUser(std::string text);
  // The same for a change of length bytes from offset into inserted (cut to the text's end).
  void TextReplacedByUser(std::size_t offset, std::size_t length, std::string_view inserted);

  // With AutoSize the height follows the font: its text height plus the frame.
  void AdjustHeight();
  void AdjustAutoSize() override { AdjustHeight(); }
  bool NamedByLabel() const override { return true; }
  void ScaleBy(std::int32_t m, std::int32_t d) override;
  void CreatePeers(Backend& backend, ControlPeer& parentPeer) override;
  ControlPeer* Peer() const override { return peer_.get(); }
  void FontChanged() override;
  // A field that the keyboard focus moves to selects its whole text, so that typing replaces it.
  void FocusedByLayer() override;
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
