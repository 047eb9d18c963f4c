// What is decided before Qt starts, and can only be decided then: Qt takes its platform and its
// scale factor from the command line and the environment when the QApplication is made. The
// backend is made from StartupSettings (QtBackend.h), and StartupSettings are made only while no
// QApplication exists, so the decision cannot come too late.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "backends/qt/startup/CommandLine.h"
#include "backends/qt/startup/Platform.h"
#include "components/DesktopScale.h"

namespace qtbackend {

class XDisplayCheck;

class StartupSettings {
 public:
  // Reads what the desktop asks for and hands the scale decision to Qt's environment. On X alone
  // the display is checked first. Nothing when a QApplication exists already or the display
  // cannot be opened; problem then says why, in a line for the user.
  static std::optional<StartupSettings> Decide(const CommandLine& line, std::string& problem);

  StartupSettings(StartupSettings&&) noexcept;
  StartupSettings& operator=(StartupSettings&&) noexcept;
  ~StartupSettings();

  const CommandLine& Line() const { return line_; }
  const QtPlatforms& Platforms() const { return platforms_; }
  const components::ScaleDecision& Scale() const { return scale_; }
  // Qt has made its own connection to the display: the check's one closes.
  void QtStarted();

 private:
  StartupSettings() = default;

  CommandLine line_;
  QtPlatforms platforms_;
  components::ScaleDecision scale_;
  std::unique_ptr<XDisplayCheck> x_;
};

// The name the program goes by in its messages and its window's class: the file name the command
// named it by, else the executable's own file name.
std::string ProgramName(const CommandLine& line);

// While Qt starts, a fatal message is its failure to start on any window system: said plainly,
// with what failed, and the program ends with exit code 1 instead of aborting.
class QtStartGuard {
 public:
  QtStartGuard(std::string programName, const QtPlatforms& platforms);
  ~QtStartGuard();
  QtStartGuard(const QtStartGuard&) = delete;
  QtStartGuard& operator=(const QtStartGuard&) = delete;
};

}  // namespace qtbackend
