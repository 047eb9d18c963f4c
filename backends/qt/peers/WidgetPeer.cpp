#include "backends/qt/peers/WidgetPeer.h"

#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>

#include "components/Events.h"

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

bool HandleTabKey(QEvent* event, components::TWinControl& within) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  const bool backtab = key->key() == Qt::Key_Backtab ||
                       (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
  if (!backtab && key->key() != Qt::Key_Tab) return false;
  components::events::TabPressed(within, !backtab);
  event->accept();
  return true;
}

bool HandleTabKey(QEvent* event, components::TForm* form) {
  return form != nullptr && HandleTabKey(event, components::events::Windowed(*form));
}

}  // namespace qtbackend
