#include "backends/qt/messages/MessageText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMessageBox>
#include <algorithm>
#include <utility>

namespace qtbackend {
namespace {

// The first count characters of text, fewer when they hold more than lines line breaks (cut
// before the break that would begin one line too many), never half a surrogate pair.
QString Head(const QString& text, qsizetype count, int lines) {
  qsizetype end = std::min(count, text.size());
  int breaks = 0;
  for (qsizetype i = 0; i < end; ++i) {
    if (text[i] == u'\n' && ++breaks == lines) {
      end = i;
      break;
    }
  }
  if (end > 0 && text[end - 1].isHighSurrogate()) --end;
  return text.left(end);
}

// The last count characters of text, fewer when they hold more than lines line breaks.
QString Tail(const QString& text, qsizetype count, int lines) {
  qsizetype begin = text.size() - std::min(count, text.size());
  int breaks = 0;
  for (qsizetype i = text.size() - 1; i >= begin; --i) {
    if (text[i] == u'\n' && ++breaks == lines) {
      begin = i + 1;
      break;
    }
  }
  if (begin < text.size() && text[begin].isLowSurrogate()) ++begin;
  return text.mid(begin);
}

bool IsShort(const QString& message) {
  return message.size() <= kShownCharacters && message.count(u'\n') < kShownLines;
}

// The beginning and the end of a long message, joined by an ellipsis; leftOut is how many of its
// characters are not in them. A message has more than kShownLines line breaks or more than
// kShownCharacters characters, so the two parts never overlap.
QString Shortened(const QString& message, qsizetype& leftOut) {
  const QString head = Head(message, kShownCharacters / 2, kShownLines / 2);
  const QString tail = Tail(message, kShownCharacters / 2, kShownLines / 2);
  leftOut = message.size() - head.size() - tail.size();
  return head + QStringLiteral(" \u2026 ") + tail;
}

// The text with a zero-width space after every kRun characters that offer no line break (no
// space, no line end), so that a long run of digits wraps within the box instead of widening it.
QString WithLineBreaks(const QString& text) {
  constexpr int kRun = 32;
  QString broken;
  broken.reserve(text.size() + text.size() / kRun);
  int run = 0;
  for (const QChar c : text) {
    broken += c;
    run = c.isSpace() ? 0 : run + 1;
    if (run >= kRun && !c.isHighSurrogate()) {
      broken += QChar(0x200B);
      run = 0;
    }
  }
  return broken;
}

// Ctrl+C in a box (whichever of its widgets has the focus and leaves the key to the box) copies
// the whole message.
class CopyWholeMessage final : public QObject {
 public:
  CopyWholeMessage(QString message, QObject* parent)
      : QObject(parent), message_(std::move(message)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
      QGuiApplication::clipboard()->setText(message_);
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QString message_;
};

}  // namespace

QString ShownMessageText(const QString& message) {
  if (IsShort(message)) return message;
  qsizetype leftOut = 0;
  return Shortened(message, leftOut);
}

void SetMessageText(QMessageBox& box, const QString& message) {
  if (IsShort(message)) {
    box.setText(message);
    return;
  }
  qsizetype leftOut = 0;
  box.setText(WithLineBreaks(Shortened(message, leftOut)));
  box.setInformativeText(
      QStringLiteral("(%1 characters left out here; Ctrl+C copies the whole message.)")
          .arg(leftOut));
  // Not a text view of the whole message: laying out a megabyte of text takes a minute.
  box.installEventFilter(new CopyWholeMessage(message, &box));
}

}  // namespace qtbackend
