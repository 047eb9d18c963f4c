#include "backends/qt/peers/PanelPeer.h"

#include <QPainter>

#include "backends/kit/Bevel.h"
#include "backends/qt/Conversions.h"
#include "backends/qt/peers/WidgetPeer.h"

namespace qtbackend {
namespace {

// Panel: the face colour, a raised or lowered bevel, the caption centred.

class PanelWidget final : public QWidget {
 public:
  explicit PanelWidget(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

  void SetBevel(components::TBevelCut outer, int width) {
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
    for (const kit::BevelEdge& edge : kit::BevelOf(ToTRect(rect()), bevel_, bevelWidth_).edges)
      painter.fillRect(ToQRect(edge.area),
                       edge.shade == kit::BevelShade::Highlight ? highlight_ : shadow_);
    if (!caption_.isEmpty()) {
      painter.setPen(palette().color(QPalette::WindowText));
      painter.setFont(font());
      painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, caption_);
    }
  }

 private:
  components::TBevelCut bevel_ = components::TBevelCut::bvNone;
  int bevelWidth_ = 0;
  QColor face_, highlight_, shadow_;
  QString caption_;
};

class QtPanelPeer final : public WidgetPeer<components::PanelPeer, PanelWidget> {
 public:
  QtPanelPeer(PanelWidget* widget, kit::Containers<QWidget*>& containers)
      : WidgetPeer(widget), container_(containers.Add(*this, widget)) {}
  void SetText(const std::string& text) override { widget_->SetCaption(ToQString(text)); }
  void SetBevel(components::TBevelCut outer, std::int32_t width) override {
    widget_->SetBevel(outer, width);
  }
  void SetColors(components::Rgb face, components::Rgb highlight, components::Rgb shadow) override {
    widget_->SetColors(ToQColor(face), ToQColor(highlight), ToQColor(shadow));
  }

 private:
  kit::Containers<QWidget*>::Entry container_;
};

}  // namespace

std::unique_ptr<components::PanelPeer> MakePanelPeer(QWidget* parent,
                                                     kit::Containers<QWidget*>& containers) {
  auto* widget = new PanelWidget(parent);
  widget->setFocusPolicy(Qt::NoFocus);
  widget->show();
  return std::make_unique<QtPanelPeer>(widget, containers);
}

}  // namespace qtbackend
