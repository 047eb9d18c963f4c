// The modal message box.
#pragma once

#include "vcl/Backend.h"

namespace qtbackend {

// Shows the box and returns once the user has closed it.
void ExecMessageBox(const vcl::MessageBoxRequest& request);

}  // namespace qtbackend
