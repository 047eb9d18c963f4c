#include "backends/qt/peers/KeyTranslation.h"

#include <algorithm>

#include "backends/kit/ControlCharacters.h"

namespace qtbackend {

QString TypedText(const QKeyEvent& event) {
  const int key = event.key();
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  const bool ctrl = modifiers & Qt::ControlModifier;
  const bool alt = modifiers & Qt::AltModifier;
  if (key == Qt::Key_Delete || key == Qt::Key_Tab || key == Qt::Key_Backtab) return {};
  if (alt && !ctrl) return {};
  if (ctrl && !alt) {
    // Ctrl with a letter types its control character; X11 puts that into the text, synthesised
    // events may carry the plain letter instead.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
      return QString(QChar(kit::ControlCharacterOf(static_cast<char>(key))));
    switch (key) {
      case Qt::Key_BracketLeft:
        return QString(QChar(27));
      case Qt::Key_Backslash:
        return QString(QChar(28));
      case Qt::Key_BracketRight:
        return QString(QChar(29));
      case Qt::Key_6:
      case Qt::Key_AsciiCircum:
        return QString(QChar(30));
      case Qt::Key_Minus:
      case Qt::Key_Underscore:
        return QString(QChar(31));
      case Qt::Key_Backspace:
        return QString(QChar(127));
      case Qt::Key_Return:
      case Qt::Key_Enter:
        return QString(QChar(10));
      default:
        return {};
    }
  }
  switch (key) {
    case Qt::Key_Backspace:
      return QString(QChar(8));
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return QString(QChar(13));
    case Qt::Key_Escape:
      return QString(QChar(27));
    default:
      return event.text();
  }
}

std::unique_ptr<QKeyEvent> ControlAction(char16_t c, bool autoRepeat) {
  int key = 0;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
  switch (kit::ActionOfControlCharacter(c)) {
    case kit::FieldAction::EraseBack:
      key = Qt::Key_Backspace;
      break;
    case kit::FieldAction::Enter:
      key = Qt::Key_Return;
      break;
    case kit::FieldAction::Escape:
      key = Qt::Key_Escape;
      break;
    case kit::FieldAction::SelectAll:
      key = Qt::Key_A;
      modifiers = Qt::ControlModifier;
      break;
    case kit::FieldAction::Copy:
      key = Qt::Key_C;
      modifiers = Qt::ControlModifier;
      break;
    case kit::FieldAction::Paste:
      key = Qt::Key_V;
      modifiers = Qt::ControlModifier;
      break;
    case kit::FieldAction::Cut:
      key = Qt::Key_X;
      modifiers = Qt::ControlModifier;
      break;
    case kit::FieldAction::Undo:
      key = Qt::Key_Z;
      modifiers = Qt::ControlModifier;
      break;
    case kit::FieldAction::None:
      return nullptr;
  }
  return std::make_unique<QKeyEvent>(QEvent::KeyPress, key, modifiers, QString(QChar(c)),
                                     autoRepeat);
}

bool HasControlCharacter(const QString& text) {
  return std::any_of(text.begin(), text.end(),
                     [](QChar c) { return kit::IsControlCharacter(c.unicode()); });
}

}  // namespace qtbackend
