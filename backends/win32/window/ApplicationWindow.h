// The application window: the program's task-bar button, a window without size at the screen's
// centre, captioned with the application title, which owns the forms (they have none of their
// own) and shows while any of them does; beside it a hidden window that keeps the child windows
// whose parent's peer has gone. Its procedure takes what the loop posts to it, and gives its
// activation, minimising, restoring and closing to the forms.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "backends/kit/PeerLife.h"
#include "backends/win32/loop/MessageLoop.h"
#include "components/Backend.h"

namespace win32backend {

// A form as the application window sees it.
class OwnedForm {
 public:
  virtual HWND Window() const = 0;
  virtual components::TForm& Form() const = 0;
  // The application window was minimised or restored: the form goes with it.
  virtual void ApplicationMinimized(bool minimized) = 0;
  // Whether the form's peer still lives after a report.
  virtual kit::PeerLife::Watcher Watch() const = 0;

 protected:
  ~OwnedForm() = default;
};

class ApplicationWindow {
 public:
  static constexpr const wchar_t* kClassName = L"OrbitApplication";
  // The window procedure of the class (registered with the program's others).
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  explicit ApplicationWindow(MessageLoop& loop) : loop_(loop) {}
  ~ApplicationWindow();
  ApplicationWindow(const ApplicationWindow&) = delete;
  ApplicationWindow& operator=(const ApplicationWindow&) = delete;

  // Makes the two windows, of the class registered; false when either could not be made (the
  // system's last error then says why).
  bool Create(HINSTANCE instance, const std::wstring& title);
  // Before the class is unregistered (the destructor does it too).
  void Destroy();
  HWND Window() const { return window_; }
  HWND Parking() const { return parking_; }

  void AddForm(OwnedForm& form);
  void RemoveForm(OwnedForm& form);
  // The application window on the task bar while any form shows.
  void FormShown();
  void FormClosed();
  // The window a message box is owned by while none of the forms is active: the last of the
  // forms that shows, else the application window.
  HWND BoxOwner() const;

 private:
  LRESULT Message(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // The program's minimising and restoring, as the application window goes.
  void Minimized(bool minimized);

  MessageLoop& loop_;
  HWND window_ = nullptr;
  HWND parking_ = nullptr;
  std::vector<OwnedForm*> forms_;
  int shownForms_ = 0;
};

}  // namespace win32backend
