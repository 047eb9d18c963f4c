// The program's command line, read once before Qt starts. One rule for every option: -name or
// --name; the options of Qt's that take a value take the next argument (so that a title of
// "-iconic" is no show request); the last one given counts. Qt reads its own options again when it
// starts, by the same rule.
#pragma once

#include <optional>
#include <string>

#include "components/Backend.h"

namespace qtbackend {

struct CommandLine {
  // The executable's file name as the command named it (argv[0]); empty when it named none.
  std::string programName;
  std::optional<std::string> platform;  // -platform: Qt's window system
  std::optional<std::string> display;   // -display: the X display
  // The launcher's show request, following the X Toolkit convention:
  //   -iconic     start minimised, without activating the window
  //   -maximized  start maximised
  components::ShowRequest show = components::ShowRequest::Normal;
  bool help = false;     // -help, -h
  bool version = false;  // -version
};

CommandLine ParseCommandLine(int argc, const char* const* argv);

}  // namespace qtbackend
