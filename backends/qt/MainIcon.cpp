// The program's icon, compiled in from the same picture that is installed with it.
#include "backends/qt/QtBackend.h"

namespace {
#include "packaging/orbit.xpm"
}  // namespace

namespace qtbackend {

const char* const* MainIconXpm() {
  return orbit_xpm;
}

}  // namespace qtbackend
