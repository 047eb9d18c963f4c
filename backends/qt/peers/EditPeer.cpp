#include "backends/qt/peers/EditPeer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "backends/kit/LayerCalls.h"
#include "backends/kit/LongTextView.h"
#include "backends/qt/peers/KeyTranslation.h"
#include "backends/qt/peers/LayerWidget.h"
#include "backends/qt/peers/WidgetPeer.h"
#include "backends/qt/startup/ProcessTuning.h"
#include "components/Events.h"

namespace qtbackend {
namespace {

std::u16string_view Utf16Of(const QString& text) {
  return std::u16string_view(QStringView(text).utf16(), static_cast<std::size_t>(text.size()));
}
QString FromUtf16(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Qt's line edit shapes and lays out its whole text on every change and repaint: a long text (a
// pasted megabyte) is shown through the kit's view of it (LongTextView), which keeps no copy of
// the layer's text and puts every change made in the view (typing, deleting, a paste, replacing
// the selection, Undo, a text set through the accessibility interface) into it at its place.
// Pastes that make the text long are put in through the view, without handing the pasted text
// to the line edit. Every report through the view is a busy stretch of the widget's (a handler may
// free the field inside it, and the widget is then left for Qt to delete).
class EditWidget final : public LayerWidget<QLineEdit>, private kit::FieldControl {
 public:
  EditWidget(components::TEdit& edit, QWidget* parent)
      : LayerWidget(components::events::Windowed(edit), parent),
        edit_(edit),
        // A lone surrogate becomes '?' in UTF-8, as Qt's own conversion has it.
        view_(edit, *this, life_, kit::LongTextView::kViewLength, U'?') {
    setMaxLength(std::numeric_limits<int>::max());
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
      if (layerCalls_.Active()) return;
      // The field announces the same change to textChanged right after.
      editedText_ = text;
      userEdit_ = true;
      const BusyScope busy(*this);
      if (view_.Edited(std::u16string(Utf16Of(text))) == Report::kGone) return;
      NewViewLater();
    });
    connect(this, &QLineEdit::textChanged, this, &EditWidget::TextChanged);
    // A selection of all the view (Select All, however it was asked for) is one of the whole
    // text.
    connect(this, &QLineEdit::selectionChanged, this, [this] {
      if (!layerCalls_.Active()) view_.SelectionChanged(ViewAllSelected());
    });
  }

  // The program's write: never reported back as the user's change, also when it comes while a
  // change by the user is being reported.
  void SetTextFromLayer() {
    view_.TextSet();
    GiveBackMemoryOnceShort();
  }

  // Select All: the whole text, however long.
  void SelectWhole() {
    {
      const auto call = layerCalls_.Enter();
      selectAll();
    }
    view_.SelectedAll();
  }

  // Past this many characters before or after a change by the user, the field keeps no undo
  // history (0: Qt's own, which keeps every edit, a pasted text character by character).
  void SetUndoLimit(std::size_t characters) { undoLimit_ = characters; }

  // What assistive technology reads and does, by places in the whole text (AccessibleField).
  const kit::LongTextView& View() const { return view_; }
  // An edit of assistive technology: a paste of text in place of the units from to to, answered
  // before an error box it may bring opens. A field that takes no input refuses it.
  void ReplaceFromOutside(std::size_t from, std::size_t to, const QString& text) {
    if (!isEnabled() || isReadOnly()) return;
    const components::events::AssistiveTechnologyCall call;
    const BusyScope busy(*this);
    view_.Replace(Utf16Of(text), from, to);
  }
  // The caret at a unit of the whole text, or a selection of units from it to another.
  void MoveCaretTo(std::size_t unit) {
    const std::size_t start = view_.ViewStart();
    if (unit >= start && unit - start <= static_cast<std::size_t>(text().size())) {
      {
        const auto call = layerCalls_.Enter();
        setCursorPosition(static_cast<int>(unit - start));
      }
      return;
    }
    view_.ShowAt(unit);
  }
  void SelectFromOutside(std::size_t from, std::size_t to) {
    if (from == 0 && to >= view_.Units()) {
      SelectWhole();
      return;
    }
    MoveCaretTo(from);
    const std::size_t start = view_.ViewStart();
    const auto end = std::min<std::size_t>(to, start + static_cast<std::size_t>(text().size()));
    if (from < start || end <= from) return;
    setSelection(static_cast<int>(from - start), static_cast<int>(end - from));
  }
  // Where a unit of the view lies on the screen; nothing for one outside the view.
  QRect CharacterRect(std::size_t unit) const {
    const std::size_t start = view_.ViewStart();
    const QString& shown = text();
    if (unit < start || unit - start >= static_cast<std::size_t>(shown.size())) return QRect();
    const int at = static_cast<int>(unit - start);
    const int cursor = cursorPosition();
    const QFontMetrics metrics(font());
    const QRect caret = cursorRect();
    const int x = caret.center().x() +
                  (at >= cursor ? metrics.horizontalAdvance(shown.mid(cursor, at - cursor))
                                : -metrics.horizontalAdvance(shown.mid(at, cursor - at)));
    const QRect rect(x, caret.top(), metrics.horizontalAdvance(shown.at(at)), caret.height());
    return QRect(mapToGlobal(rect.topLeft()), rect.size());
  }

 protected:
  bool event(QEvent* event) override {
    // A change made between two events of the field's (a paste from its context menu) counts
    // from the size the last one left, before this event can take it back.
    if (undoLimit_ > 0 && isUndoAvailable() &&
        std::max(sizeAfterEvent_, view_.Units()) > undoLimit_)
      DropHistory();
    const std::size_t before = view_.Units();
    const auto alive = life_.Watch();
    const bool handled = LayerWidget::event(event);
    if (!alive) return handled;
    GiveBackMemoryOnceShort();
    if (undoLimit_ > 0 && isUndoAvailable() && std::max(before, view_.Units()) > undoLimit_)
      DropHistory();
    FollowCursor();
    sizeAfterEvent_ = view_.Units();
    return handled;
  }

  void contextMenuEvent(QContextMenuEvent* event) override {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu's actions that reach beyond the view go to the whole text. They are known by the
    // shortcut that their text names.
    const auto shortcutOf = [](const QAction* action) { return action->text().section(u'\t', 1); };
    const auto named = [](QKeySequence::StandardKey key) {
      return QKeySequence(key).toString(QKeySequence::NativeText);
    };
    for (QAction* action : menu->actions()) {
      const QString shortcut = shortcutOf(action);
      if (shortcut.isEmpty()) continue;
      std::function<void()> whole;
      if (shortcut == named(QKeySequence::Paste)) {
        whole = [this] { Paste(QClipboard::Clipboard); };
      } else if (shortcut == named(QKeySequence::SelectAll)) {
        whole = [this] { SelectWhole(); };
      } else if (shortcut == named(QKeySequence::Copy)) {
        whole = [this] { CopyOrCut(false); };
      } else if (shortcut == named(QKeySequence::Cut)) {
        whole = [this] { CopyOrCut(true); };
      } else {
        continue;
      }
      action->disconnect(this);
      connect(action, &QAction::triggered, this, whole);
    }
    menu->popup(event->globalPos());
  }

  // The middle button pastes the X selection where it is let go.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection() &&
        !isReadOnly()) {
      const QString pasted = QApplication::clipboard()->text(QClipboard::Selection);
      if (!view_.StaysWhole(static_cast<std::size_t>(pasted.size()))) {
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        view_.SelectionChanged(false);
        Insert(pasted);
        event->accept();
        return;
      }
    }
    LayerWidget::mouseReleaseEvent(event);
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
      if (!WholeTextKey(*event)) QLineEdit::keyPressEvent(event);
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
  using Report = kit::LongTextView::Report;

  bool ViewAllSelected() const {
    return hasSelectedText() && selectionStart() == 0 && selectionLength() == text().size();
  }

  // What the view asks of the line edit.
  void ShowText(std::u16string_view text, std::size_t caret) override {
    {
      const auto call = layerCalls_.Enter();
      const QString view = FromUtf16(text);
      if (view != this->text()) setText(view);
      setCursorPosition(static_cast<int>(caret));
    }
  }
  void PlaceCaret(std::size_t caret) override {
    {
      const auto call = layerCalls_.Enter();
      setCursorPosition(static_cast<int>(caret));
    }
  }

  // Once a long text has gone, its memory goes back to the system: the heap keeps freed blocks of
  // that size otherwise (tens of megabytes after a pasted 10 MB). Done from the loop, once the
  // layer and an error box have let go of their copies.
  void GiveBackMemoryOnceShort() {
    if (view_.Long()) {
      heldLong_ = true;
      return;
    }
    if (!heldLong_) return;
    heldLong_ = false;
    editedText_.squeeze();
    QMetaObject::invokeMethod(
        this, [] { ProcessTuning::GiveBackFreedMemory(); }, Qt::QueuedConnection);
  }

  // A long text that reached the line edit whole (a text set through the accessibility
  // interface), or a short text of which the line edit shows a part, is shown anew once the line
  // edit is done with the change.
  void NewViewLater() {
    if (!view_.NeedsNewView()) return;
    QMetaObject::invokeMethod(
        this,
        [this, alive = life_.Watch()] {
          if (alive && view_.NeedsNewView())
            view_.ShowNewView(static_cast<std::size_t>(cursorPosition()));
        },
        Qt::QueuedConnection);
  }

  // Moves the view along when the cursor (without a selection) nears one of its ends.
  void FollowCursor() {
    if (!view_.Long() || layerCalls_.Active() || hasSelectedText()) return;
    view_.CaretMoved(static_cast<std::size_t>(cursorPosition()));
  }

  // Keys that reach beyond the view: Home, End, a paste (Shift+Insert), copying and cutting the
  // whole text. True when handled here.
  bool WholeTextKey(const QKeyEvent& event) {
    if (event.matches(QKeySequence::Paste)) {
      Paste(QClipboard::Clipboard);
      return true;
    }
    if (view_.WholeSelected() &&
        (event.matches(QKeySequence::Copy) || event.matches(QKeySequence::Cut))) {
      CopyOrCut(event.matches(QKeySequence::Cut));
      return true;
    }
    if (!view_.Long()) return false;
    if (event.matches(QKeySequence::MoveToStartOfLine) ||
        event.matches(QKeySequence::MoveToStartOfDocument)) {
      view_.ShowStart();
      return true;
    }
    if (event.matches(QKeySequence::MoveToEndOfLine) ||
        event.matches(QKeySequence::MoveToEndOfDocument)) {
      view_.ShowEnd();
      return true;
    }
    return false;
  }

  // A paste: the line edit's own while the text stays short, else put in through the view.
  void Paste(QClipboard::Mode mode) {
    if (isReadOnly()) return;
    const QString pasted = QApplication::clipboard()->text(mode);
    if (view_.StaysWhole(static_cast<std::size_t>(pasted.size()))) {
      paste();
      return;
    }
    Insert(pasted);
  }

  // Replaces the selection (or inserts at the cursor) with text, as the line edit does, within
  // the most characters the user may enter, and reports the change.
  void Insert(const QString& text) {
    std::size_t from = static_cast<std::size_t>(cursorPosition());
    std::size_t to = from;
    if (hasSelectedText()) {
      from = static_cast<std::size_t>(selectionStart());
      to = from + static_cast<std::size_t>(selectionLength());
    }
    const BusyScope busy(*this);
    view_.Insert(Utf16Of(text), from, to, static_cast<std::size_t>(maxLength()));
  }

  void CopyOrCut(bool cut) {
    if (!view_.WholeSelected()) {
      if (cut) {
        this->cut();
      } else {
        copy();
      }
      return;
    }
    QApplication::clipboard()->setText(FromUtf16(view_.WholeText()));
    if (!cut || isReadOnly()) return;
    Insert(QString());
  }

  // Setting the text clears Qt's undo history; the same text is set again, where the cursor was.
  void DropHistory() {
    const int cursor = cursorPosition();
    {
      const auto call = layerCalls_.Enter();
      setText(text());
      setCursorPosition(cursor);
    }
  }

  // Hands every character to the field's key filter as its 8-bit code. Nothing when the filter
  // let all of them pass unchanged, else what it left of them.
  std::optional<QString> Filter(const QString& typed, bool& alive) {
    const auto life = life_.Watch();
    QString result;
    bool unchanged = true;
    for (const char32_t codePoint : typed.toUcs4()) {
      char32_t back = codePoint;
      components::events::KeyTyped(edit_, back);
      if (!life) {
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
    const auto alive = life_.Watch();
    QString printable;
    auto insert = [&] {
      if (printable.isEmpty()) return;
      QKeyEvent insertion(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, printable, autoRepeat);
      QLineEdit::keyPressEvent(&insertion);
      printable.clear();
    };
    for (const QChar c : text) {
      if (!alive) return;
      if (c.unicode() >= 32 && c.unicode() != 127) {
        printable += c;
        continue;
      }
      insert();
      if (std::unique_ptr<QKeyEvent> action = ControlAction(c.unicode(), autoRepeat);
          action && alive)
        QLineEdit::keyPressEvent(action.get());
    }
    if (alive) insert();
  }

  // A change that neither the user's editing nor the program's write made: a text set outright
  // through the accessibility interface. While the field takes input it is the user's edit, as a
  // paste is; a disabled field keeps its text.
  void TextChanged(const QString& text) {
    if (layerCalls_.Active()) return;
    if (userEdit_) {
      userEdit_ = false;
      if (text == editedText_) return;
    }
    if (!isEnabled()) {
      view_.ShowAgain();
      return;
    }
    const components::events::AssistiveTechnologyCall call;
    const BusyScope busy(*this);
    if (view_.Edited(std::u16string(Utf16Of(text))) == Report::kGone) return;
    NewViewLater();
  }

  components::TEdit& edit_;
  kit::LongTextView view_;
  std::size_t undoLimit_ = 0;
  // The layer's writes being carried out: what they cause is not reported back.
  kit::LayerCalls layerCalls_;
  // The whole text's size when the field's last event was handled.
  std::size_t sizeAfterEvent_ = 0;
  // The user's edit being reported, until the field's textChanged for it.
  bool userEdit_ = false;
  QString editedText_;
  // The text has been long since memory was last given back.
  bool heldLong_ = false;
};

// What assistive technology reads of the field (the AT-SPI bridge asks for it): its whole text,
// by places in the whole text, however much of it the line edit lays out; a text it sets or
// edits is put in as a paste of it, wherever it lies. Reading a long text costs time in
// proportion to what is read.
class AccessibleField final : public QAccessibleWidget,
                              public QAccessibleTextInterface,
                              public QAccessibleEditableTextInterface {
 public:
  explicit AccessibleField(EditWidget* field)
      : QAccessibleWidget(field, QAccessible::EditableText), field_(field) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
      return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !field_->isReadOnly();
    state.selectableText = true;
    return state;
  }
  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return FromUtf16(field_->View().WholeText());
    return QAccessibleWidget::text(kind);
  }
  void setText(QAccessible::Text kind, const QString& text) override {
    if (kind != QAccessible::Value) {
      QAccessibleWidget::setText(kind, text);
      return;
    }
    field_->ReplaceFromOutside(0, field_->View().Units(), text);
  }

  // The text interface, in units of the whole text.
  QString text(int startOffset, int endOffset) const override {
    const std::size_t from = Unit(startOffset);
    return FromUtf16(field_->View().Read(from, std::max(Unit(endOffset), from) - from));
  }
  int characterCount() const override { return Offset(field_->View().Units()); }
  int cursorPosition() const override {
    return Offset(field_->View().ViewStart() + static_cast<std::size_t>(field_->cursorPosition()));
  }
  void setCursorPosition(int position) override { field_->MoveCaretTo(Unit(position)); }
  int selectionCount() const override {
    return field_->View().WholeSelected() || field_->hasSelectedText() ? 1 : 0;
  }
  void selection(int index, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    if (index != 0 || selectionCount() == 0) return;
    if (field_->View().WholeSelected()) {
      *endOffset = characterCount();
      return;
    }
    const std::size_t start = field_->View().ViewStart();
    *startOffset = Offset(start + static_cast<std::size_t>(field_->selectionStart()));
    *endOffset = *startOffset + field_->selectionLength();
  }
  void addSelection(int startOffset, int endOffset) override {
    setSelection(0, startOffset, endOffset);
  }
  void removeSelection(int index) override {
    if (index == 0) field_->deselect();
  }
  void setSelection(int, int startOffset, int endOffset) override {
    field_->SelectFromOutside(Unit(startOffset), Unit(endOffset));
  }
  QRect characterRect(int offset) const override { return field_->CharacterRect(Unit(offset)); }
  int offsetAtPoint(const QPoint& point) const override {
    const int at = field_->cursorPositionAt(field_->mapFromGlobal(point));
    return Offset(field_->View().ViewStart() + static_cast<std::size_t>(at));
  }
  void scrollToSubstring(int startIndex, int) override { field_->MoveCaretTo(Unit(startIndex)); }
  QString attributes(int, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
  }

  // The editable text interface.
  void deleteText(int startOffset, int endOffset) override {
    field_->ReplaceFromOutside(Unit(startOffset), Unit(endOffset), QString());
  }
  void insertText(int offset, const QString& text) override {
    field_->ReplaceFromOutside(Unit(offset), Unit(offset), text);
  }
  void replaceText(int startOffset, int endOffset, const QString& text) override {
    field_->ReplaceFromOutside(Unit(startOffset), Unit(endOffset), text);
  }

 private:
  static std::size_t Unit(int offset) { return static_cast<std::size_t>(std::max(offset, 0)); }
  static int Offset(std::size_t unit) {
    return static_cast<int>(std::min<std::size_t>(unit, std::numeric_limits<int>::max()));
  }

  EditWidget* field_;
};

QAccessibleInterface* AccessibleFieldFor(const QString&, QObject* object) {
  auto* field = dynamic_cast<EditWidget*>(object);
  return field != nullptr ? new AccessibleField(field) : nullptr;
}

class QtEditPeer final : public WidgetPeer<components::EditPeer, EditWidget> {
 public:
  explicit QtEditPeer(EditWidget* widget) : WidgetPeer(widget) {}
  void SetText(const std::string&) override { widget_->SetTextFromLayer(); }
  void SetMaxLength(std::int32_t length) override {
    widget_->setMaxLength(length > 0 ? length : std::numeric_limits<int>::max());
  }
  void SelectAll() override { widget_->SelectWhole(); }
  void SetUndoLimit(std::size_t characters) override { widget_->SetUndoLimit(characters); }

 protected:
  QPalette::ColorRole TextRole() const override { return QPalette::Text; }
};

}  // namespace

std::unique_ptr<components::EditPeer> MakeEditPeer(components::TEdit& edit, QWidget* parent) {
  static const bool installed = (QAccessible::installFactory(AccessibleFieldFor), true);
  (void)installed;
  auto* widget = new EditWidget(edit, parent);
  widget->show();
  return std::make_unique<QtEditPeer>(widget);
}

}  // namespace qtbackend
