#include "backends/qt/surfaces/ClientSurface.h"

#include <QWidget>
#include <cmath>

#include "backends/kit/DeviceScale.h"
#include "backends/qt/Conversions.h"

namespace qtbackend {

QRect DeviceCover(const QRect& logical, qreal ratio) {
  const int left = static_cast<int>(std::floor(logical.left() * ratio));
  const int top = static_cast<int>(std::floor(logical.top() * ratio));
  const int right = static_cast<int>(std::ceil((logical.left() + logical.width()) * ratio));
  const int bottom = static_cast<int>(std::ceil((logical.top() + logical.height()) * ratio));
  return QRect(left, top, right - left, bottom - top);
}

QRect LogicalCover(const QRect& device, qreal ratio) {
  return ToQRect(kit::DeviceScale(ratio).Covering(ToTRect(device)));
}

QSize DeviceSize(const QWidget& widget) {
  const qreal ratio = widget.devicePixelRatioF();
  return QSize(static_cast<int>(std::ceil(widget.width() * ratio)),
               static_cast<int>(std::ceil(widget.height() * ratio)));
}

}  // namespace qtbackend
