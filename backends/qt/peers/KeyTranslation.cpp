#include "backends/qt/peers/KeyTranslation.h"

#include <algorithm>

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
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return QString(QChar(key - Qt::Key_A + 1));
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
  switch (c) {
    case 8:
      key = Qt::Key_Backspace;
      break;
    case 13:
      key = Qt::Key_Return;
      break;
    case 27:
      key = Qt::Key_Escape;
      break;
    case 1:
      key = Qt::Key_A;
      modifiers = Qt::ControlModifier;
      break;
    case 3:
      key = Qt::Key_C;
      modifiers = Qt::ControlModifier;
      break;
    case 22:
      key = Qt::Key_V;
      modifiers = Qt::ControlModifier;
      break;
    case 24:
      key = Qt::Key_X;
      modifiers = Qt::ControlModifier;
      break;
    case 26:
      key = Qt::Key_Z;
      modifiers = Qt::ControlModifier;
      break;
    default:
      return nullptr;
  }
  return std::make_unique<QKeyEvent>(QEvent::KeyPress, key, modifiers, QString(QChar(c)),
                                     autoRepeat);
}

bool HasControlCharacter(const QString& text) {
  return std::any_of(text.begin(), text.end(),
                     [](QChar c) { return c.unicode() < 32 || c.unicode() == 127; });
}

}  // namespace qtbackend
