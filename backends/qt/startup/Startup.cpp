/*
 * Settles what must precede the QApplication in a fixed order: platforms, the display check,
 * density, scale, environment. The second half watches Qt's messages during its start. A Qt
 * message handler is a plain function without an object, so the guard shares its state with the
 * handler through file-wide variables, and only one guard can be at work at a time.
 */
#include "backends/qt/startup/Startup.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QString>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "backends/qt/startup/DesktopScale.h"
#include "backends/qt/startup/XDisplayCheck.h"
#include "components/MessageText.h"

namespace qtbackend {

std::optional<StartupSettings> StartupSettings::Decide(const CommandLine& line,
                                                       std::string& problem) {
  if (QCoreApplication::instance() != nullptr) {
    problem = "the start-up settings came after Qt had started";
    return std::nullopt;
  }
  StartupSettings settings;
  settings.line_ = line;
  settings.platforms_ = QtPlatformsFor(line);
  // With more than one platform a dead X display need not be the end, so it is not checked and x_
  // stays empty.
  if (settings.platforms_.XOnly()) {
    settings.x_ = std::make_unique<XDisplayCheck>(line.display);
    if (!settings.x_->Problem().empty()) {
      problem = "no display could be opened: " + settings.x_->Problem();
      // Leaving here comes before HandScaleToQt, so the environment is still as it was.
      return std::nullopt;
    }
  }
  // The X resources come through the check's connection: one connection less to make.
  settings.scale_ = components::DecideScale(ReadDesktopDensity(
      settings.platforms_, line.display, settings.x_ ? settings.x_->Connection() : nullptr));
  HandScaleToQt(settings.scale_);
  return settings;
}

// Defaulted here because the header only declares XDisplayCheck, and unique_ptr needs the complete
// type to delete it.
StartupSettings::StartupSettings(StartupSettings&&) noexcept = default;
StartupSettings& StartupSettings::operator=(StartupSettings&&) noexcept = default;
StartupSettings::~StartupSettings() = default;

void StartupSettings::QtStarted() {
  x_.reset();
}

std::string ProgramName(const CommandLine& line) {
  if (!line.programName.empty()) return line.programName;
  char path[PATH_MAX];
  // readlink writes no terminating zero; the string below is built from the length it returns.
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return "orbit";
  const std::string executable(path, static_cast<std::size_t>(length));
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, which keeps the whole name.
  return executable.substr(executable.rfind('/') + 1);
}

namespace {

std::string guardedProgram;
std::string guardedPlatforms;
// Qt's warnings while it starts: the last says which platform failed and how.
std::string lastWarning;
QtMessageHandler qtHandler = nullptr;
bool starting = false;

// Remembers the latest warning, since the fatal message that follows it is replaced by one built
// from that warning. Outside the start, and for other messages, it only passes things on to the
// previous handler.
void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
  if (starting && type == QtWarningMsg) lastWarning = message.toStdString();
  if (type == QtFatalMsg && starting) {
    // Qt's own text blames the installation; its warning before names the platform that failed.
    // (A plugin that is there but finds no display is one that Qt "could not load".)
    const bool missing =
        lastWarning.find("Could not find the Qt platform plugin") != std::string::npos;
    if (missing)
      std::fprintf(
          stderr, "%s: Qt could not start on the platform %s: %s\n", guardedProgram.c_str(),
          guardedPlatforms.c_str(),
          components::ShortenedText(lastWarning, components::kShownCharacters, 1).text.c_str());
    else
      std::fprintf(stderr,
                   "%s: no display could be opened: Qt started on none of its platforms (%s)\n",
                   guardedProgram.c_str(), guardedPlatforms.c_str());
    std::fflush(stderr);
    // _Exit runs no destructors or exit handlers and need not flush streams, hence the flush
    // before it.
    std::_Exit(1);
  }
  if (qtHandler != nullptr) qtHandler(type, context, message);
}

}  // namespace

QtStartGuard::QtStartGuard(std::string programName, const QtPlatforms& platforms) {
  guardedProgram = std::move(programName);
  guardedPlatforms.clear();
  // Names are quoted one by one, with a comma before all but the first: 'wayland', 'xcb'.
  for (const std::string& name : platforms.names)
    guardedPlatforms +=
        (guardedPlatforms.empty() ? "'" : ", '") + components::QuotedValue(name) + "'";
  lastWarning.clear();
  // The handler returned here receives the forwarded messages and is put back by the destructor.
  qtHandler = qInstallMessageHandler(StartupMessageHandler);
  starting = true;
}

QtStartGuard::~QtStartGuard() {
  starting = false;
  qInstallMessageHandler(qtHandler);
}

}  // namespace qtbackend
