// A timer's peer. Windows' own timer message is rounded up to the system tick (about 15.6 ms:
// speed 90 would give some 64 steps a second), so the ticks come from a thread of the timer's
// own that waits for absolute deadlines on the performance counter with a high-resolution
// waitable timer (where the system has one, else a plain one) and posts one tick at a time to
// the application window, which every loop dispatches (its own, a message box's, moving and
// sizing). At most one tick is pending: a deadline that passes while one is still queued brings
// none, so a late tick brings no burst.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>

#include "backends/win32/Win32Backend.h"

namespace win32backend {

class SystemTimer final : public components::TimerPeer {
 public:
  SystemTimer(Win32Backend& backend, components::TTimer& timer);
  ~SystemTimer() override;
  SystemTimer(const SystemTimer&) = delete;
  SystemTimer& operator=(const SystemTimer&) = delete;

  bool Start(std::uint32_t intervalMs) override;
  void Stop() override;

  // A tick message of run `run` arrived.
  void Deliver(LPARAM run);

 private:
  struct Run;
  static DWORD WINAPI Thread(void* run);

  Win32Backend& backend_;
  components::TTimer& timer_;
  std::uint32_t id_;
  LPARAM run_ = 0;  // the run whose ticks count; 0: stopped
  LPARAM lastRun_ = 0;
  Run* current_ = nullptr;
  std::atomic<bool> pending_{false};
};

}  // namespace win32backend
