#include "backends/win32/peers/SystemTimer.h"

#include <algorithm>

#include "components/Events.h"

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace win32backend {

TimerDue TimerDueFor(std::uint32_t intervalMs) {
  // The system's period is a LONG of milliseconds: the layer's longest interval fits.
  const std::uint32_t period = std::min<std::uint32_t>(intervalMs, 0x7FFFFFFF);
  return {-static_cast<std::int64_t>(period) * 10'000, static_cast<std::int32_t>(period)};
}

SystemTimer::SystemTimer(MessageLoop& loop, components::TTimer& timer)
    : loop_(loop), timer_(timer), id_(loop.AddTimer(*this)) {}

SystemTimer::~SystemTimer() {
  Stop();
  if (thread_ != nullptr) {
    SetEvent(stop_);
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
  }
  if (stop_ != nullptr) CloseHandle(stop_);
  if (waitable_ != nullptr) CloseHandle(waitable_);
  loop_.RemoveTimer(id_);
}

bool SystemTimer::EnsureThread() {
  if (thread_ != nullptr) return true;
  if (stop_ == nullptr) stop_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (stop_ == nullptr) return false;
  thread_ = CreateThread(nullptr, 64 * 1024, &ModalThread, this, STACK_SIZE_PARAM_IS_A_RESERVATION,
                         nullptr);
  // Its ticks are the program's speed while a modal loop runs: it must not wait behind others.
  if (thread_ != nullptr) SetThreadPriority(thread_, THREAD_PRIORITY_TIME_CRITICAL);
  return thread_ != nullptr;
}

bool SystemTimer::Start(std::uint32_t intervalMs) {
  Stop();
  if (waitable_ == nullptr) {
    // High resolution from Windows 10 1803 on; before that the flag is refused.
    waitable_ = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                       TIMER_ALL_ACCESS);
    if (waitable_ == nullptr) waitable_ = CreateWaitableTimerW(nullptr, FALSE, nullptr);
  }
  // No waitable timer or no thread for the modal loops: the system has no timer to give.
  if (waitable_ == nullptr || !EnsureThread()) return false;
  const TimerDue due = TimerDueFor(intervalMs);
  LARGE_INTEGER first;
  first.QuadPart = due.relativeDue;
  if (SetWaitableTimer(waitable_, &first, due.periodMs, nullptr, nullptr, FALSE) == FALSE) {
    return false;
  }
  pending_ = false;
  run_ = ++lastRun_;
  loop_.TimerRunning(*this, true);
  return true;
}

void SystemTimer::Stop() {
  if (run_ == 0) return;
  run_ = 0;  // a tick still queued is dropped when it arrives
  CancelWaitableTimer(waitable_);
  // Cancelling leaves a tick that came due meanwhile signalled, and setting the timer again need
  // not clear it: taken here, it cannot come right after the next start.
  WaitForSingleObject(waitable_, 0);
  loop_.TimerRunning(*this, false);
}

void SystemTimer::Fire() {
  // A tick the thread posted is still on its way: this one is the same tick.
  if (run_ == 0 || pending_) return;
  components::events::TimerFired(timer_);
}

void SystemTimer::Deliver(LPARAM run) {
  if (run != run_ || run == 0) return;
  pending_ = false;
  components::events::TimerFired(timer_);
}

DWORD WINAPI SystemTimer::ModalThread(void* data) {
  auto& self = *static_cast<SystemTimer*>(data);
  const HANDLE idle[2] = {self.stop_, self.loop_.ModalEvent()};
  const HANDLE ticking[2] = {self.stop_, self.waitable_};
  for (;;) {
    // Asleep until a modal loop runs.
    if (WaitForMultipleObjects(2, idle, FALSE, INFINITE) != WAIT_OBJECT_0 + 1) return 0;
    if (WaitForMultipleObjects(2, ticking, FALSE, INFINITE) != WAIT_OBJECT_0 + 1) return 0;
    const LPARAM run = self.run_;
    if (run != 0 && !self.pending_.exchange(true)) {
      if (PostMessageW(self.loop_.Target(), kTickMessage, self.id_, run) == FALSE) {
        self.pending_ = false;
      }
    }
  }
}

}  // namespace win32backend
