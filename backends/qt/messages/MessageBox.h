// The modal message box.
#pragma once

#include "components/Backend.h"

namespace qtbackend {

// Shows the box and returns once the user has closed it.
void ExecMessageBox(const components::MessageBoxRequest& request);

}  // namespace qtbackend
