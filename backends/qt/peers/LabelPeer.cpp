#include "backends/qt/peers/LabelPeer.h"

#include <QLabel>

#include "backends/qt/Conversions.h"
#include "backends/qt/peers/WidgetPeer.h"

namespace qtbackend {
namespace {

// Label: plain text from the top left corner, on its parent's background.

class QtLabelPeer final : public WidgetPeer<components::TextPeer, QLabel> {
 public:
  explicit QtLabelPeer(QLabel* label) : WidgetPeer(label) {}
  void SetText(const std::string& text) override { widget_->setText(ToQString(text)); }
};

}  // namespace

std::unique_ptr<components::TextPeer> MakeLabelPeer(QWidget* parent) {
  auto* widget = new QLabel(parent);
  widget->setTextFormat(Qt::PlainText);
  widget->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  widget->setMargin(0);
  widget->setIndent(0);
  widget->setFocusPolicy(Qt::NoFocus);
  widget->show();
  return std::make_unique<QtLabelPeer>(widget);
}

}  // namespace qtbackend
