// The push button's peer: a Qt push button.
#pragma once

#include <QWidget>
#include <memory>

#include "vcl/Backend.h"

namespace qtbackend {

std::unique_ptr<vcl::TextPeer> MakeButtonPeer(vcl::TButton& button, QWidget* parent);

}  // namespace qtbackend
