// A form's peer: a top-level window of the program's own class, owned by the application
// window (so it has no task-bar button of its own), with its frame, system menu, minimise,
// maximise and close buttons. Its bounds are its outer bounds as Windows counts them.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "backends/kit/Containers.h"
#include "backends/kit/LayerCalls.h"
#include "backends/kit/PeerLife.h"
#include "backends/win32/PeerHost.h"
#include "backends/win32/window/ApplicationWindow.h"
#include "backends/win32/window/GdiScreen.h"

namespace win32backend {

class FormWindow final : public components::FormPeer, public OwnedForm {
 public:
  FormWindow(PeerHost& backend, components::TForm& form);
  ~FormWindow() override;
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  static void ForgetClass(HINSTANCE instance);
  static bool DefineClass(HINSTANCE instance, HICON icon, HICON smallIcon);
  // The form a window belongs to (the window itself or a child of it), or nullptr.
  static FormWindow* Containing(HWND window);
  // A child window got the focus: its form remembers it, to give it back when the form is
  // activated again, as Windows' dialogs do.
  static void NoteFocus(HWND child);

  HWND Window() const override { return window_; }
  components::TForm& Form() const override { return form_; }
  // How far the client area is scrolled, in device pixels: its child windows and the screen's
  // drawing are moved by it, the layer's coordinates are not.
  POINT ScrollOffset() const { return POINT{scrollX_, scrollY_}; }
  void ApplicationMinimized(bool minimized) override;
  kit::PeerLife::Watcher Watch() const override { return life_.Watch(); }
  // A child window that goes while it has the keyboard focus leaves it to the form, as
  // ClearFocus does: the keys (Tab) still reach the form.
  void TakeFocusFrom(HWND child);

  void SetName(const std::string& name) override;
  void SetBounds(const components::TRect& bounds) override;
  void SetVisible(bool visible) override;
  void SetEnabled(bool enabled) override;
  void SetFont(const components::TFont&, components::Rgb) override {}
  // The window's own focus, on no control.
  void SetFocus() override { ClearFocus(); }
  void SetAccessibleName(const std::string& name) override;
  void SetText(const std::string& text) override;
  components::PaintDevice& Screen() override { return *screen_; }
  void SetColor(components::TColor color, components::Rgb screen) override;
  void SetScrollExtent(std::int32_t right, std::int32_t bottom) override;
  void Show(components::ShowRequest request) override;
  void ClearFocus() override;
  void ScrollIntoView(const components::TRect& area) override;
  void Close() override;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam);
  void Paint();
  void Erase(HDC dc);
  void ReportSize();
  void Activated(bool active);
  void UpdateScrollBars();
  void ScrollBy(int bar, WORD request);
  // Scrolls the client area along one bar to a position in device pixels, within its range.
  void ScrollTo(int bar, int position);

  PeerHost& backend_;
  components::TForm& form_;
  HWND window_ = nullptr;
  std::unique_ptr<GdiScreen> screen_;
  COLORREF color_ = 0;
  HWND lastFocus_ = nullptr;
  std::int32_t extentRight_ = 0, extentBottom_ = 0;
  int scrollX_ = 0, scrollY_ = 0;
  // Inside a call of the layer: a size change is the layer's, not reported.
  kit::LayerCalls layerCalls_;
  bool minimized_ = false;
  bool shown_ = false;
  kit::Containers<HWND>::Entry container_;
  // Watched across every report after which the peer goes on: a handler may free it.
  kit::PeerLife life_;
};

}  // namespace win32backend
