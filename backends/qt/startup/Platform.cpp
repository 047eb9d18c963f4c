/*
 * Takes the platform names from the command line, else from the environment, and falls back to the
 * session type when that gave none.
 */
#include "backends/qt/startup/Platform.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace qtbackend {
namespace {

std::vector<std::string> NamesOfList(const std::string& list) {
  std::vector<std::string> names;
  std::size_t start = 0;
  // "wayland;xcb:opt" ends its first entry at 7; the second search finds nothing and is clamped to
  // the size, 15, so start becomes 16 and the loop stops.
  while (start <= list.size()) {
    const std::size_t end = std::min(list.find(';', start), list.size());
    const std::string entry = list.substr(start, end - start);
    const std::string name = entry.substr(0, entry.find(':'));
    if (!name.empty()) names.push_back(name);
    start = end + 1;
  }
  return names;
}

}  // namespace

QtPlatforms QtPlatformsFor(const CommandLine& line) {
  QtPlatforms platforms;
  const char* variable = std::getenv("QT_QPA_PLATFORM");
  if (line.platform && !line.platform->empty())
    platforms.names = NamesOfList(*line.platform);
  else if (variable != nullptr && variable[0] != '\0')
    platforms.names = NamesOfList(variable);
  // A list without a single name, such as ";", lands here too, which keeps First() valid.
  if (platforms.names.empty()) {
    const char* session = std::getenv("XDG_SESSION_TYPE");
    if (session != nullptr && std::strcmp(session, "wayland") == 0)
      platforms.names = {"wayland", "xcb"};
    else
      platforms.names = {"xcb"};
  }
  return platforms;
}

}  // namespace qtbackend
