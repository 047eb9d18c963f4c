// The program's message loop: one wait for the next message or for a running timer's tick,
// the work posted to it, the end it is told, and whether a modal loop of the system's runs (a
// message box, moving or sizing a window, a menu), during which the timers' own threads deliver
// the ticks.
#pragma once

#include <windows.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <unordered_map>
#include <vector>

namespace win32backend {

// Messages of the program's own, posted to its application window so that every loop that
// dispatches (its own, a message box's, the move and size loop) delivers them.
inline constexpr UINT kTickMessage = WM_APP + 1;   // wParam: timer id, lParam: its run
inline constexpr UINT kWorkMessage = WM_APP + 2;   // one item of posted work
inline constexpr UINT kDeferredSize = WM_APP + 3;  // to a form: report its size from the loop

// A timer as the loop sees it: a handle to wait for while it runs, and its ticks.
class LoopTimer {
 public:
  // The handle the loop waits for while the timer runs.
  virtual HANDLE Handle() const = 0;
  // The loop saw the handle signalled.
  virtual void Fire() = 0;
  // A tick that the timer's thread posted arrived (lParam: the run it was posted for).
  virtual void Deliver(LPARAM run) = 0;

 protected:
  ~LoopTimer() = default;
};

class MessageLoop {
 public:
  MessageLoop();
  ~MessageLoop();
  MessageLoop(const MessageLoop&) = delete;
  MessageLoop& operator=(const MessageLoop&) = delete;

  // The window the posted work and the modal loops' ticks are sent to: the application window.
  void SetTarget(HWND window) { target_ = window; }
  HWND Target() const { return target_; }

  void Post(std::function<void()> work);
  void Run();
  void Quit();
  bool Quitting() const { return quitting_; }
  // Runs the loop as Run does until done() holds or ms milliseconds have passed (false then),
  // from inside a report or posted work.
  bool RunUntil(const std::function<bool()>& done, DWORD ms);

  // What the target's procedure hands on: the next posted work, a posted tick.
  void RunPostedWork();
  void DeliverTick(WPARAM id, LPARAM run);

  std::uint32_t AddTimer(LoopTimer& timer);
  void RemoveTimer(std::uint32_t id);
  // A timer's handle joins the loop's wait while the timer runs.
  void TimerRunning(LoopTimer& timer, bool running);

  // Set while a modal loop that the program does not run is running.
  HANDLE ModalEvent() const { return modal_; }
  void EnterModal();
  void LeaveModal();

 private:
  // One wait for a message or a tick, at most timeout ms, and what it brought handled; false
  // when the loop is to end.
  bool Step(DWORD timeout);

  HWND target_ = nullptr;
  std::unordered_map<std::uint32_t, LoopTimer*> timers_;
  std::uint32_t nextTimer_ = 1;
  std::vector<LoopTimer*> running_;
  std::vector<HANDLE> waits_;  // their handles, in the same order
  HANDLE modal_ = nullptr;
  int modalDepth_ = 0;
  struct Posted {
    std::uint64_t quits = 0;  // the number of quits when it was posted
    std::function<void()> work;
  };
  std::deque<Posted> work_;
  std::uint64_t quits_ = 0;
  bool quitting_ = false;
};

// A modal loop of the system's running while it lives.
class ModalScope {
 public:
  explicit ModalScope(MessageLoop& loop) : loop_(loop) { loop_.EnterModal(); }
  ~ModalScope() { loop_.LeaveModal(); }
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;

 private:
  MessageLoop& loop_;
};

}  // namespace win32backend
