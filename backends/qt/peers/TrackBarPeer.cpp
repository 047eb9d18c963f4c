#include "backends/qt/peers/TrackBarPeer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>
#include <cmath>

#include "backends/kit/LayerCalls.h"
#include "backends/qt/peers/LayerWidget.h"
#include "backends/qt/peers/WidgetPeer.h"
#include "components/Events.h"

namespace qtbackend {
namespace {

// Track bar. Every scroll action of the slider (a key, a click beside the thumb and its repeats,
// a drag step, the wheel) and the release of a drag is one notification; it is reported once the
// event that caused it is done, when the position is the new one. An action that leaves the value
// as it was (an arrow key at the end of the range, a drag released where it started) is reported
// all the same.

class SliderWidget final : public LayerWidget<QSlider> {
 public:
  SliderWidget(components::TTrackBar& bar, QWidget* parent)
      : LayerWidget(components::events::Windowed(bar), Qt::Horizontal, parent), bar_(bar) {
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
    const auto call = layerCalls_.Enter();
    setRange(min, max);
  }
  void SetValueFromLayer(int value) {
    const auto call = layerCalls_.Enter();
    setValue(value);
  }

 protected:
  bool event(QEvent* event) override {
    const auto alive = life_.Watch();
    ++depth_;
    const bool result = LayerWidget::event(event);
    if (!alive) return result;
    --depth_;
    if (depth_ == 0) actionPending_ = false;
    if (depth_ == 0 && pending_) {
      pending_ = false;
      components::events::Scrolled(bar_, value());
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
    QMetaObject::invokeMethod(
        this,
        [this, alive = life_.Watch()] {
          if (alive) components::events::Scrolled(bar_, value());
        },
        Qt::QueuedConnection);
  }

  // A value that neither the user's scroll actions nor the program's writes set: one set
  // outright through the accessibility interface. While the slider takes input it is a scroll
  // notification like a key's; a disabled slider keeps its value.
  void ValueChanged(int value) {
    const bool byAction = actionPending_ && value == actionPosition_;
    actionPending_ = false;
    if (layerCalls_.Active() || byAction) {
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
    // Qt goes on with the slider once the value's signal has returned.
    const BusyScope busy(*this);
    components::events::Scrolled(bar_, value);
  }

  components::TTrackBar& bar_;
  int depth_ = 0;
  bool pending_ = false;
  kit::LayerCalls layerCalls_;
  // The value last shown: what a disabled slider goes back to.
  int shownValue_ = 0;
  // A scroll action whose value is being set, and the position it moves to.
  bool actionPending_ = false;
  int actionPosition_ = 0;
};

// The slider as assistive technology sees it. A value set here is a real number from the bus: it
// is brought into the slider's range before it becomes an integer (Qt's own interface converted
// first, so 3e9 wrapped round to the lower end), and not a number is refused. It then reaches the
// program as a scroll, and an error report it raises opens after the caller has its answer.
class AccessibleSlider final : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit AccessibleSlider(SliderWidget* slider)
      : QAccessibleWidget(slider, QAccessible::Slider), slider_(slider) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return QString::number(slider_->value());
    return QAccessibleWidget::text(t);
  }

  QVariant currentValue() const override { return slider_->value(); }
  void setCurrentValue(const QVariant& value) override {
    bool isNumber = false;
    const double wanted = value.toDouble(&isNumber);
    if (!isNumber || std::isnan(wanted) || !slider_->isEnabled()) return;
    const double clamped = std::clamp(wanted, static_cast<double>(slider_->minimum()),
                                      static_cast<double>(slider_->maximum()));
    const components::events::AssistiveTechnologyCall call;
    slider_->setValue(static_cast<int>(clamped));
  }
  QVariant maximumValue() const override { return slider_->maximum(); }
  QVariant minimumValue() const override { return slider_->minimum(); }
  QVariant minimumStepSize() const override { return slider_->singleStep(); }

 private:
  SliderWidget* slider_;
};

QAccessibleInterface* AccessibleSliderFor(const QString&, QObject* object) {
  auto* slider = dynamic_cast<SliderWidget*>(object);
  return slider != nullptr ? new AccessibleSlider(slider) : nullptr;
}

class QtTrackBarPeer final : public WidgetPeer<components::TrackBarPeer, SliderWidget> {
 public:
  explicit QtTrackBarPeer(SliderWidget* widget) : WidgetPeer(widget) {}

  void SetOrientation(components::TTrackBarOrientation orientation) override {
    vertical_ = orientation == components::TTrackBarOrientation::trVertical;
    widget_->setOrientation(vertical_ ? Qt::Vertical : Qt::Horizontal);
    ApplyTicks();
  }
  void SetTicks(components::TTickStyle style, components::TTickMark marks) override {
    tickStyle_ = style;
    tickMarks_ = marks;
    ApplyTicks();
  }

  void SetRange(std::int32_t min, std::int32_t max) override {
    widget_->SetRangeFromLayer(min, max);
  }
  void SetPosition(std::int32_t position) override { widget_->SetValueFromLayer(position); }
  void SetSteps(std::int32_t lineSize, std::int32_t pageSize) override {
    widget_->setSingleStep(lineSize);
    widget_->setPageStep(pageSize);
  }
  void SetTickFrequency(std::int32_t frequency) override { widget_->setTickInterval(frequency); }

 private:
  // Where the tick marks show follows the orientation as well.
  void ApplyTicks() {
    const bool vertical = vertical_;
    QSlider::TickPosition ticks = QSlider::NoTicks;
    if (tickStyle_ != components::TTickStyle::tsNone) {
      switch (tickMarks_) {
        case components::TTickMark::tmBottomRight:
          ticks = vertical ? QSlider::TicksRight : QSlider::TicksBelow;
          break;
        case components::TTickMark::tmTopLeft:
          ticks = vertical ? QSlider::TicksLeft : QSlider::TicksAbove;
          break;
        case components::TTickMark::tmBoth:
          ticks = QSlider::TicksBothSides;
          break;
      }
    }
    widget_->setTickPosition(ticks);
  }

  bool vertical_ = false;
  components::TTickStyle tickStyle_ = components::TTickStyle::tsNone;
  components::TTickMark tickMarks_ = components::TTickMark::tmBottomRight;
};

}  // namespace

std::unique_ptr<components::TrackBarPeer> MakeTrackBarPeer(components::TTrackBar& bar,
                                                           QWidget* parent) {
  static const bool installed = (QAccessible::installFactory(AccessibleSliderFor), true);
  (void)installed;
  auto* widget = new SliderWidget(bar, parent);
  widget->show();
  return std::make_unique<QtTrackBarPeer>(widget);
}

}  // namespace qtbackend
