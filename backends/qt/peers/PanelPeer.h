// The panel's peer: a widget that draws the panel's face, bevel and caption.
#pragma once

#include <QWidget>
#include <memory>

#include "components/Backend.h"

namespace qtbackend {

// container is set to the widget the panel's controls are placed into.
std::unique_ptr<components::PanelPeer> MakePanelPeer(QWidget* parent, QWidget*& container);

}  // namespace qtbackend
