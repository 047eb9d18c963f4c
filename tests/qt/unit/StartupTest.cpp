// What the Qt backend decides before Qt starts: the command line, read by one rule, and the
// platform Qt will start on, by one rule.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "backends/qt/startup/CommandLine.h"
#include "backends/qt/startup/Platform.h"

using qtbackend::CommandLine;
using qtbackend::ParseCommandLine;

namespace {

CommandLine Parse(std::vector<const char*> args) {
  return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

// Sets environment variables for one case and puts the old values back.
class Environment {
 public:
  void Set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value != nullptr)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~Environment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->value)
        setenv(it->name, it->value->c_str(), 1);
      else
        unsetenv(it->name);
    }
  }

 private:
  struct Saved {
    const char* name;
    std::optional<std::string> value;
  };
  std::vector<Saved> saved_;
};

}  // namespace

TEST(QtStartup, ReadsEveryOptionWithOneDashOrTwoTheLastOneCounting) {
  struct Case {
    const char* name;
    std::vector<const char*> args;
    std::optional<std::string> platform, display;
  };
  const Case cases[] = {
      {"none", {"orbit"}, std::nullopt, std::nullopt},
      {"one dash", {"orbit", "-platform", "xcb", "-display", ":3"}, "xcb", ":3"},
      {"two dashes", {"orbit", "--platform", "wayland", "--display", ":4"}, "wayland", ":4"},
      {"the last counts", {"orbit", "-display", ":1", "--display", ":2"}, std::nullopt, ":2"},
      {"a value looking like an option", {"orbit", "-display", "-iconic"}, std::nullopt, "-iconic"},
      {"no value at the end", {"orbit", "-platform"}, std::nullopt, std::nullopt},
      {"not an option", {"orbit", "platform", "xcb"}, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const CommandLine line = Parse(c.args);
    EXPECT_EQ(line.platform, c.platform) << c.name;
    EXPECT_EQ(line.display, c.display) << c.name;
  }
  // The value of one of Qt's options is no show request of the launcher's.
  EXPECT_EQ(Parse({"orbit", "-title", "-iconic"}).show, components::ShowRequest::Normal);
  EXPECT_EQ(Parse({"orbit", "--qwindowtitle", "-maximized", "-iconic"}).show,
            components::ShowRequest::MinimizedNoActivate);
  EXPECT_TRUE(Parse({"orbit", "--help"}).help);
  EXPECT_TRUE(Parse({"orbit", "-h"}).help);
  EXPECT_TRUE(Parse({"orbit", "-version"}).version);
  EXPECT_FALSE(Parse({"orbit", "-display", "-help"}).help);
  EXPECT_EQ(Parse({"/usr/bin/orbit"}).programName, "orbit");
  EXPECT_EQ(Parse({""}).programName, "");
}

TEST(QtStartup, ThePlatformQtStartsOnFollowsOneRule) {
  struct Case {
    const char* name;
    std::vector<const char*> args;
    const char* variable;  // QT_QPA_PLATFORM
    const char* session;   // XDG_SESSION_TYPE
    const char* wayland;   // WAYLAND_DISPLAY
    std::vector<std::string> platforms;
    bool xOnly;
  };
  const Case cases[] = {
      {"nothing set", {"orbit"}, nullptr, nullptr, nullptr, {"xcb"}, true},
      // A Wayland socket alone is no Wayland session: Qt starts on X.
      {"a Wayland socket alone", {"orbit"}, nullptr, nullptr, "wayland-0", {"xcb"}, true},
      {"a Wayland session", {"orbit"}, nullptr, "wayland", "wayland-0", {"wayland", "xcb"}, false},
      {"a Wayland session, no socket",
       {"orbit"},
       nullptr,
       "wayland",
       nullptr,
       {"wayland", "xcb"},
       false},
      {"an X session", {"orbit"}, nullptr, "x11", "wayland-0", {"xcb"}, true},
      {"QT_QPA_PLATFORM", {"orbit"}, "wayland", nullptr, nullptr, {"wayland"}, false},
      {"QT_QPA_PLATFORM empty", {"orbit"}, "", "wayland", nullptr, {"wayland", "xcb"}, false},
      {"a list with options",
       {"orbit"},
       "xcb:nomitshm;offscreen",
       nullptr,
       nullptr,
       {"xcb", "offscreen"},
       false},
      {"xcb with options", {"orbit"}, "xcb:nomitshm", "wayland", nullptr, {"xcb"}, true},
      {"-platform before the variable",
       {"orbit", "--platform", "xcb"},
       "wayland",
       "wayland",
       nullptr,
       {"xcb"},
       true},
  };
  for (const Case& c : cases) {
    Environment environment;
    environment.Set("QT_QPA_PLATFORM", c.variable);
    environment.Set("XDG_SESSION_TYPE", c.session);
    environment.Set("WAYLAND_DISPLAY", c.wayland);
    const qtbackend::QtPlatforms platforms = qtbackend::QtPlatformsFor(Parse(c.args));
    EXPECT_EQ(platforms.names, c.platforms) << c.name;
    EXPECT_EQ(platforms.XOnly(), c.xOnly) << c.name;
  }
}
