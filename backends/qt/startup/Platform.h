// Which window system Qt will start on, by Qt's own rule: -platform, else QT_QPA_PLATFORM (an
// empty one counts as none), else Wayland first on a Wayland session (XDG_SESSION_TYPE=wayland)
// and X after it, else X. A list ("wayland;xcb") is tried in its order; a name's options (after
// ':') do not change the platform.
#pragma once

#include <string>
#include <vector>

#include "backends/qt/startup/CommandLine.h"

namespace qtbackend {

struct QtPlatforms {
  std::vector<std::string> names;  // in the order Qt tries them, never empty

  // The one Qt tries first: the one whose scale settings count.
  const std::string& First() const { return names.front(); }
  // Whether Qt starts on X or not at all: the program can check the display itself first.
  bool XOnly() const { return names.size() == 1 && names.front() == "xcb"; }
};

QtPlatforms QtPlatformsFor(const CommandLine& line);

}  // namespace qtbackend
