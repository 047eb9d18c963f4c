// A connection to the X display that Qt would open (-display, else DISPLAY), made with the same
// library Qt's X platform connects with, before Qt starts: a display that cannot be opened is
// said plainly. It stays open until Qt has made its own: an X server with no other client resets
// when its last client leaves, and Qt would wait for that.
#pragma once

#include <optional>
#include <string>

struct xcb_connection_t;

namespace qtbackend {

class XDisplayCheck {
 public:
  explicit XDisplayCheck(const std::optional<std::string>& display);
  ~XDisplayCheck();
  XDisplayCheck(const XDisplayCheck&) = delete;
  XDisplayCheck& operator=(const XDisplayCheck&) = delete;

  // Why the display cannot be opened (a long display name quoted shortened); empty when it can.
  const std::string& Problem() const { return problem_; }
  // The open connection, or nullptr when there is none.
  xcb_connection_t* Connection() const { return problem_.empty() ? connection_ : nullptr; }

 private:
  xcb_connection_t* connection_ = nullptr;
  std::string problem_;
};

}  // namespace qtbackend
