// The component layer on the Windows API itself: user32, gdi32, comctl32 and kernel32, the W
// functions throughout (the layer's UTF-8 converted at the boundary).
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "backends/kit/Containers.h"
#include "backends/win32/FontCache.h"
#include "backends/win32/PeerHost.h"
#include "backends/win32/SystemMetrics.h"
#include "backends/win32/loop/MessageLoop.h"
#include "backends/win32/window/ApplicationWindow.h"
#include "backends/win32/window/DeviceScale.h"
#include "components/Backend.h"

namespace win32backend {

class Win32Backend final : public components::Backend, public PeerHost {
 public:
  Win32Backend();
  ~Win32Backend() override;
  Win32Backend(const Win32Backend&) = delete;
  Win32Backend& operator=(const Win32Backend&) = delete;

  // False when the windows the backend needs could not be made; the reason is in Error().
  bool Ok() const { return application_.Window() != nullptr && application_.Parking() != nullptr; }
  const std::wstring& Error() const { return error_; }

  std::string ExecutablePath() override;
  components::ShowRequest StartupShowRequest() override;
  std::int32_t ScreenPixelsPerInch() override;
  components::TSize TextExtent(const components::TFont& font, const std::string& text) override;
  components::Rgb SystemColor(components::TColor color) override;

  std::unique_ptr<components::FormPeer> CreateFormPeer(components::TForm& form) override;
  std::unique_ptr<components::PanelPeer> CreatePanelPeer(components::TPanel& panel,
                                                         components::ControlPeer& parent) override;
  std::unique_ptr<components::TextPeer> CreateLabelPeer(components::TLabel& label,
                                                        components::ControlPeer& parent) override;
  std::unique_ptr<components::EditPeer> CreateEditPeer(components::TEdit& edit,
                                                       components::ControlPeer& parent) override;
  std::unique_ptr<components::TextPeer> CreateButtonPeer(components::TButton& button,
                                                         components::ControlPeer& parent) override;
  std::unique_ptr<components::TrackBarPeer> CreateTrackBarPeer(
      components::TTrackBar& bar, components::ControlPeer& parent) override;
  std::unique_ptr<components::TimerPeer> CreateTimerPeer(components::TTimer& timer) override;

  void ShowMessageBox(const components::MessageBoxRequest& request) override;
  void Post(std::function<void()> work) override { loop_.Post(std::move(work)); }
  void RunLoop() override { loop_.Run(); }
  void QuitLoop() override { loop_.Quit(); }

  // Runs the loop as RunLoop does until done() holds or ms milliseconds have passed (false
  // then), from inside a report or posted work: for a driver that acts as the user.
  bool RunUntil(const std::function<bool()>& done, DWORD ms) { return loop_.RunUntil(done, ms); }
  HWND ApplicationWindow() const { return application_.Window(); }

  // For the peers.
  HINSTANCE Instance() const override { return instance_; }
  MessageLoop& Loop() override { return loop_; }
  win32backend::ApplicationWindow& Application() override { return application_; }
  FontCache& Fonts() override { return fonts_; }
  const DeviceScale& Scale() const override { return scale_; }
  kit::Containers<HWND>& Containers() override { return containers_; }
  HWND WindowOf(const components::ControlPeer& container) const override;

 private:
  // What the controls need, made ready once, when the first control is made (at the form's
  // first show, after OnCreate): the thread's COM apartment and the common controls (version 6,
  // through the manifest), loaded and their classes registered. Their libraries are imported when
  // first called, so none of it holds up the start.
  void PrepareForControls();

  HINSTANCE instance_ = nullptr;
  bool comInitialized_ = false;
  bool preparedForControls_ = false;
  std::wstring error_;
  std::wstring title_;
  MessageLoop loop_;
  win32backend::ApplicationWindow application_{loop_};
  FontCache fonts_;
  components::ScaleDecision decision_;
  DeviceScale scale_;
  TextMeasure measure_{fonts_, scale_};
  kit::Containers<HWND> containers_;
};

}  // namespace win32backend
