/*
 * Tries the display by connecting to it and keeps either a usable connection or the reason there
 * is none.
 */
#include "backends/qt/startup/XDisplayCheck.h"

#include <xcb/xcb.h>

#include <cstdlib>

#include "components/MessageText.h"

namespace qtbackend {

XDisplayCheck::XDisplayCheck(const std::optional<std::string>& display) {
  const char* name = display ? display->c_str() : std::getenv("DISPLAY");
  if (name == nullptr || name[0] == '\0') {
    problem_ = "no X display is set (DISPLAY is empty; -display names one)";
    return;
  }
  connection_ = xcb_connect(name, nullptr);
  // A failed connection is still an object to release, so connection_ keeps it for the destructor
  // while Connection() hides it.
  if (xcb_connection_has_error(connection_) != 0)
    problem_ = "cannot connect to the X display '" + components::QuotedValue(name) + "'";
}

XDisplayCheck::~XDisplayCheck() {
  if (connection_ != nullptr) xcb_disconnect(connection_);
}

}  // namespace qtbackend
