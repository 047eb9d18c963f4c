#include "backends/qt/QtBackend.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <cmath>
#include <cstdio>
#include <string>

#include "backends/qt/Conversions.h"
#include "backends/qt/SystemColors.h"
#include "backends/qt/messages/MessageBox.h"
#include "backends/qt/peers/ButtonPeer.h"
#include "backends/qt/peers/EditPeer.h"
#include "backends/qt/peers/FormPeer.h"
#include "backends/qt/peers/LabelPeer.h"
#include "backends/qt/peers/PanelPeer.h"
#include "backends/qt/peers/TimerPeer.h"
#include "backends/qt/peers/TrackBarPeer.h"
#include "backends/qt/startup/ProcessTuning.h"
#include "components/Events.h"

namespace qtbackend {
namespace {

class QtBackend final : public components::Backend {
 public:
  // The settings can only have been decided before Qt starts, which it does here.
  QtBackend(StartupSettings settings, int& argc, char** argv)
      : application_(StartQt(settings, argc, argv)),
        request_(settings.Line().show),
        argv0_(argc > 0 && argv[0] != nullptr ? argv[0] : "") {
    settings.QtStarted();
    // The layer decides when the program ends: when its main window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(QIcon(QPixmap(MainIconXpm())));
    // The desktop entry the windows belong to (on Wayland the application id, with which the
    // desktop finds the entry's name and icon).
    QGuiApplication::setDesktopFileName(QStringLiteral(ORBIT_APP_ID));
  }

  std::string ExecutablePath() override {
    const QString path = QCoreApplication::applicationFilePath();
    return path.isEmpty() ? argv0_ : ToStdString(path);
  }

  components::ShowRequest StartupShowRequest() override { return request_; }

  std::int32_t ScreenPixelsPerInch() override {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? static_cast<std::int32_t>(std::lround(screen->logicalDotsPerInch()))
                             : 96;
  }

  components::TSize TextExtent(const components::TFont& font, const std::string& text) override {
    const QFontMetrics metrics(ToQFont(font));
    // The height is the font's whole line as the text "0" occupies it, its ascent and descent
    // taken together before rounding (height() rounds each part down and can lose a pixel).
    const int height = metrics.boundingRect(QStringLiteral("0")).height();
    // The width is rounded up, so that the text fits a label of this size also where Qt places
    // glyphs at fractions of a pixel (a scaled window draws at device resolution).
    const double width = QFontMetricsF(ToQFont(font)).horizontalAdvance(ToQString(text));
    return components::TSize{static_cast<std::int32_t>(std::ceil(width - 1e-6)), height};
  }

  components::Rgb SystemColor(components::TColor color) override { return SystemColorToRgb(color); }

  std::unique_ptr<components::FormPeer> CreateFormPeer(components::TForm& form) override {
    return std::make_unique<QtFormPeer>(form, containers_);
  }
  std::unique_ptr<components::PanelPeer> CreatePanelPeer(components::TPanel&,
                                                         components::ControlPeer& parent) override {
    return MakePanelPeer(ContainerOf(parent), containers_);
  }
  std::unique_ptr<components::TextPeer> CreateLabelPeer(components::TLabel&,
                                                        components::ControlPeer& parent) override {
    return MakeLabelPeer(ContainerOf(parent));
  }
  std::unique_ptr<components::EditPeer> CreateEditPeer(components::TEdit& edit,
                                                       components::ControlPeer& parent) override {
    return MakeEditPeer(edit, ContainerOf(parent));
  }
  std::unique_ptr<components::TextPeer> CreateButtonPeer(components::TButton& button,
                                                         components::ControlPeer& parent) override {
    return MakeButtonPeer(button, ContainerOf(parent));
  }
  std::unique_ptr<components::TrackBarPeer> CreateTrackBarPeer(
      components::TTrackBar& bar, components::ControlPeer& parent) override {
    return MakeTrackBarPeer(bar, ContainerOf(parent));
  }
  std::unique_ptr<components::TimerPeer> CreateTimerPeer(components::TTimer& timer) override {
    return MakeTimerPeer(timer);
  }

  void ShowMessageBox(const components::MessageBoxRequest& request) override {
    ExecMessageBox(request);
  }

  // A queued call: it runs once control is back in an event loop, a modal box's loop included.
  void Post(std::function<void()> work) override {
    QMetaObject::invokeMethod(application_.get(), std::move(work), Qt::QueuedConnection);
  }

  void RunLoop() override { QApplication::exec(); }
  // Ends the loop, and a message box's loop inside it with it.
  void QuitLoop() override { QCoreApplication::exit(0); }

 private:
  static std::unique_ptr<QApplication> StartQt(const StartupSettings& settings, int& argc,
                                               char** argv) {
    // Wayland, several platforms to try, or a display that went away since: Qt's own failure.
    QtStartGuard guard(ProgramName(settings.Line()), settings.Platforms());
    return std::make_unique<QApplication>(argc, argv);
  }

  // The widget that a container's children are placed into, for the peer the layer hands back
  // as their parent.
  QWidget* ContainerOf(const components::ControlPeer& parent) const {
    return containers_.Find(parent, nullptr);
  }

  // The backend owns the application; the layer's peers, and with them every widget, go before the
  // backend does (the run-time that owns them ends before the backend).
  std::unique_ptr<QApplication> application_;
  components::ShowRequest request_;
  std::string argv0_;
  kit::Containers<QWidget*> containers_;
};

// Qt names the window's class (WM_CLASS) after the command's argv[0]: a command that named none
// gets the program's name there.
char** WithProgramName(int& argc, char** argv, const std::string& name) {
  static std::string stored;
  static char* own[] = {nullptr, nullptr};
  if (argc > 0 && argv[0] != nullptr && argv[0][0] != '\0') return argv;
  stored = name;
  if (argc > 0) {
    argv[0] = stored.data();
    return argv;
  }
  own[0] = stored.data();
  argc = 1;
  return own;
}

}  // namespace

std::unique_ptr<components::Backend> CreateBackend(StartupSettings settings, int& argc,
                                                   char** argv) {
  // Before Qt starts its threads: the heap's settings, the font configuration read meanwhile.
  ProcessTuning tuning;
  argv = WithProgramName(argc, argv, ProgramName(settings.Line()));
  auto backend = std::make_unique<QtBackend>(std::move(settings), argc, argv);
  tuning.QtStarted();
  return backend;
}

std::unique_ptr<components::Backend> CreateBackend(int& argc, char** argv) {
  const CommandLine line = ParseCommandLine(argc, argv);
  std::string problem;
  std::optional<StartupSettings> settings = StartupSettings::Decide(line, problem);
  if (!settings) {
    std::fprintf(stderr, "%s: %s\n", ProgramName(line).c_str(), problem.c_str());
    return nullptr;
  }
  return CreateBackend(std::move(*settings), argc, argv);
}

}  // namespace qtbackend
