#include "backends/qt/ControlPeers.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

#include "vcl/Events.h"

namespace qtbackend {

void ScrollIntoView(QWidget& widget) {
  for (QWidget* parent = widget.parentWidget(); parent != nullptr;
       parent = parent->parentWidget()) {
    auto* area = qobject_cast<QScrollArea*>(parent);
    if (area == nullptr || area->widget() == nullptr || !area->widget()->isAncestorOf(&widget))
      continue;
    // The whole control just into view, as far as it fits (Qt's own ensureWidgetVisible would
    // bring only an edit field's cursor into view).
    const QRect rect(widget.mapTo(area->widget(), QPoint(0, 0)), widget.size());
    auto bring = [](QScrollBar* bar, int from, int length, int visible) {
      // The far edge into view, then the near one, which wins when the control is larger.
      if (from + length > bar->value() + visible) bar->setValue(from + length - visible);
      if (from < bar->value()) bar->setValue(from);
    };
    bring(area->horizontalScrollBar(), rect.left(), rect.width(), area->viewport()->width());
    bring(area->verticalScrollBar(), rect.top(), rect.height(), area->viewport()->height());
    return;
  }
}

namespace {
constexpr char kPeerOwned[] = "orbitPeerOwned";
}

void MarkPeerOwned(QWidget* widget) {
  widget->setProperty(kPeerOwned, true);
}

void ReleasePeerOwnedChildren(QWidget* container) {
  for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (child->property(kPeerOwned).toBool()) child->setParent(nullptr);
}

bool HandleTabKey(QEvent* event, vcl::TWinControl& within) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  const bool backtab = key->key() == Qt::Key_Backtab ||
                       (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
  if (!backtab && key->key() != Qt::Key_Tab) return false;
  vcl::events::TabPressed(within, !backtab);
  event->accept();
  return true;
}

bool HandleTabKey(QEvent* event, vcl::TForm* form) {
  return form != nullptr && HandleTabKey(event, vcl::events::Windowed(*form));
}

namespace {

// A widget of a windowed control: Tab goes to the layer's tab order, and a focus that the user
// gave it (by clicking it, or Qt by activating the window) is reported.
template <class Base>
class LayerWidget : public Base {
 public:
  template <class... Args>
  explicit LayerWidget(vcl::TWinControl& control, Args&&... args)
      : Base(std::forward<Args>(args)...), control_(control) {}

 protected:
  bool event(QEvent* event) override {
    if (HandleTabKey(event, control_)) return true;
    return Base::event(event);
  }
  void focusInEvent(QFocusEvent* event) override {
    Base::focusInEvent(event);
    // The layer's own focus moves are not reported back; it drops a repeated report itself.
    if (LayerFocusScope::Active()) return;
    vcl::events::FocusEntered(control_);
  }

  vcl::TWinControl& control_;
};

// ---------------------------------------------------------------------------------------------
// Panel: the face colour, a raised or lowered bevel, the caption centred.

class PanelWidget final : public QWidget {
 public:
  explicit PanelWidget(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

  void SetBevel(vcl::TBevelCut outer, int width) {
    bevel_ = outer;
    bevelWidth_ = width;
    update();
  }
  void SetColors(const QColor& face, const QColor& highlight, const QColor& shadow) {
    face_ = face;
    highlight_ = highlight;
    shadow_ = shadow;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, face_);
    setPalette(palette);
    update();
  }

  void SetCaption(const QString& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    setAccessibleName(caption_.trimmed());
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), face_);
    if (bevel_ != vcl::TBevelCut::bvNone) {
      const QColor& topLeft = bevel_ == vcl::TBevelCut::bvRaised ? highlight_ : shadow_;
      const QColor& bottomRight = bevel_ == vcl::TBevelCut::bvRaised ? shadow_ : highlight_;
      QRect edge = rect();
      for (int i = 0; i < bevelWidth_ && edge.width() > 0 && edge.height() > 0; ++i) {
        // Top and left edges up to the last-but-one pixel, bottom and right edges in full.
        painter.fillRect(QRect(edge.left(), edge.top(), edge.width() - 1, 1), topLeft);
        painter.fillRect(QRect(edge.left(), edge.top(), 1, edge.height() - 1), topLeft);
        painter.fillRect(QRect(edge.right(), edge.top(), 1, edge.height()), bottomRight);
        painter.fillRect(QRect(edge.left(), edge.bottom(), edge.width(), 1), bottomRight);
        edge.adjust(1, 1, -1, -1);
      }
    }
    if (!caption_.isEmpty()) {
      painter.setPen(palette().color(QPalette::WindowText));
      painter.setFont(font());
      painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, caption_);
    }
  }

 private:
  vcl::TBevelCut bevel_ = vcl::TBevelCut::bvNone;
  int bevelWidth_ = 0;
  QColor face_, highlight_, shadow_;
  QString caption_;
};

class PanelPeer final : public WidgetPeer<vcl::PanelPeer> {
 public:
  explicit PanelPeer(PanelWidget* widget) : WidgetPeer(widget), panel_(widget) {}
  void SetText(const std::string& text) override {
    if (panel_) panel_->SetCaption(ToQString(text));
  }
  void SetBevel(vcl::TBevelCut outer, std::int32_t width) override {
    if (panel_) panel_->SetBevel(outer, width);
  }
  void SetColors(vcl::Rgb face, vcl::Rgb highlight, vcl::Rgb shadow) override {
    if (panel_) panel_->SetColors(ToQColor(face), ToQColor(highlight), ToQColor(shadow));
  }

 private:
  QPointer<PanelWidget> panel_;
};

// ---------------------------------------------------------------------------------------------
// Label: plain text from the top left corner, on its parent's background.

class LabelPeer final : public WidgetPeer<vcl::TextPeer> {
 public:
  explicit LabelPeer(QLabel* label) : WidgetPeer(label), label_(label) {}
  void SetText(const std::string& text) override {
    if (label_) label_->setText(ToQString(text));
  }

 private:
  QPointer<QLabel> label_;
};

// ---------------------------------------------------------------------------------------------
// Edit field.

// The characters a key types, as the field's key filter sees them; empty for a key that types
// none (Delete, the arrows, Home, End, Insert, function keys, Alt with a key).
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

// The field's own action on a typed control character, as a key event: Backspace erases, Enter
// and Escape are offered to the field, Ctrl+A, C, V, X and Z select all, copy, paste, cut and
// undo. Other control characters do nothing.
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

class EditWidget final : public LayerWidget<QLineEdit> {
 public:
  EditWidget(vcl::TEdit& edit, QWidget* parent)
      : LayerWidget(vcl::events::Windowed(edit), parent), edit_(edit) {
    setMaxLength(std::numeric_limits<int>::max());
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
      if (settingText_ != 0) return;
      // The field announces the same change to textChanged right after.
      editedText_ = text;
      userEdit_ = true;
      vcl::events::TextEdited(edit_, ToStdString(text));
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

 protected:
  // Qt's line edit keeps every edit for Undo, a pasted text character by character: a field into
  // which large texts are pasted and cleared again would grow without bound, and Undo would bring
  // them back. Past kUndoLimit characters before or after a change by the user, the field keeps
  // no undo history.
  static constexpr qsizetype kUndoLimit = 256;

  bool event(QEvent* event) override {
    const qsizetype before = text().size();
    QPointer<EditWidget> self(this);
    const bool handled = LayerWidget::event(event);
    if (self && isUndoAvailable() && std::max(before, text().size()) > kUndoLimit) DropHistory();
    return handled;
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
      const char32_t back = vcl::events::KeyTyped(edit_, codePoint);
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
    vcl::events::TextEdited(edit_, ToStdString(text));
    if (self) shownText_ = this->text();
  }

  vcl::TEdit& edit_;
  int settingText_ = 0;
  // The text last shown: what a disabled field goes back to.
  QString shownText_;
  // The user's edit being reported, until the field's textChanged for it.
  bool userEdit_ = false;
  QString editedText_;
};

class EditPeer final : public WidgetPeer<vcl::EditPeer> {
 public:
  explicit EditPeer(EditWidget* widget) : WidgetPeer(widget), edit_(widget) {}
  void SetText(const std::string& text) override {
    if (edit_) edit_->SetTextFromLayer(ToQString(text));
  }
  void SetMaxLength(std::int32_t length) override {
    if (edit_) edit_->setMaxLength(length > 0 ? length : std::numeric_limits<int>::max());
  }

 protected:
  QPalette::ColorRole TextRole() const override { return QPalette::Text; }

 private:
  QPointer<EditWidget> edit_;
};

// ---------------------------------------------------------------------------------------------
// Push button: a click by the mouse, by Space, or by Enter while it has the focus.

class ButtonWidget final : public LayerWidget<QPushButton> {
 public:
  ButtonWidget(vcl::TButton& button, QWidget* parent)
      : LayerWidget(vcl::events::Windowed(button), parent) {
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QAbstractButton::clicked, this, [&button] { vcl::events::Clicked(button); });
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        modifiers == Qt::NoModifier) {
      event->accept();
      click();
      return;
    }
    QPushButton::keyPressEvent(event);
  }
};

class ButtonPeer final : public WidgetPeer<vcl::TextPeer> {
 public:
  explicit ButtonPeer(ButtonWidget* widget) : WidgetPeer(widget), button_(widget) {}
  void SetText(const std::string& text) override {
    if (button_) button_->setText(ToQString(text));
  }

 protected:
  QPalette::ColorRole TextRole() const override { return QPalette::ButtonText; }

 private:
  QPointer<ButtonWidget> button_;
};

// ---------------------------------------------------------------------------------------------
// Track bar. Every scroll action of the slider (a key, a click beside the thumb and its repeats,
// a drag step, the wheel) and the release of a drag is one notification; it is reported once the
// event that caused it is done, when the position is the new one. An action that leaves the value
// as it was (an arrow key at the end of the range, a drag released where it started) is reported
// all the same.

class SliderWidget final : public LayerWidget<QSlider> {
 public:
  SliderWidget(vcl::TTrackBar& bar, QWidget* parent)
      : LayerWidget(vcl::events::Windowed(bar), Qt::Horizontal, parent), bar_(bar) {
    setTracking(true);
    connect(this, &QAbstractSlider::actionTriggered, this, [this](int) {
      // The action sets the value right after this signal.
      actionPending_ = true;
      actionPosition_ = sliderPosition();
      Notified();
    });
    connect(this, &QAbstractSlider::sliderReleased, this, [this] { Notified(); });
    connect(this, &QAbstractSlider::valueChanged, this, &SliderWidget::ValueChanged);
  }

  // The program's writes: never reported back as a scroll.
  void SetRangeFromLayer(int min, int max) {
    ++settingValue_;
    setRange(min, max);
    --settingValue_;
  }
  void SetValueFromLayer(int value) {
    ++settingValue_;
    setValue(value);
    --settingValue_;
  }

 protected:
  bool event(QEvent* event) override {
    ++depth_;
    const bool result = LayerWidget::event(event);
    --depth_;
    if (depth_ == 0) actionPending_ = false;
    if (depth_ == 0 && pending_) {
      pending_ = false;
      vcl::events::Scrolled(bar_, value());
    }
    return result;
  }

  // A press anywhere beside the thumb, on the tick marks as well, is a press on the channel:
  // it pages towards the mouse.
  void mousePressEvent(QMouseEvent* event) override {
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect handle =
        style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    const QRect groove =
        style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QPointF at = event->position();
    if (handle.contains(at.toPoint()) || groove.isEmpty()) {
      QSlider::mousePressEvent(event);
      return;
    }
    const QPointF onGroove = orientation() == Qt::Horizontal ? QPointF(at.x(), groove.center().y())
                                                             : QPointF(groove.center().x(), at.y());
    const QPointF shift = onGroove - at;
    QMouseEvent press(event->type(), onGroove, event->scenePosition() + shift,
                      event->globalPosition() + shift, event->button(), event->buttons(),
                      event->modifiers(), event->pointingDevice());
    QSlider::mousePressEvent(&press);
    event->setAccepted(press.isAccepted());
  }

 private:
  void Notified() {
    if (depth_ > 0) {
      pending_ = true;
      return;
    }
    // An action from outside an event of the slider: the value is set right after the signal.
    QPointer<SliderWidget> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
          if (self) vcl::events::Scrolled(self->bar_, self->value());
        },
        Qt::QueuedConnection);
  }

  // A value that neither the user's scroll actions nor the program's writes set: one set
  // outright through the accessibility interface. While the slider takes input it is a scroll
  // notification like a key's; a disabled slider keeps its value.
  void ValueChanged(int value) {
    const bool byAction = actionPending_ && value == actionPosition_;
    actionPending_ = false;
    if (settingValue_ > 0 || byAction) {
      shownValue_ = value;
      return;
    }
    if (!isEnabled()) {
      SetValueFromLayer(shownValue_);
      return;
    }
    shownValue_ = value;
    if (depth_ > 0) {
      pending_ = true;
      return;
    }
    vcl::events::Scrolled(bar_, value);
  }

  vcl::TTrackBar& bar_;
  int depth_ = 0;
  bool pending_ = false;
  int settingValue_ = 0;
  // The value last shown: what a disabled slider goes back to.
  int shownValue_ = 0;
  // A scroll action whose value is being set, and the position it moves to.
  bool actionPending_ = false;
  int actionPosition_ = 0;
};

class TrackBarPeer final : public WidgetPeer<vcl::TrackBarPeer> {
 public:
  explicit TrackBarPeer(SliderWidget* widget) : WidgetPeer(widget), slider_(widget) {}

  void SetOrientation(vcl::TTrackBarOrientation orientation) override {
    if (!slider_) return;
    vertical_ = orientation == vcl::TTrackBarOrientation::trVertical;
    slider_->setOrientation(vertical_ ? Qt::Vertical : Qt::Horizontal);
    ApplyTicks();
  }
  void SetTicks(vcl::TTickStyle style, vcl::TTickMark marks) override {
    tickStyle_ = style;
    tickMarks_ = marks;
    ApplyTicks();
  }

 private:
  // Where the tick marks show follows the orientation as well.
  void ApplyTicks() {
    if (!slider_) return;
    const bool vertical = vertical_;
    QSlider::TickPosition ticks = QSlider::NoTicks;
    if (tickStyle_ != vcl::TTickStyle::tsNone) {
      switch (tickMarks_) {
        case vcl::TTickMark::tmBottomRight:
          ticks = vertical ? QSlider::TicksRight : QSlider::TicksBelow;
          break;
        case vcl::TTickMark::tmTopLeft:
          ticks = vertical ? QSlider::TicksLeft : QSlider::TicksAbove;
          break;
        case vcl::TTickMark::tmBoth:
          ticks = QSlider::TicksBothSides;
          break;
      }
    }
    slider_->setTickPosition(ticks);
  }

 public:
  void SetRange(std::int32_t min, std::int32_t max) override {
    if (slider_) slider_->SetRangeFromLayer(min, max);
  }
  void SetPosition(std::int32_t position) override {
    if (slider_) slider_->SetValueFromLayer(position);
  }
  void SetSteps(std::int32_t lineSize, std::int32_t pageSize) override {
    if (!slider_) return;
    slider_->setSingleStep(lineSize);
    slider_->setPageStep(pageSize);
  }
  void SetTickFrequency(std::int32_t frequency) override {
    if (slider_) slider_->setTickInterval(frequency);
  }

 private:
  QPointer<SliderWidget> slider_;
  bool vertical_ = false;
  vcl::TTickStyle tickStyle_ = vcl::TTickStyle::tsNone;
  vcl::TTickMark tickMarks_ = vcl::TTickMark::tmBottomRight;
};

}  // namespace

std::unique_ptr<vcl::PanelPeer> MakePanelPeer(QWidget* parent, QWidget*& container) {
  auto* widget = new PanelWidget(parent);
  container = widget;
  widget->setFocusPolicy(Qt::NoFocus);
  widget->show();
  return std::make_unique<PanelPeer>(widget);
}

std::unique_ptr<vcl::TextPeer> MakeLabelPeer(QWidget* parent) {
  auto* widget = new QLabel(parent);
  widget->setTextFormat(Qt::PlainText);
  widget->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  widget->setMargin(0);
  widget->setIndent(0);
  widget->setFocusPolicy(Qt::NoFocus);
  widget->show();
  return std::make_unique<LabelPeer>(widget);
}

std::unique_ptr<vcl::EditPeer> MakeEditPeer(vcl::TEdit& edit, QWidget* parent) {
  auto* widget = new EditWidget(edit, parent);
  widget->show();
  return std::make_unique<EditPeer>(widget);
}

std::unique_ptr<vcl::TextPeer> MakeButtonPeer(vcl::TButton& button, QWidget* parent) {
  auto* widget = new ButtonWidget(button, parent);
  widget->show();
  return std::make_unique<ButtonPeer>(widget);
}

std::unique_ptr<vcl::TrackBarPeer> MakeTrackBarPeer(vcl::TTrackBar& bar, QWidget* parent) {
  auto* widget = new SliderWidget(bar, parent);
  widget->show();
  return std::make_unique<TrackBarPeer>(widget);
}

}  // namespace qtbackend
