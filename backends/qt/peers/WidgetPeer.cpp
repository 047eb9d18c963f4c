/*
 * Tags peers' widgets with a dynamic property, so that a dying container can tell which direct
 * children to detach instead of deleting.
 */
#include "backends/qt/peers/WidgetPeer.h"

namespace qtbackend {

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

}  // namespace qtbackend
