// The panel's peer: a widget that draws the panel's face, bevel and caption.
#pragma once

#include <QWidget>
#include <memory>

#include "backends/kit/Containers.h"
#include "components/Backend.h"

namespace qtbackend {

// The panel's widget, which its controls are placed into, is found in containers while its peer
// lives.
std::unique_ptr<components::PanelPeer> MakePanelPeer(QWidget* parent,
                                                     kit::Containers<QWidget*>& containers);

}  // namespace qtbackend
