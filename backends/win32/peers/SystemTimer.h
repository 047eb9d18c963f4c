// A timer's peer. Windows' own timer message is rounded up to the system tick (about 15.6 ms:
// speed 90 would give some 64 steps a second), so the ticks come from a periodic waitable timer
// (high-resolution where the system has one, else a plain one), whose deadlines the system keeps
// absolute: the n-th falls n intervals after the start, however late the ones before were
// taken. The program's own message loop waits for it beside the messages and reports the tick
// directly (one wait per tick). A modal loop (a message box, moving or sizing the window, a
// menu) waits for messages only: while one runs, a thread of the timer's own waits instead and
// posts the tick to the application window, which every loop dispatches. Either way at most one
// tick is pending: the timer is signalled, not counted, so a late tick brings no burst.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>

#include "backends/win32/loop/MessageLoop.h"
#include "components/Backend.h"

namespace win32backend {

class SystemTimer final : public components::TimerPeer, public LoopTimer {
 public:
  SystemTimer(MessageLoop& loop, components::TTimer& timer);
  ~SystemTimer() override;
  SystemTimer(const SystemTimer&) = delete;
  SystemTimer& operator=(const SystemTimer&) = delete;

  bool Start(std::uint32_t intervalMs) override;
  void Stop() override;

  HANDLE Handle() const override { return waitable_; }
  void Fire() override;
  void Deliver(LPARAM run) override;

 private:
  static DWORD WINAPI ModalThread(void* self);
  bool EnsureThread();

  MessageLoop& loop_;
  components::TTimer& timer_;
  std::uint32_t id_;
  HANDLE waitable_ = nullptr;
  HANDLE stop_ = nullptr;
  HANDLE thread_ = nullptr;
  std::atomic<LPARAM> run_{0};  // the run whose ticks count; 0: stopped
  LPARAM lastRun_ = 0;
  std::atomic<bool> pending_{false};  // a posted tick is in the queue
};

// The due time and period of a waitable timer for an interval: the first deadline one interval
// from now (relative, in 100 ns), then one every interval (in ms, as the system takes it).
struct TimerDue {
  std::int64_t relativeDue = 0;
  std::int32_t periodMs = 0;
};
TimerDue TimerDueFor(std::uint32_t intervalMs);

}  // namespace win32backend
