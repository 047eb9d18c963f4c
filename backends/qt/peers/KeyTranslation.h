// The edit field's key translation: the characters a key types, as the field's key filter sees
// them, and the field's own action on a control character that the filter lets through.
#pragma once

#include <QKeyEvent>
#include <QString>
#include <memory>

namespace qtbackend {

// The characters a key types, as the field's key filter sees them; empty for a key that types
// none (Delete, the arrows, Home, End, Insert, function keys, Alt with a key).
QString TypedText(const QKeyEvent& event);

// The field's own action on a typed control character, as a key event: Backspace erases, Enter
// and Escape are offered to the field, Ctrl+A, C, V, X and Z select all, copy, paste, cut and
// undo. Other control characters do nothing.
std::unique_ptr<QKeyEvent> ControlAction(char16_t c, bool autoRepeat);

bool HasControlCharacter(const QString& text);

}  // namespace qtbackend
