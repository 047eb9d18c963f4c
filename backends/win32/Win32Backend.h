// The component layer on the Windows API itself: user32, gdi32, comctl32 and kernel32, the W
// functions throughout (the layer's UTF-8 converted at the boundary).
#pragma once

#include <windows.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "backends/win32/FontCache.h"
#include "backends/win32/window/DeviceScale.h"
#include "components/Backend.h"

namespace win32backend {

class FormWindow;
class SystemTimer;

// Messages of the program's own, posted to its application window so that every loop that
// dispatches (its own, a message box's, the move and size loop) delivers them.
inline constexpr UINT kTickMessage = WM_APP + 1;   // wParam: timer id, lParam: its run
inline constexpr UINT kWorkMessage = WM_APP + 2;   // one item of posted work
inline constexpr UINT kDeferredSize = WM_APP + 3;  // to a form: report its size from the loop

class Win32Backend final : public components::Backend {
 public:
  Win32Backend();
  ~Win32Backend() override;
  Win32Backend(const Win32Backend&) = delete;
  Win32Backend& operator=(const Win32Backend&) = delete;

  // False when the windows the backend needs could not be made; the reason is in Error().
  bool Ok() const { return appWindow_ != nullptr && parking_ != nullptr; }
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
  void Post(std::function<void()> work) override;
  void RunLoop() override;
  void QuitLoop() override;

  // Runs the loop as RunLoop does until done() holds or ms milliseconds have passed (false
  // then), from inside a report or posted work: for a driver that acts as the user.
  bool RunUntil(const std::function<bool()>& done, DWORD ms);

  // For the peers.
  HINSTANCE Instance() const { return instance_; }
  HWND ApplicationWindow() const { return appWindow_; }
  // A hidden window that keeps the child windows whose parent's peer has gone.
  HWND ParkingWindow() const { return parking_; }
  FontCache& Fonts() { return fonts_; }
  // Between the layer's pixels and the device's, as the scale rule decided at start.
  const DeviceScale& Scale() const { return scale_; }
  // The window behind a form's or panel's peer.
  HWND WindowOf(const components::ControlPeer& container) const;
  void AddContainer(const components::ControlPeer& peer, HWND window);
  void RemoveContainer(const components::ControlPeer& peer);
  void AddForm(FormWindow& form);
  void RemoveForm(FormWindow& form);
  // The application window on the task bar while any form shows.
  void FormShown();
  void FormClosed();
  // The program's minimising and restoring, as the application window goes.
  void ApplicationMinimized(bool minimized);
  std::uint32_t AddTimer(SystemTimer& timer);
  void RemoveTimer(std::uint32_t id);
  // A timer's handle joins the loop's wait while the timer runs.
  void TimerRunning(SystemTimer& timer, bool running);
  // Set while a modal loop that the program does not run is running (a message box, moving or
  // sizing, a menu): the timers' own threads deliver the ticks then.
  HANDLE ModalEvent() const { return modal_; }
  void EnterModal();
  void LeaveModal();
  bool Quitting() const { return quitting_; }

  // The application window's procedure, for what is posted to it.
  LRESULT ApplicationMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void RunPostedWork();
  // A text's extent in a font on the measuring context, in device pixels.
  SIZE Measure(HFONT font, const std::wstring& text);
  // One wait for a message or a tick, at most timeout ms, and what it brought handled; false
  // when the loop is to end.
  bool Step(DWORD timeout);

  HINSTANCE instance_ = nullptr;
  std::wstring error_;
  std::wstring title_;
  HWND appWindow_ = nullptr;
  HWND parking_ = nullptr;
  HDC measure_ = nullptr;
  FontCache fonts_;
  components::ScaleDecision decision_;
  DeviceScale scale_;
  std::unordered_map<const components::ControlPeer*, HWND> containers_;
  std::vector<FormWindow*> forms_;
  std::unordered_map<std::uint32_t, SystemTimer*> timers_;
  std::uint32_t nextTimer_ = 1;
  std::vector<SystemTimer*> running_;
  std::vector<HANDLE> waits_;  // their handles, in the same order
  HANDLE modal_ = nullptr;
  int modalDepth_ = 0;
  struct Posted {
    std::uint64_t quits = 0;  // the number of quits when it was posted
    std::function<void()> work;
  };
  std::deque<Posted> work_;
  std::uint64_t quits_ = 0;
  int shownForms_ = 0;
  bool quitting_ = false;
};

// A modal loop of the system's running while it lives.
class ModalScope {
 public:
  explicit ModalScope(Win32Backend& backend) : backend_(backend) { backend_.EnterModal(); }
  ~ModalScope() { backend_.LeaveModal(); }
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;

 private:
  Win32Backend& backend_;
};

// The text a message box shows: what the layer chose to show of the message, and how many
// characters it left out. The system's box lays out all of its text, which takes seconds for a
// megabyte.
std::wstring MessageBoxText(const components::MessageBoxRequest& request);

}  // namespace win32backend
