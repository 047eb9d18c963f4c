#include "backends/qt/messages/MessageText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMessageBox>
#include <utility>

#include "backends/kit/MessageLines.h"

namespace qtbackend {
namespace {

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
// the whole message. It is converted for the clipboard only then: a quoted 50 MB text would
// otherwise be converted whole, a tenth of a second, before the box can show.
class CopyWholeMessage final : public QObject {
 public:
  CopyWholeMessage(const std::string& message, QObject* parent)
      : QObject(parent), message_(message) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
      QGuiApplication::clipboard()->setText(QString::fromStdString(message_));
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  // The request's, which outlives the box.
  const std::string& message_;
};

}  // namespace

void SetMessageText(QMessageBox& box, const QString& shown, std::size_t leftOut,
                    const std::string& message) {
  if (leftOut == 0) {
    box.setText(shown);
    return;
  }
  box.setText(WithLineBreaks(shown));
  box.setInformativeText(
      QString::fromStdString(kit::LeftOutLine(leftOut, kit::kCopiesWholeMessage)));
  // Not a text view of the whole message: laying out a megabyte of text takes a minute.
  box.installEventFilter(new CopyWholeMessage(message, &box));
}

}  // namespace qtbackend
