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

// The field's action on a typed control character (kit::ActionOfControlCharacter) as the key
// event that makes the line edit take it; nullptr for a character that does nothing.
std::unique_ptr<QKeyEvent> ControlAction(char16_t c, bool autoRepeat);

bool HasControlCharacter(const QString& text);

}  // namespace qtbackend
