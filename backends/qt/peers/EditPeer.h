// The edit field's peer: a Qt line edit whose typed characters go through the layer's key filter.
#pragma once

#include <QWidget>
#include <memory>

#include "components/Backend.h"

namespace qtbackend {

std::unique_ptr<components::EditPeer> MakeEditPeer(components::TEdit& edit, QWidget* parent);

}  // namespace qtbackend
