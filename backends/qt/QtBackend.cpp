#include "backends/qt/QtBackend.h"

#include <fontconfig/fontconfig.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>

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
#include "backends/qt/startup/DesktopScale.h"
#include "components/Events.h"

namespace qtbackend {
namespace {

class QtBackend final : public components::Backend {
 public:
  QtBackend(int& argc, char** argv)
      : application_(std::make_unique<QApplication>(argc, argv)),
        request_(ShowRequestFromArguments(argc, argv)),
        argv0_(argc > 0 && argv[0] != nullptr ? argv[0] : "") {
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
    auto peer = std::make_unique<QtFormPeer>(form);
    containers_[peer.get()] = peer->Container();
    return peer;
  }
  std::unique_ptr<components::PanelPeer> CreatePanelPeer(components::TPanel&,
                                                         components::ControlPeer& parent) override {
    QWidget* container = nullptr;
    auto peer = MakePanelPeer(ContainerOf(parent), container);
    containers_[peer.get()] = container;
    return peer;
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
  // The widget that a container's children are placed into, for the peer the layer hands back
  // as their parent. A peer's widget goes with it (the pointer turns null); a later peer at the
  // same address registers anew.
  QWidget* ContainerOf(const components::ControlPeer& parent) const {
    const auto it = containers_.find(&parent);
    return it != containers_.end() ? it->second.data() : nullptr;
  }

  // The backend owns the application; the layer's peers, and with them every widget, go before the
  // backend does (the run-time that owns them ends before the backend).
  std::unique_ptr<QApplication> application_;
  components::ShowRequest request_;
  std::string argv0_;
  std::unordered_map<const components::ControlPeer*, QPointer<QWidget>> containers_;
};

}  // namespace

components::ShowRequest ShowRequestFromArguments(int argc, const char* const* argv) {
  components::ShowRequest request = components::ShowRequest::Normal;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (arg == nullptr) continue;
    if (std::strcmp(arg, "-iconic") == 0 || std::strcmp(arg, "--iconic") == 0)
      request = components::ShowRequest::MinimizedNoActivate;
    else if (std::strcmp(arg, "-maximized") == 0 || std::strcmp(arg, "--maximized") == 0)
      request = components::ShowRequest::Maximized;
  }
  return request;
}

namespace {

// The value of one of Qt's options (-name value, also with two dashes), or nullptr.
const char* OptionValue(int argc, const char* const* argv, const char* name) {
  const char* value = nullptr;
  for (int i = 1; i + 1 < argc; ++i) {
    const char* arg = argv[i];
    if (arg == nullptr || arg[0] != '-') continue;
    if (std::strcmp(arg[1] == '-' ? arg + 2 : arg + 1, name) == 0) value = argv[i + 1];
  }
  return value;
}

std::string ProgramName(int argc, const char* const* argv) {
  const std::string path = argc > 0 && argv[0] != nullptr ? argv[0] : "orbit";
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Whether Qt starts on X alone: -platform or QT_QPA_PLATFORM name xcb, or neither names a
// platform and nothing points to a Wayland session (where Qt tries Wayland first).
bool StartsOnXOnly(int argc, const char* const* argv) {
  const char* platform = OptionValue(argc, argv, "platform");
  if (platform == nullptr) platform = std::getenv("QT_QPA_PLATFORM");
  if (platform != nullptr && platform[0] != '\0')
    return std::strcmp(platform, "xcb") == 0 || std::strncmp(platform, "xcb:", 4) == 0;
  const char* session = std::getenv("XDG_SESSION_TYPE");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (wayland == nullptr || wayland[0] == '\0') &&
         (session == nullptr || std::strcmp(session, "wayland") != 0);
}

// A connection to the X display that Qt would open (-display, else DISPLAY), made with the same
// library Qt's xcb platform connects with. It stays open until Qt has made its own: an X server
// with no other client resets when its last client leaves, and Qt would wait for that.
class XDisplayCheck {
 public:
  XDisplayCheck(int argc, const char* const* argv) {
    const char* display = OptionValue(argc, argv, "display");
    if (display == nullptr) display = std::getenv("DISPLAY");
    if (display == nullptr || display[0] == '\0') {
      problem_ = "no X display is set (DISPLAY is empty; -display names one)";
      return;
    }
    connection_ = xcb_connect(display, nullptr);
    if (xcb_connection_has_error(connection_) != 0)
      problem_ = std::string("cannot connect to the X display '") + display + "'";
  }
  ~XDisplayCheck() {
    if (connection_ != nullptr) xcb_disconnect(connection_);
  }
  XDisplayCheck(const XDisplayCheck&) = delete;
  XDisplayCheck& operator=(const XDisplayCheck&) = delete;

  // Why the display cannot be opened; empty when it can.
  const std::string& Problem() const { return problem_; }
  // The open connection, or nullptr when there is none.
  xcb_connection_t* Connection() const { return problem_.empty() ? connection_ : nullptr; }

 private:
  xcb_connection_t* connection_ = nullptr;
  std::string problem_;
};

// From start until the memory that only start-up used is given back.
constexpr int kStartupSettlesMs = 1000;

// The lowest address of the main thread's stack mapping, or nullptr.
char* MainStackBottom() {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    if (line.size() < 7 || line.compare(line.size() - 7, 7, "[stack]") != 0) continue;
    void* bottom = nullptr;
    return std::sscanf(line.c_str(), "%p", &bottom) == 1 ? static_cast<char*>(bottom) : nullptr;
  }
  return nullptr;
}

// Gives back what only start-up used: the free pages inside the heap, and the main thread's
// stack below the frames in use now (start-up's text layout reaches some 80 kB deep; the
// running window stays far above that). The pages are the system's again until touched anew.
// Runs on the main thread from the event loop, a few frames deep.
void ReleaseStartupMemory() {
  malloc_trim(0);
  const auto page = static_cast<std::ptrdiff_t>(sysconf(_SC_PAGESIZE));
  char* const bottom = MainStackBottom();
  char here = 0;
  char* const hereAddress = &here;
  // Two pages of margin below this frame's page, for the calls made from here.
  char* const top = hereAddress -
                    static_cast<std::ptrdiff_t>(reinterpret_cast<std::uintptr_t>(hereAddress) &
                                                static_cast<std::uintptr_t>(page - 1)) -
                    2 * page;
  const auto from = reinterpret_cast<std::uintptr_t>(bottom);
  const auto to = reinterpret_cast<std::uintptr_t>(top);
  if (bottom != nullptr && to > from) madvise(bottom, to - from, MADV_DONTNEED);
}

std::string programName;
bool startingQt = false;
QtMessageHandler qtHandler = nullptr;

// While Qt starts, a fatal message is its failure to start on any window system: said plainly,
// and the program ends with exit code 1 instead of aborting.
void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
  if (type == QtFatalMsg && startingQt) {
    // Qt's own text blames the installation; its warnings above name the platforms it tried.
    std::fprintf(stderr, "%s: no display could be opened: Qt started on none of its platforms\n",
                 programName.c_str());
    std::fflush(stderr);
    std::_Exit(1);
  }
  if (qtHandler != nullptr) qtHandler(type, context, message);
}

}  // namespace

std::unique_ptr<components::Backend> CreateBackend(int& argc, char** argv) {
  // Qt's threads (the X event reader, the accessibility bridge's bus connection) would each get
  // a heap of their own from the C library, a few dozen kilobytes apiece that stay for the whole
  // run; the little they allocate shares the main heap instead. Set before any thread starts.
  mallopt(M_ARENA_MAX, 1);
  // Start-up frees much of what it allocates; what is left free at the top of the heap goes back
  // to the system (by default up to 256 kB of it stayed, written once and not used again), and the
  // passing buffers of 16 kB and more are mapped on their own and unmapped when freed. Once the
  // window runs, a tick allocates nothing of that size: no system call is added to it.
  mallopt(M_TRIM_THRESHOLD, 16 * 1024);
  mallopt(M_TOP_PAD, 16 * 1024);
  mallopt(M_MMAP_THRESHOLD, 16 * 1024);
  programName = ProgramName(argc, argv);
  std::optional<XDisplayCheck> x;
  if (StartsOnXOnly(argc, argv)) {
    x.emplace(argc, argv);
    if (!x->Problem().empty()) {
      std::fprintf(stderr, "%s: no display could be opened: %s\n", programName.c_str(),
                   x->Problem().c_str());
      return nullptr;
    }
  }
  // The font configuration (some milliseconds of reading configuration files) is what the first
  // text measurement would wait for; it is read while Qt connects and loads its platform, and
  // the font database that Qt builds on first use finds it ready.
  std::jthread fonts([] { FcInit(); });
  // Qt takes its scale factor from the environment when the QApplication is made. The X
  // resources come through the check's connection: one connection less to make.
  SettleDesktopScale(argc, argv, x ? x->Connection() : nullptr);
  // Wayland, several platforms to try, or a display that went away since: Qt's own failure.
  qtHandler = qInstallMessageHandler(StartupMessageHandler);
  startingQt = true;
  auto backend = std::make_unique<QtBackend>(argc, argv);
  startingQt = false;
  qInstallMessageHandler(qtHandler);
  fonts.join();  // before the first text is measured
  // The window is made, shown and painted well within this.
  QTimer::singleShot(kStartupSettlesMs, QCoreApplication::instance(), ReleaseStartupMemory);
  return backend;
}

}  // namespace qtbackend
