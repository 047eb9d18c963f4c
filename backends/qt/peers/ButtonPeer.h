// The push button's peer: a Qt push button.
#pragma once

#include <QWidget>
#include <memory>

#include "components/Backend.h"

namespace qtbackend {

std::unique_ptr<components::TextPeer> MakeButtonPeer(components::TButton& button, QWidget* parent);

}  // namespace qtbackend
