#include "backends/qt/peers/EditPeer.h"

#include <QAction>
#include <QAnyStringView>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <utility>

#include "backends/kit/LayerCalls.h"
#include "backends/qt/Conversions.h"
#include "backends/qt/peers/KeyTranslation.h"
#include "backends/qt/peers/LayerWidget.h"
#include "backends/qt/peers/WidgetPeer.h"
#include "backends/qt/startup/ProcessTuning.h"
#include "components/Events.h"

namespace qtbackend {
namespace {

// The field holds the whole text; Qt's line edit lays out only a view of it. A text of up to
// kViewLength characters is the view itself, and the line edit behaves as it always does. A
// longer one (a pasted megabyte) would be shaped and laid out whole on every change and repaint,
// for seconds: the line edit then shows kViewLength characters of it around the cursor, and the
// view moves along as the cursor nears its ends (Home and End go to the ends of the whole text).
// Every change made in the view (typing, deleting, a paste, replacing the selection, Undo, a text
// set through the accessibility interface) is applied to the whole text at the same place, and
// the layer sees the whole text. Pastes that make the text long are done here, without handing
// the pasted text to the line edit. A selection of all the view (Select All) is one of the whole
// text: typing over it, deleting, pasting, copying or cutting it acts on all of it. Any other
// selection lies within the view.
class EditWidget final : public LayerWidget<QLineEdit> {
 public:
  static constexpr qsizetype kViewLength = 4096;
  // The view moves once the cursor comes this close to one of its ends.
  static constexpr qsizetype kViewMargin = 512;

  EditWidget(components::TEdit& edit, QWidget* parent)
      : LayerWidget(components::events::Windowed(edit), parent), edit_(edit) {
    setMaxLength(std::numeric_limits<int>::max());
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
      if (layerCalls_.Active()) return;
      // The field announces the same change to textChanged right after.
      editedText_ = text;
      userEdit_ = true;
      bool alive = true;
      if (ReportViewChange(text, alive)) {
        if (alive) ShrinkViewLater();
        return;
      }
      ApplyViewChange(text);
      if (ReportWhole()) ShrinkViewLater();
    });
    connect(this, &QLineEdit::textChanged, this, &EditWidget::TextChanged);
    // A selection of all the view (Select All, however it was asked for) is one of the whole
    // text.
    connect(this, &QLineEdit::selectionChanged, this, [this] {
      if (!layerCalls_.Active()) wholeSelected_ = Long() && ViewAllSelected();
    });
  }

  // The program's write: never reported back as the user's change, also when it comes while a
  // change by the user is being reported.
  void SetTextFromLayer(const QString& text) {
    if (wholeHeld_ && text == whole_ && viewLength_ == this->text().size()) return;
    whole_ = text;
    wholeHeld_ = true;
    ++wholeVersion_;
    wholeIsLayers_ = true;
    wholeSelected_ = false;
    // The line edit puts the cursor at the end of a new text.
    ShowView(WholeSize());
    GiveBackMemoryOnceShort();
    HandWholeToLayerLater();
  }

  // Select All: the whole text, however long.
  void SelectWhole() {
    {
      const auto call = layerCalls_.Enter();
      selectAll();
    }
    wholeSelected_ = Long();
  }

  // The whole text, as the layer has it.
  const QString& WholeText() { return Whole(); }

  // Past this many characters before or after a change by the user, the field keeps no undo
  // history (0: Qt's own, which keeps every edit, a pasted text character by character).
  void SetUndoLimit(qsizetype characters) { undoLimit_ = characters; }

 protected:
  bool event(QEvent* event) override {
    // A change made between two events of the field's (a paste from its context menu) counts
    // from the size the last one left, before this event can take it back.
    if (undoLimit_ > 0 && isUndoAvailable() && std::max(sizeAfterEvent_, WholeSize()) > undoLimit_)
      DropHistory();
    const qsizetype before = WholeSize();
    const auto alive = life_.Watch();
    const bool handled = LayerWidget::event(event);
    if (!alive) return handled;
    GiveBackMemoryOnceShort();
    if (undoLimit_ > 0 && isUndoAvailable() && std::max(before, WholeSize()) > undoLimit_)
      DropHistory();
    FollowCursor();
    HandWholeToLayerLater();
    sizeAfterEvent_ = WholeSize();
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
      if (Long() || WholeSize() + pasted.size() > kViewLength) {
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        wholeSelected_ = false;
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
  bool Long() const { return WholeSize() > kViewLength; }
  bool ViewAllSelected() const {
    return hasSelectedText() && selectionStart() == 0 && selectionLength() == text().size();
  }

  // Shows the part of the whole text around a cursor position (all of it when it is short), the
  // cursor there.
  void ShowView(qsizetype cursor) {
    // With the text the layer's alone, the view it shows already is the one for that cursor
    // when it starts where that view would (Home and End at the ends, for example).
    if (!wholeHeld_ && std::clamp<qsizetype>(cursor - kViewLength / 2, 0,
                                             wholeSize_ - kViewLength) == viewAround_) {
      const auto call = layerCalls_.Enter();
      setCursorPosition(
          static_cast<int>(std::clamp<qsizetype>(cursor - viewStart_, 0, viewLength_)));
      return;
    }
    const QString& whole = Whole();
    qsizetype start = 0;
    qsizetype length = WholeSize();
    if (Long()) {
      start = std::clamp<qsizetype>(cursor - kViewLength / 2, 0, WholeSize() - kViewLength);
      length = kViewLength;
      viewAround_ = start;
      // Never half of a surrogate pair at either end.
      if (start > 0 && whole[start].isLowSurrogate()) {
        ++start;
        --length;
      }
      if (whole[start + length - 1].isHighSurrogate()) --length;
    }
    viewStart_ = start;
    viewLength_ = length;
    const auto call = layerCalls_.Enter();
    const QString view = whole.mid(start, length);
    if (view != text()) setText(view);
    setCursorPosition(static_cast<int>(std::clamp<qsizetype>(cursor - start, 0, length)));
  }

  // A change of the line edit's text: the same change in the whole text. The view before it was
  // whole_[viewStart_, viewStart_ + viewLength_); what differs between the two views, between
  // their common beginning and end, is what changed. With the whole text selected, the change
  // replaced all of it.
  void ApplyViewChange(const QString& view) {
    if (wholeSelected_) {
      whole_ = view;
      wholeHeld_ = true;
      WholeEdited();
      wholeSelected_ = false;
      viewStart_ = 0;
      viewLength_ = view.size();
      return;
    }
    const QStringView before = QStringView(Whole()).mid(viewStart_, viewLength_);
    const qsizetype shorter = std::min(before.size(), view.size());
    qsizetype head = 0;
    while (head < shorter && before[head] == view[head]) ++head;
    qsizetype tail = 0;
    while (tail < shorter - head &&
           before[before.size() - 1 - tail] == view[view.size() - 1 - tail])
      ++tail;
    whole_.replace(viewStart_ + head, before.size() - head - tail, view.constData() + head,
                   view.size() - head - tail);
    WholeEdited();
    viewLength_ = view.size();
  }

  // Once a long text has gone, its memory goes back to the system: the heap keeps freed blocks of
  // that size otherwise (tens of megabytes after a pasted 10 MB). Done from the loop, once the
  // layer and an error box have let go of their copies.
  void GiveBackMemoryOnceShort() {
    if (Long()) {
      heldLong_ = true;
      return;
    }
    if (!heldLong_) return;
    heldLong_ = false;
    whole_.squeeze();
    shownText_.squeeze();
    editedText_.squeeze();
    QMetaObject::invokeMethod(
        this, [] { ProcessTuning::GiveBackFreedMemory(); }, Qt::QueuedConnection);
  }

  // A long text that reached the line edit whole (its own paste, a text set through the
  // accessibility interface) becomes a view once the line edit is done with the change.
  void ShrinkViewLater() {
    if (viewLength_ <= kViewLength) return;
    QMetaObject::invokeMethod(
        this,
        [this, alive = life_.Watch()] {
          if (alive && viewLength_ > kViewLength) ShowView(viewStart_ + cursorPosition());
        },
        Qt::QueuedConnection);
  }

  // Moves the view along when the cursor (without a selection) nears one of its ends.
  void FollowCursor() {
    if (!Long() || layerCalls_.Active() || hasSelectedText()) return;
    const qsizetype cursor = cursorPosition();
    const bool nearStart = cursor < kViewMargin && viewStart_ > 0;
    const bool nearEnd =
        cursor > viewLength_ - kViewMargin && viewStart_ + viewLength_ < WholeSize();
    if (nearStart || nearEnd || viewLength_ > kViewLength) ShowView(viewStart_ + cursor);
  }

  // Keys that reach beyond the view: Home, End, a paste (Shift+Insert), copying and cutting the
  // whole text. True when handled here.
  bool WholeTextKey(const QKeyEvent& event) {
    if (event.matches(QKeySequence::Paste)) {
      Paste(QClipboard::Clipboard);
      return true;
    }
    if (wholeSelected_ && (event.matches(QKeySequence::Copy) || event.matches(QKeySequence::Cut))) {
      CopyOrCut(event.matches(QKeySequence::Cut));
      return true;
    }
    if (!Long()) return false;
    if (event.matches(QKeySequence::MoveToStartOfLine) ||
        event.matches(QKeySequence::MoveToStartOfDocument)) {
      wholeSelected_ = false;
      ShowView(0);
      return true;
    }
    if (event.matches(QKeySequence::MoveToEndOfLine) ||
        event.matches(QKeySequence::MoveToEndOfDocument)) {
      wholeSelected_ = false;
      ShowView(WholeSize());
      return true;
    }
    return false;
  }

  // A paste: the line edit's own while the text stays short, else done here on the whole text.
  void Paste(QClipboard::Mode mode) {
    if (isReadOnly()) return;
    const QString pasted = QApplication::clipboard()->text(mode);
    if (!Long() && WholeSize() + pasted.size() <= kViewLength) {
      paste();
      return;
    }
    Insert(pasted);
  }

  // Replaces the selection (or inserts at the cursor) with text in the whole text, as the line
  // edit does, within the most characters the user may enter, and reports the change.
  void Insert(QString text) {
    qsizetype from = viewStart_ + cursorPosition();
    qsizetype to = from;
    if (wholeSelected_) {
      from = 0;
      to = WholeSize();
    } else if (hasSelectedText()) {
      from = viewStart_ + selectionStart();
      to = from + selectionLength();
    }
    const qsizetype room = maxLength() - (WholeSize() - (to - from));
    if (text.size() > room) text.truncate(std::max<qsizetype>(room, 0));
    if (text.isEmpty() && from == to) return;
    const qsizetype end = from + text.size();
    if (from == 0 && to == WholeSize()) {
      // All of it replaced (a paste over Select All): the pasted text itself, not a copy.
      whole_ = std::move(text);
      wholeHeld_ = true;
    } else {
      Whole().replace(from, to - from, text);
    }
    WholeEdited();
    wholeSelected_ = false;
    ShowView(end);
    if (ReportWhole()) HandWholeToLayerLater();
  }

  void CopyOrCut(bool cut) {
    if (!wholeSelected_) {
      if (cut) {
        this->cut();
      } else {
        copy();
      }
      return;
    }
    QApplication::clipboard()->setText(Whole());
    if (!cut || isReadOnly()) return;
    Insert(QString());
  }

  // Setting the text clears Qt's undo history; the same text is set again, where the cursor was.
  void DropHistory() {
    const int cursor = cursorPosition();
    const auto call = layerCalls_.Enter();
    setText(text());
    setCursorPosition(cursor);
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
    if (layerCalls_.Active()) {
      ShownIsWhole();
      return;
    }
    if (userEdit_) {
      userEdit_ = false;
      if (text == editedText_) {
        ShownIsWhole();
        return;
      }
    }
    if (!isEnabled()) {
      const QString shown =
          shownIsLayers_ ? ToQString(components::events::EditText(edit_)) : shownText_;
      whole_.clear();
      wholeHeld_ = true;
      SetTextFromLayer(shown);
      return;
    }
    ApplyViewChange(text);
    ShownIsWhole();
    const components::events::AssistiveTechnologyCall call;
    if (!ReportWhole()) return;
    ShownIsWhole();
    ShrinkViewLater();
    HandWholeToLayerLater();
  }

  // Reports the whole text to the layer as the user's change. Afterwards the field knows whether
  // the layer took this very text (it refuses it while the field cannot take input), unless the
  // text changed again meanwhile. False when the field went with it.
  bool ReportWhole() {
    bool lossless = true;
    std::string text = ToStdString(whole_, &lossless);
    const char* const sent = text.data();
    const std::size_t size = text.size();
    const unsigned version = wholeVersion_;
    const auto life = life_.Watch();
    const BusyScope busy(*this);
    ++reporting_;
    components::events::TextEdited(edit_, std::move(text));
    if (!life) return false;
    --reporting_;
    // The layer keeps the string it was given; nothing else wrote its text meanwhile.
    const std::string& held = components::events::EditText(edit_);
    if (wholeVersion_ == version)
      wholeIsLayers_ = lossless && held.data() == sent && held.size() == size;
    return true;
  }

  // The length in UTF-8 of a text without lone surrogates.
  static qsizetype Utf8Size(QStringView text) {
    qsizetype size = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
      const char16_t unit = text[i].unicode();
      if (unit < 0x80) {
        size += 1;
      } else if (unit < 0x800) {
        size += 2;
      } else if (text[i].isHighSurrogate()) {
        size += 4;
        ++i;
      } else {
        size += 3;
      }
    }
    return size;
  }

  // A change of the view while the layer alone holds the text: reported as the layer's text with
  // the view's part replaced, without the field's copy of the whole. False when it cannot be
  // (the field holds its copy, the whole text was selected, the view's text has a lone
  // surrogate): nothing was done. alive turns false when the field went with the report.
  bool ReportViewChange(const QString& view, bool& alive) {
    if (wholeHeld_ || wholeSelected_) return false;
    bool lossless = true;
    const std::string part = ToStdString(view, &lossless);
    if (!lossless) return false;
    const std::string& layer = components::events::EditText(edit_);
    const auto from = static_cast<std::size_t>(viewStartByte_);
    const auto replaced = static_cast<std::size_t>(viewBytes_);
    std::string text;
    text.reserve(layer.size() - replaced + part.size());
    text.append(layer, 0, from).append(part).append(layer, from + replaced, std::string::npos);
    const qsizetype oldViewLength = viewLength_;
    wholeSize_ += view.size() - viewLength_;
    viewLength_ = view.size();
    viewBytes_ = static_cast<qsizetype>(part.size());
    ++wholeVersion_;
    const unsigned version = wholeVersion_;
    const char* const sent = text.data();
    const std::size_t size = text.size();
    const auto life = life_.Watch();
    const BusyScope busy(*this);
    ++reporting_;
    components::events::TextEdited(edit_, std::move(text));
    alive = static_cast<bool>(life);
    if (!alive) return true;
    --reporting_;
    const std::string& held = components::events::EditText(edit_);
    if (wholeVersion_ == version && (held.data() != sent || held.size() != size)) {
      // The layer did not take it (the field cannot take input): the field holds the changed
      // text itself.
      whole_ = ToQString(held);
      whole_.replace(viewStart_, oldViewLength, view);
      wholeHeld_ = true;
      wholeIsLayers_ = false;
    }
    return true;
  }

  // The field changed its whole text: the layer does not have it yet.
  void WholeEdited() {
    ++wholeVersion_;
    wholeIsLayers_ = false;
  }

  // The text last shown is the whole text.
  void ShownIsWhole() {
    shownIsLayers_ = !wholeHeld_;
    shownText_ = wholeHeld_ ? whole_ : QString();
  }

  // The whole text: the field's own copy, made again from the layer's when the layer alone held
  // it.
  QString& Whole() {
    if (!wholeHeld_) {
      whole_ = ToQString(components::events::EditText(edit_));
      wholeHeld_ = true;
      wholeIsLayers_ = true;
    }
    return whole_;
  }
  qsizetype WholeSize() const { return wholeHeld_ ? whole_.size() : wholeSize_; }

  // While the field is quiet, a long text is held by the layer alone, once the layer holds this
  // very text: a second copy of a pasted megabyte (twice its size in UTF-16) would stay for as
  // long as the text does. The field makes its copy again when a change or a move of the view
  // needs the whole text.
  void HandWholeToLayerLater() {
    if (!wholeHeld_ || !Long() || handOverQueued_) return;
    handOverQueued_ = true;
    QMetaObject::invokeMethod(
        this, [this] { HandWholeToLayer(); }, Qt::QueuedConnection);
  }
  void HandWholeToLayer() {
    handOverQueued_ = false;
    // Not while a report is under way (an error box it opened runs the loop): the field does not
    // know yet whether the layer took the text.
    if (!wholeHeld_ || !Long() || layerCalls_.Active() || reporting_ != 0) return;
    // The text to go back to when the field is disabled must be the same, or it would keep the
    // copy.
    if (!shownIsLayers_ && !shownText_.isSharedWith(whole_) && shownText_ != whole_) return;
    // A text the layer refused, or holds otherwise (a lone surrogate becomes '?'), stays here.
    if (!wholeIsLayers_ &&
        !QAnyStringView::equal(whole_, QUtf8StringView(components::events::EditText(edit_))))
      return;
    wholeSize_ = whole_.size();
    viewStartByte_ = Utf8Size(QStringView(whole_).left(viewStart_));
    viewBytes_ = Utf8Size(QStringView(whole_).mid(viewStart_, viewLength_));
    whole_ = QString();
    wholeHeld_ = false;
    shownText_ = QString();
    shownIsLayers_ = true;
  }

  components::TEdit& edit_;
  qsizetype undoLimit_ = 0;
  // The layer's writes being carried out: what they cause is not reported back.
  kit::LayerCalls layerCalls_;
  // The text last shown: what a disabled field goes back to; the layer's text when it is the
  // layer's alone.
  QString shownText_;
  bool shownIsLayers_ = false;
  // The whole text's size when the field's last event was handled.
  qsizetype sizeAfterEvent_ = 0;
  // The user's edit being reported, until the field's textChanged for it.
  bool userEdit_ = false;
  QString editedText_;
  // The whole text, and where the line edit's text (the view) lies in it. While the layer alone
  // holds a long text (whole_ is not held), the field knows only its length.
  QString whole_;
  bool wholeHeld_ = true;
  qsizetype wholeSize_ = 0;
  // whole_ is the layer's text as it is (known without comparing them), and how many times
  // whole_ has been changed.
  bool wholeIsLayers_ = true;
  unsigned wholeVersion_ = 0;
  bool handOverQueued_ = false;
  int reporting_ = 0;
  qsizetype viewStart_ = 0;
  // Where the view of a long text would start before it is moved off half a surrogate pair.
  qsizetype viewAround_ = 0;
  // Where the view lies in the layer's UTF-8 while the layer alone holds the text.
  qsizetype viewStartByte_ = 0;
  qsizetype viewBytes_ = 0;
  qsizetype viewLength_ = 0;
  // Select All selected the whole text, of which the view shows a part.
  bool wholeSelected_ = false;
  // The text has been long since memory was last given back.
  bool heldLong_ = false;
};

class QtEditPeer final : public WidgetPeer<components::EditPeer, EditWidget> {
 public:
  explicit QtEditPeer(EditWidget* widget) : WidgetPeer(widget) {}
  void SetText(const std::string& text) override { widget_->SetTextFromLayer(ToQString(text)); }
  void SetMaxLength(std::int32_t length) override {
    widget_->setMaxLength(length > 0 ? length : std::numeric_limits<int>::max());
  }
  void SelectAll() override { widget_->SelectWhole(); }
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
