#include "backends/qt/window/FormWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShowEvent>
#include <QWindow>
#include <algorithm>

#include "backends/qt/Conversions.h"
#include "backends/qt/window/FrameExtents.h"
#include "backends/qt/window/KeyboardFocus.h"
#include "components/Events.h"

namespace qtbackend {
// ---------------------------------------------------------------------------------------------

FormWindow::FormWindow(components::TForm& form)
    : QScrollArea(nullptr), form_(form), client_(new ClientArea(*this)) {
  setWindowFlags(Qt::Window);
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::NoFocus);
  setWidgetResizable(true);
  setWidget(client_);
  client_->setAutoFillBackground(false);
  viewport()->setFocusPolicy(Qt::NoFocus);
}

void FormWindow::SetBackground(const QColor& color) {
  background_ = color;
  for (QWidget* widget :
       {static_cast<QWidget*>(this), viewport(), static_cast<QWidget*>(client_)}) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
  }
  client_->BackgroundChanged();
}

QMargins FormWindow::FrameMargins() const {
  const QWindow* window = windowHandle();
  return window != nullptr && isVisible() ? window->frameMargins() : appliedMargins_;
}

void FormWindow::SetOuterBounds(const QRect& outer) {
  outer_ = outer;
  ApplyOuterBounds();
}

void FormWindow::ApplyOuterBounds() {
  if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) return;
  const auto call = layerCalls_.Enter();
  const QMargins m = appliedMargins_;
  move(outer_.topLeft());
  resize(std::max(1, outer_.width() - m.left() - m.right()),
         std::max(1, outer_.height() - m.top() - m.bottom()));
  reportedOuter_ = outer_.size();
}

void FormWindow::GeometryChanged() {
  if (!shownOnce_ || layerCalls_.Active()) return;
  const QMargins margins = FrameMargins();
  if (!frameKnown_ && margins != appliedMargins_ && windowState() == Qt::WindowNoState) {
    // The window manager's frame is known now: the outer size stays, the client size gives way.
    // Only once: a frame that changes later (a maximised window loses its borders, and its new
    // size may come before its new state) is the window manager's business, and a resize then
    // would take the maximised state away again.
    appliedMargins_ = margins;
    frameKnown_ = !margins.isNull();
    ApplyOuterBounds();
    return;
  }
  if (minimized_) return;
  const QSize outer = frameGeometry().size();
  if (outer != reportedOuter_) {
    reportedOuter_ = outer;
    components::events::Resized(form_, outer.width(), outer.height());
  }
}

void FormWindow::ShowAs(components::ShowRequest request) {
  // The frame known before the first show: the window opens with its client size, the window
  // manager keeps the right size to restore to, and a minimised start shows no jump on restore.
  if (!shownOnce_) {
    if (const std::optional<QMargins> margins = ExpectedFrameMargins(*this, 250)) {
      appliedMargins_ = *margins;
      frameKnown_ = true;
      if (request == components::ShowRequest::MinimizedNoActivate) {
        // Placed by its frame; a native window made before the show would not start minimised.
        ApplyOuterBounds();
      } else {
        // The client's own position, which the window manager keeps as it stands (static
        // gravity): also for a window that opens maximised, whose frame differs from the normal
        // one, so that restoring it puts the frame back at the stored place.
        winId();
        const QMargins& m = appliedMargins_;
        setGeometry(outer_.left() + m.left(), outer_.top() + m.top(),
                    std::max(1, outer_.width() - m.left() - m.right()),
                    std::max(1, outer_.height() - m.top() - m.bottom()));
        reportedOuter_ = outer_.size();
      }
    }
  }
  switch (request) {
    case components::ShowRequest::Normal:
      show();
      raise();
      activateWindow();
      break;
    case components::ShowRequest::Maximized:
      showMaximized();
      raise();
      activateWindow();
      break;
    case components::ShowRequest::MinimizedNoActivate:
      setAttribute(Qt::WA_ShowWithoutActivating, true);
      showMinimized();
      break;
  }
}

void FormWindow::ScrollIntoView(const QRect& area) {
  const auto bring = [](QScrollBar* bar, int from, int length, int visible) {
    if (from + length > bar->value() + visible) bar->setValue(from + length - visible);
    if (from < bar->value()) bar->setValue(from);
  };
  bring(horizontalScrollBar(), area.left(), area.width(), viewport()->width());
  bring(verticalScrollBar(), area.top(), area.height(), viewport()->height());
}

void FormWindow::CloseFromLayer() {
  const auto call = layerCalls_.Enter();
  close();
}

void FormWindow::Repaint(const QRect& area) {
  if (area.isEmpty()) return;
  components::events::Paint(form_, ToTRect(area), true);
}

void FormWindow::RepaintAll() {
  if (Repaints()) Repaint(client_->rect());
}

bool FormWindow::event(QEvent* event) {
  if (HandleTabKey(event, &form_)) return true;
  if (event->type() == QEvent::WindowActivate) {
    const auto alive = life_.Watch();
    GeometryChanged();
    if (!alive) return true;
  }
  return QScrollArea::event(event);
}

bool FormWindow::focusNextPrevChild(bool) {
  // The focus moves only by the layer's tab order. Qt asks here when the focused widget is
  // disabled or hidden; the layer moves the focus on its own then.
  return false;
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
  // The window's scroll bars do not follow the keyboard.
  event->ignore();
}

void FormWindow::closeEvent(QCloseEvent* event) {
  if (layerCalls_.Active()) {
    event->accept();
    return;
  }
  // The close button, the window menu, Alt+F4: the layer decides, and closes through Close().
  event->ignore();
  components::events::CloseRequested(form_);
}

void FormWindow::changeEvent(QEvent* event) {
  QScrollArea::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange) return;
  const bool minimized = isMinimized();
  if (minimized != minimized_) {
    minimized_ = minimized;
    if (!minimized) setAttribute(Qt::WA_ShowWithoutActivating, false);
    if (shownOnce_) {
      const auto alive = life_.Watch();
      components::events::Minimized(form_, minimized);
      if (!alive) return;
      // Restored: the whole client area is repainted.
      if (!minimized) client_->Restored();
    }
  }
  GeometryChanged();
}

void FormWindow::showEvent(QShowEvent* event) {
  QScrollArea::showEvent(event);
  if (shownOnce_) return;
  shownOnce_ = true;
  minimized_ = isMinimized();
  if (minimized_) {
    components::events::Minimized(form_, true);
    return;
  }
  // The first show paints the whole client area: the client area's first paint is the window
  // system's repaint of all of it.
}

void FormWindow::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  GeometryChanged();
}

void FormWindow::moveEvent(QMoveEvent* event) {
  QScrollArea::moveEvent(event);
  GeometryChanged();
}

}  // namespace qtbackend
