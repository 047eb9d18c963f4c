// What a field does with a control character typed into it once the layer's key filter has let it
// through (events::KeyTyped gave it back): the action a one-line field of the platforms takes on
// that character, one table for every backend. Ctrl with a letter types the letter's control
// character (Ctrl+A 1 to Ctrl+Z 26); a field inserts no control character.
#pragma once

namespace kit {

enum class FieldAction {
  None,
  EraseBack,  // the character before the caret, or the selection
  Enter,      // offered to the field as the Enter key
  Escape,     // offered to the field as the Escape key
  SelectAll,
  Copy,
  Paste,
  Cut,
  Undo,
};

// Below the blank, or delete (127).
constexpr bool IsControlCharacter(char32_t c) {
  return c < 0x20 || c == 0x7F;
}

// The control character that Ctrl with a letter types ('A' to 'Z', either case); 0 for any other
// key.
constexpr char32_t ControlCharacterOf(char letter) {
  if (letter >= 'a' && letter <= 'z') return static_cast<char32_t>(letter - 'a' + 1);
  if (letter >= 'A' && letter <= 'Z') return static_cast<char32_t>(letter - 'A' + 1);
  return 0;
}

// The field's action on a character; None for every character that is no control character and
// for the control characters a field does nothing with.
constexpr FieldAction ActionOfControlCharacter(char32_t c) {
  switch (c) {
    case 0x08:  // Backspace, Ctrl+H
      return FieldAction::EraseBack;
    case 0x0D:  // Enter, Ctrl+M
      return FieldAction::Enter;
    case 0x1B:  // Escape, Ctrl+[
      return FieldAction::Escape;
    case 0x01:  // Ctrl+A
      return FieldAction::SelectAll;
    case 0x03:  // Ctrl+C
      return FieldAction::Copy;
    case 0x16:  // Ctrl+V
      return FieldAction::Paste;
    case 0x18:  // Ctrl+X
      return FieldAction::Cut;
    case 0x1A:  // Ctrl+Z
      return FieldAction::Undo;
    default:
      return FieldAction::None;
  }
}

}  // namespace kit
