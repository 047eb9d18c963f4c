// The top-level window of a form: a scroll area whose inner widget is the client area, which
// holds the window's screen and the form's controls.
#pragma once

#include <QPointer>
#include <QScrollArea>
#include <memory>

#include "backends/kit/LayerCalls.h"
#include "backends/kit/PeerLife.h"
#include "backends/qt/window/ClientArea.h"
#include "components/Backend.h"
#include "components/Events.h"

namespace qtbackend {

class FormWindow final : public QScrollArea {
 public:
  explicit FormWindow(components::TForm& form);

  components::TForm& Form() const { return form_; }
  ClientArea* Client() const { return client_; }
  const QColor& Background() const { return background_; }
  void SetBackground(const QColor& color);

  // Outer bounds, frame included: the client size follows once the frame is known.
  void SetOuterBounds(const QRect& outer);
  void ShowAs(components::ShowRequest request);
  // Scrolls so far that an area of the client area shows: its far edges into view, then its
  // near ones, which win when it is larger than the visible part.
  void ScrollIntoView(const QRect& area);
  void CloseFromLayer();

  // Whether the window system's repaints reach the program now: shown and not minimised.
  bool Repaints() const { return shownOnce_ && !minimized_; }
  bool ShownOnce() const { return shownOnce_; }
  // The window system's repaint of an area of the client area, erased first.
  void Repaint(const QRect& area);
  void RepaintAll();
  kit::PeerLife::Watcher Watch() const { return life_.Watch(); }

 protected:
  bool event(QEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  QMargins FrameMargins() const;
  void ApplyOuterBounds();
  // Called whenever the geometry may have changed: corrects the client size once the frame is
  // known, and reports a size that the user or the window manager gave the window.
  void GeometryChanged();

  components::TForm& form_;
  ClientArea* client_;  // the scroll area's widget, owned by it as its Qt parent
  QColor background_;
  QRect outer_;
  QMargins appliedMargins_;
  // Whether the window manager's frame has been allowed for in the client size.
  bool frameKnown_ = false;
  QSize reportedOuter_;
  // The layer's own bounds and close, carried out: what they cause is not reported back.
  kit::LayerCalls layerCalls_;
  // The form's peer's: watched across every report after which the window goes on.
  kit::PeerLife life_;
  bool shownOnce_ = false;
  bool minimized_ = false;
};

}  // namespace qtbackend
