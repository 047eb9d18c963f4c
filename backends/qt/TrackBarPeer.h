// The track bar's peer: a Qt slider whose notifications are the layer's scroll reports.
#pragma once

#include <QWidget>
#include <memory>

#include "vcl/Backend.h"

namespace qtbackend {

std::unique_ptr<vcl::TrackBarPeer> MakeTrackBarPeer(vcl::TTrackBar& bar, QWidget* parent);

}  // namespace qtbackend
