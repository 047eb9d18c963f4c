// The track bar's peer: a Qt slider whose notifications are the layer's scroll reports.
#pragma once

#include <QWidget>
#include <memory>

#include "components/Backend.h"

namespace qtbackend {

std::unique_ptr<components::TrackBarPeer> MakeTrackBarPeer(components::TTrackBar& bar,
                                                           QWidget* parent);

}  // namespace qtbackend
