/*
 * Picks Tab and Shift+Tab out of a widget's key presses and reports them to the layer as a forward
 * or backward move.
 */
#include "backends/qt/window/KeyboardFocus.h"

#include <QKeyEvent>

#include "components/Events.h"

namespace qtbackend {

bool HandleTabKey(QEvent* event, components::TWinControl& within) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  // Shift+Tab can arrive as Key_Backtab or as Key_Tab with Shift held, so both count as backward.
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
