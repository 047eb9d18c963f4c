// The top-level window of a form: a scroll area whose inner widget is the client area, which
// holds the window's screen and the form's controls.
#pragma once

#include <QPointer>
#include <QScrollArea>
#include <memory>

#include "backends/qt/ClientArea.h"
#include "backends/qt/WidgetPeer.h"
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
  void CloseFromLayer();

  // Whether the window system's repaints reach the program now: shown and not minimised.
  bool Repaints() const { return shownOnce_ && !minimized_; }
  bool ShownOnce() const { return shownOnce_; }
  // The window system's repaint of an area of the client area, erased first.
  void Repaint(const QRect& area);
  void RepaintAll();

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
  int applying_ = 0;
  bool shownOnce_ = false;
  bool minimized_ = false;
  bool closingFromLayer_ = false;
};

class FormPeerImpl final : public components::FormPeer {
 public:
  explicit FormPeerImpl(components::TForm& form);
  ~FormPeerImpl() override;

  FormWindow* Window() const { return window_.get(); }

  // ControlPeer: a form's bounds are its outer position and size, frame included.
  void SetBounds(const components::TRect& bounds) override;
  void SetVisible(bool visible) override;
  void SetEnabled(bool enabled) override;
  void SetName(const std::string& name) override;
  void SetFont(const components::TFont& font, components::Rgb color) override;
  // TextPeer: the title bar.
  void SetText(const std::string& text) override;
  // FormPeer
  components::PaintDevice& Screen() override;
  void SetColor(components::TColor color, components::Rgb screen) override;
  void SetScrollExtent(std::int32_t right, std::int32_t bottom) override;
  void Show(components::ShowRequest request) override;
  void ClearFocus() override;
  void Close() override;
  // The widget the form's controls are placed into.
  QWidget* Container() const;

 private:
  // The top-level window has no Qt parent: the peer is its one owner.
  std::unique_ptr<FormWindow> window_;
};

}  // namespace qtbackend
