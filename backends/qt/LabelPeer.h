// The label's peer: a Qt label.
#pragma once

#include <QWidget>
#include <memory>

#include "vcl/Backend.h"

namespace qtbackend {

std::unique_ptr<vcl::TextPeer> MakeLabelPeer(QWidget* parent);

}  // namespace qtbackend
