/*
 * Reduces each argument to a bare option name in one pass from left to right, then takes its
 * value, sets a field or moves on. Unknown options and plain arguments are skipped without a
 * report.
 */
#include "backends/qt/startup/CommandLine.h"

#include <cstring>

namespace qtbackend {
namespace {

// Qt's options that take a value, as its platforms and widgets read them.
constexpr const char* kValueOptions[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin",      "display",
    "style",    "stylesheet",         "session",       "name",        "title",
    "geometry", "qwindowgeometry",    "qwindowicon",   "qwindowtitle"};

// The option's name without its one or two dashes; nullptr for an argument that is no option.
const char* OptionName(const char* arg) {
  // A lone "-" fails here and "--" is left with an empty name below, so neither counts as an
  // option.
  if (arg == nullptr || arg[0] != '-' || arg[1] == '\0') return nullptr;
  const char* name = arg[1] == '-' ? arg + 2 : arg + 1;
  return name[0] != '\0' ? name : nullptr;
}

bool TakesValue(const char* name) {
  for (const char* option : kValueOptions)
    if (std::strcmp(name, option) == 0) return true;
  return false;
}

// "/usr/bin/orbit" gives "orbit"; a path without a slash is kept whole.
std::string FileName(const char* path) {
  if (path == nullptr) return {};
  const char* slash = std::strrchr(path, '/');
  return slash != nullptr ? slash + 1 : path;
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  if (argc > 0) line.programName = FileName(argv[0]);
  for (int i = 1; i < argc; ++i) {
    const char* name = OptionName(argv[i]);
    if (name == nullptr) continue;
    if (TakesValue(name)) {
      // A value option with nothing after it ends the parsing; what was read before it is kept.
      if (i + 1 >= argc || argv[i + 1] == nullptr) break;
      // Stepping i here keeps the value from being read as an option, also for options whose value
      // is then dropped.
      const char* value = argv[++i];
      if (std::strcmp(name, "platform") == 0) line.platform = value;
      if (std::strcmp(name, "display") == 0) line.display = value;
    } else if (std::strcmp(name, "iconic") == 0) {
      line.show = components::ShowRequest::MinimizedNoActivate;
    } else if (std::strcmp(name, "maximized") == 0) {
      line.show = components::ShowRequest::Maximized;
    } else if (std::strcmp(name, "help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      line.help = true;
    } else if (std::strcmp(name, "version") == 0) {
      line.version = true;
    }
  }
  return line;
}

}  // namespace qtbackend
