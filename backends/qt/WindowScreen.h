// The screen of a window's client area. The window's own backing store holds what the screen
// shows: a drawing is recorded and its rectangle marked for repaint, and the next paint of the
// client area replays the drawings made since the last one, in order, onto the backing store,
// which keeps everything else from before.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QWidget>
#include <optional>
#include <vector>

#include "vcl/Backend.h"

namespace qtbackend {

class WindowScreen final : public vcl::PaintDevice {
 public:
  // target is the widget whose paints show the drawings; its size bounds them.
  explicit WindowScreen(QWidget* target);

  void SetPenColor(vcl::TColor value, vcl::Rgb screen) override;
  void SetBrush(vcl::TColor value, vcl::Rgb screen, bool solid) override;
  void Ellipse(const vcl::TRect& box) override;
  void FillRect(const vcl::TRect& area, vcl::Rgb screen) override;
  void SetClip(const vcl::TRect* area) override;

  // The part of a region that no drawing since the last paint covers, or whose drawings were
  // given up: there the backing store holds nothing of the program's, and the window has to be
  // repainted.
  QRegion Uncovered(const QRegion& region) const;
  // While a paint is in progress, drawings are replayed by that paint and ask for no other.
  void BeginPaint() { painting_ = true; }
  // Draws the drawings since the last paint, in order, with painter (clipped as painter is), and
  // forgets them unless told otherwise.
  void Replay(QPainter& painter, bool forget = true);
  void EndPaint() { painting_ = false; }
  // Gives up the drawings since the last paint: their area is uncovered for the next one.
  void Discard();

 private:
  // An ellipse's pixels on a scratch image, or a plain fill when figure is null.
  struct Drawing {
    QRect area;
    QColor fill;
    QImage figure;
  };
  // The part of a rectangle that lies on the client area and inside the clip.
  QRect Visible(const QRect& rect) const;
  void Record(Drawing drawing);

  QPointer<QWidget> target_;
  std::vector<Drawing> pending_;
  QRegion pendingArea_;
  // Where drawings were given up without being shown (a window that shows nothing for long).
  QRect lost_;
  bool painting_ = false;
  QColor pen_ = Qt::black;
  QColor brush_ = Qt::white;
  bool solidBrush_ = true;
  std::optional<QRect> clip_;
};

}  // namespace qtbackend
