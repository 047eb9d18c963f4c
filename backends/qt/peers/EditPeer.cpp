#include "backends/qt/peers/EditPeer.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <algorithm>
#include <limits>
#include <optional>

#include "backends/qt/Conversions.h"
#include "backends/qt/peers/KeyTranslation.h"
#include "backends/qt/peers/LayerWidget.h"
#include "backends/qt/peers/WidgetPeer.h"
#include "components/Events.h"

namespace qtbackend {
namespace {

class EditWidget final : public LayerWidget<QLineEdit> {
 public:
  EditWidget(components::TEdit& edit, QWidget* parent)
      : LayerWidget(components::events::Windowed(edit), parent), edit_(edit) {
    setMaxLength(std::numeric_limits<int>::max());
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
      if (settingText_ != 0) return;
      // The field announces the same change to textChanged right after.
      editedText_ = text;
      userEdit_ = true;
      components::events::TextEdited(edit_, ToStdString(text));
    });
    connect(this, &QLineEdit::textChanged, this, &EditWidget::TextChanged);
  }

  // The program's write: never reported back as the user's change, also when it comes while a
  // change by the user is being reported.
  void SetTextFromLayer(const QString& text) {
    if (text == this->text()) return;
    ++settingText_;
    setText(text);
    --settingText_;
  }

  // Past this many characters before or after a change by the user, the field keeps no undo
  // history (0: Qt's own, which keeps every edit, a pasted text character by character).
  void SetUndoLimit(qsizetype characters) { undoLimit_ = characters; }

 protected:
  bool event(QEvent* event) override {
    const qsizetype before = text().size();
    QPointer<EditWidget> self(this);
    const bool handled = LayerWidget::event(event);
    if (self && undoLimit_ > 0 && isUndoAvailable() && std::max(before, text().size()) > undoLimit_)
      DropHistory();
    return handled;
  }

  // Selecting the text when the focus comes by the keyboard is the layer's to ask (SelectAll):
  // Qt's line edit would do it on its own for a focus that Tab gave.
  void focusInEvent(QFocusEvent* event) override {
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
      QFocusEvent other(event->type(), Qt::OtherFocusReason);
      LayerWidget::focusInEvent(&other);
      return;
    }
    LayerWidget::focusInEvent(event);
  }

  void keyPressEvent(QKeyEvent* event) override {
    const QString typed = TypedText(*event);
    if (typed.isEmpty()) {
      // Alt with a character key is meant for a menu, and types nothing.
      const bool altOnly =
          (event->modifiers() & Qt::AltModifier) && !(event->modifiers() & Qt::ControlModifier);
      if (altOnly && !event->text().isEmpty() && event->text().front().isPrint()) {
        event->ignore();
        return;
      }
      QLineEdit::keyPressEvent(event);
      return;
    }
    bool alive = true;
    const std::optional<QString> filtered = Filter(typed, alive);
    if (!alive) return;
    if (!filtered && !HasControlCharacter(typed)) {
      QLineEdit::keyPressEvent(event);
      return;
    }
    event->accept();
    Type(filtered ? *filtered : typed, event->isAutoRepeat());
  }

  // Characters composed by an input method are typed characters as well.
  void inputMethodEvent(QInputMethodEvent* event) override {
    if (event->commitString().isEmpty()) {
      QLineEdit::inputMethodEvent(event);
      return;
    }
    bool alive = true;
    const std::optional<QString> filtered = Filter(event->commitString(), alive);
    if (!alive) return;
    if (!filtered) {
      QLineEdit::inputMethodEvent(event);
      return;
    }
    QString commit = *filtered;
    commit.removeIf([](QChar c) { return c.unicode() < 32 || c.unicode() == 127; });
    QInputMethodEvent replacement(event->preeditString(), event->attributes());
    replacement.setCommitString(commit, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&replacement);
  }

 private:
  // Setting the text clears Qt's undo history; the same text is set again, where the cursor was.
  void DropHistory() {
    const int cursor = cursorPosition();
    ++settingText_;
    setText(text());
    setCursorPosition(cursor);
    --settingText_;
  }

  // Hands every character to the field's key filter as its 8-bit code. Nothing when the filter
  // let all of them pass unchanged, else what it left of them.
  std::optional<QString> Filter(const QString& typed, bool& alive) {
    QPointer<EditWidget> self(this);
    QString result;
    bool unchanged = true;
    for (const char32_t codePoint : typed.toUcs4()) {
      const char32_t back = components::events::KeyTyped(edit_, codePoint);
      if (!self) {
        alive = false;
        return std::nullopt;
      }
      if (back == codePoint) {
        result += QString::fromUcs4(&codePoint, 1);
      } else {
        unchanged = false;
        if (back != 0) result += QString::fromUcs4(&back, 1);
      }
    }
    if (unchanged) return std::nullopt;
    return result;
  }

  // Types what the key filter left: printable characters are inserted, a control character
  // does what the field does with it.
  void Type(const QString& text, bool autoRepeat) {
    QPointer<EditWidget> self(this);
    QString printable;
    auto insert = [&] {
      if (printable.isEmpty()) return;
      QKeyEvent insertion(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, printable, autoRepeat);
      QLineEdit::keyPressEvent(&insertion);
      printable.clear();
    };
    for (const QChar c : text) {
      if (!self) return;
      if (c.unicode() >= 32 && c.unicode() != 127) {
        printable += c;
        continue;
      }
      insert();
      if (std::unique_ptr<QKeyEvent> action = ControlAction(c.unicode(), autoRepeat);
          action && self)
        QLineEdit::keyPressEvent(action.get());
    }
    if (self) insert();
  }

  // A change that neither the user's editing nor the program's write made: a text set outright
  // through the accessibility interface. While the field takes input it is the user's edit, as a
  // paste is; a disabled field keeps its text.
  void TextChanged(const QString& text) {
    if (settingText_ != 0) {
      shownText_ = this->text();
      return;
    }
    if (userEdit_) {
      userEdit_ = false;
      if (text == editedText_) {
        shownText_ = this->text();
        return;
      }
    }
    if (!isEnabled()) {
      SetTextFromLayer(shownText_);
      return;
    }
    shownText_ = text;
    QPointer<EditWidget> self(this);
    components::events::TextEdited(edit_, ToStdString(text));
    if (self) shownText_ = this->text();
  }

  components::TEdit& edit_;
  qsizetype undoLimit_ = 0;
  int settingText_ = 0;
  // The text last shown: what a disabled field goes back to.
  QString shownText_;
  // The user's edit being reported, until the field's textChanged for it.
  bool userEdit_ = false;
  QString editedText_;
};

class QtEditPeer final : public WidgetPeer<components::EditPeer, EditWidget> {
 public:
  explicit QtEditPeer(EditWidget* widget) : WidgetPeer(widget) {}
  void SetText(const std::string& text) override { widget_->SetTextFromLayer(ToQString(text)); }
  void SetMaxLength(std::int32_t length) override {
    widget_->setMaxLength(length > 0 ? length : std::numeric_limits<int>::max());
  }
  void SelectAll() override { widget_->selectAll(); }
  void SetUndoLimit(std::size_t characters) override {
    widget_->SetUndoLimit(static_cast<qsizetype>(
        std::min<std::size_t>(characters, std::numeric_limits<qsizetype>::max())));
  }

 protected:
  QPalette::ColorRole TextRole() const override { return QPalette::Text; }
};

}  // namespace

std::unique_ptr<components::EditPeer> MakeEditPeer(components::TEdit& edit, QWidget* parent) {
  auto* widget = new EditWidget(edit, parent);
  widget->show();
  return std::make_unique<QtEditPeer>(widget);
}

}  // namespace qtbackend
