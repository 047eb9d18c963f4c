// The label's peer: a Qt label.
#pragma once

#include <QWidget>
#include <memory>

#include "components/Backend.h"

namespace qtbackend {

std::unique_ptr<components::TextPeer> MakeLabelPeer(QWidget* parent);

}  // namespace qtbackend
