#include "backends/qt/ControlPeers.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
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

QWidget* ContainerOf(vcl::ControlPeer& parent) {
  auto* peer = dynamic_cast<QtPeer*>(&parent);
  return peer != nullptr ? peer->Container() : nullptr;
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

bool HandleTabKey(QEvent* event, vcl::TForm* form) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  const bool backtab = key->key() == Qt::Key_Backtab ||
                       (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
  if (!backtab && key->key() != Qt::Key_Tab) return false;
  if (form != nullptr) vcl::events::TabPressed(*form, !backtab);
  event->accept();
  return true;
}

namespace {

// A widget of a windowed control: Tab goes to the layer's tab order, and a focus that the user
// gave it (by clicking it, or Qt by activating the window) is reported.
template <class Base>
class LayerWidget : public Base {
 public:
  template <class... Args>
  explicit LayerWidget(vcl::TWinControl& control, Args&&... args)
      : Base(std::forward<Args>(args)...), control_(control) {
    this->setObjectName(ToQString(control.Name()));
  }

 protected:
  bool event(QEvent* event) override {
    if (HandleTabKey(event, control_.ParentForm())) return true;
    return Base::event(event);
  }
  void focusInEvent(QFocusEvent* event) override {
    Base::focusInEvent(event);
    if (LayerFocusScope::Active()) return;
    vcl::TForm* form = control_.ParentForm();
    if (form != nullptr && form->ActiveControl() != &control_) vcl::events::FocusEntered(control_);
  }

  vcl::TWinControl& control_;
};

// ---------------------------------------------------------------------------------------------
// Panel: the face colour, a raised or lowered bevel, the caption centred.

class PanelWidget final : public QWidget {
 public:
  PanelWidget(vcl::TPanel& panel, QWidget* parent, vcl::Backend& backend)
      : QWidget(parent),
        bevel_(panel.BevelOuter()),
        bevelWidth_(panel.BevelWidth()),
        face_(ToQColor(vcl::IsSystemColor(panel.Color()) ? backend.SystemColor(panel.Color())
                                                         : vcl::PlainColorToRgb(panel.Color()))),
        highlight_(ToQColor(backend.SystemColor(vcl::clBtnHighlight))),
        shadow_(ToQColor(backend.SystemColor(vcl::clBtnShadow))) {
    setObjectName(ToQString(panel.Name()));
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, face_);
    setPalette(palette);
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
  vcl::TBevelCut bevel_;
  int bevelWidth_;
  QColor face_, highlight_, shadow_;
  QString caption_;
};

class PanelPeer final : public WidgetPeer<vcl::TextPeer> {
 public:
  explicit PanelPeer(PanelWidget* widget) : WidgetPeer(widget), panel_(widget) {}
  void SetText(const std::string& text) override {
    if (panel_) panel_->SetCaption(ToQString(text));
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
  EditWidget(vcl::TEdit& edit, QWidget* parent) : LayerWidget(edit, parent), edit_(edit) {
    const std::int32_t maxLength = edit.MaxLength();
    setMaxLength(maxLength > 0 ? maxLength : std::numeric_limits<int>::max());
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
      if (settingText_ == 0) vcl::events::TextEdited(edit_, ToStdString(text));
    });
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
      const char code = codePoint <= 0xFF ? static_cast<char>(static_cast<unsigned char>(codePoint))
                                          : vcl::events::kUnmappableChar;
      const char back = vcl::events::KeyTyped(edit_, code);
      if (!self) {
        alive = false;
        return std::nullopt;
      }
      if (back == code) {
        result += QString::fromUcs4(&codePoint, 1);
      } else {
        unchanged = false;
        if (back != 0) result += QChar(static_cast<unsigned char>(back));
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

  vcl::TEdit& edit_;
  int settingText_ = 0;
};

class EditPeer final : public WidgetPeer<vcl::TextPeer> {
 public:
  explicit EditPeer(EditWidget* widget) : WidgetPeer(widget), edit_(widget) {}
  void SetText(const std::string& text) override {
    if (edit_) edit_->SetTextFromLayer(ToQString(text));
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
  ButtonWidget(vcl::TButton& button, QWidget* parent) : LayerWidget(button, parent) {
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
      : LayerWidget(bar,
                    bar.Orientation() == vcl::TTrackBarOrientation::trVertical ? Qt::Vertical
                                                                               : Qt::Horizontal,
                    parent),
        bar_(bar) {
    setTracking(true);
    connect(this, &QAbstractSlider::actionTriggered, this, [this](int) { Notified(); });
    connect(this, &QAbstractSlider::sliderReleased, this, [this] { Notified(); });
  }

 protected:
  bool event(QEvent* event) override {
    ++depth_;
    const bool result = LayerWidget::event(event);
    --depth_;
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

  vcl::TTrackBar& bar_;
  int depth_ = 0;
  bool pending_ = false;
};

class TrackBarPeer final : public WidgetPeer<vcl::TrackBarPeer> {
 public:
  TrackBarPeer(SliderWidget* widget, const vcl::TTrackBar& bar)
      : WidgetPeer(widget), slider_(widget) {
    const bool vertical = bar.Orientation() == vcl::TTrackBarOrientation::trVertical;
    QSlider::TickPosition ticks = QSlider::NoTicks;
    if (bar.TickStyle() != vcl::TTickStyle::tsNone) {
      switch (bar.TickMarks()) {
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
    widget->setTickPosition(ticks);
  }

  void SetRange(std::int32_t min, std::int32_t max) override {
    if (slider_) slider_->setRange(min, max);
  }
  void SetPosition(std::int32_t position) override {
    if (slider_) slider_->setValue(position);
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
};

}  // namespace

std::unique_ptr<vcl::TextPeer> MakePanelPeer(vcl::TPanel& panel, QWidget* parent,
                                             vcl::Backend& backend) {
  auto* widget = new PanelWidget(panel, parent, backend);
  widget->setFocusPolicy(Qt::NoFocus);
  widget->show();
  return std::make_unique<PanelPeer>(widget);
}

std::unique_ptr<vcl::TextPeer> MakeLabelPeer(vcl::TLabel& label, QWidget* parent) {
  auto* widget = new QLabel(parent);
  widget->setObjectName(ToQString(label.Name()));
  widget->setTextFormat(Qt::PlainText);
  widget->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  widget->setMargin(0);
  widget->setIndent(0);
  widget->setFocusPolicy(Qt::NoFocus);
  widget->show();
  return std::make_unique<LabelPeer>(widget);
}

std::unique_ptr<vcl::TextPeer> MakeEditPeer(vcl::TEdit& edit, QWidget* parent) {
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
  return std::make_unique<TrackBarPeer>(widget, bar);
}

}  // namespace qtbackend
