#include "backends/win32/SystemTimer.h"

#include "backends/win32/TickSchedule.h"
#include "components/Events.h"

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace win32backend {

struct SystemTimer::Run {
  HWND target = nullptr;
  UINT_PTR timerId = 0;
  LPARAM run = 0;
  std::atomic<bool>* pending = nullptr;
  HANDLE waitable = nullptr;
  HANDLE stop = nullptr;
  HANDLE thread = nullptr;
  std::int64_t frequency = 0;
  std::uint32_t intervalMs = 0;
  std::int64_t start = 0;
};

namespace {
std::int64_t Now() {
  LARGE_INTEGER count;
  QueryPerformanceCounter(&count);
  return count.QuadPart;
}

HANDLE MakeWaitableTimer() {
  // High resolution from Windows 10 1803 on; before that the flag is refused.
  HANDLE timer = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                        TIMER_ALL_ACCESS);
  if (timer == nullptr) timer = CreateWaitableTimerW(nullptr, FALSE, nullptr);
  return timer;
}
}  // namespace

SystemTimer::SystemTimer(Win32Backend& backend, components::TTimer& timer)
    : backend_(backend), timer_(timer), id_(backend.AddTimer(*this)) {}

SystemTimer::~SystemTimer() {
  Stop();
  backend_.RemoveTimer(id_);
}

bool SystemTimer::Start(std::uint32_t intervalMs) {
  Stop();
  auto* run = new Run;
  run->target = backend_.ApplicationWindow();
  run->timerId = id_;
  run->run = ++lastRun_;
  run->pending = &pending_;
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  run->frequency = frequency.QuadPart;
  run->intervalMs = intervalMs;
  run->waitable = MakeWaitableTimer();
  run->stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  pending_ = false;
  run->start = Now();
  if (run->waitable != nullptr && run->stop != nullptr) {
    run->thread =
        CreateThread(nullptr, 64 * 1024, &Thread, run, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  }
  if (run->thread == nullptr) {
    // The system has no timer to give.
    if (run->waitable != nullptr) CloseHandle(run->waitable);
    if (run->stop != nullptr) CloseHandle(run->stop);
    delete run;
    return false;
  }
  // The ticks are the program's speed: the thread that makes them must not wait behind others.
  SetThreadPriority(run->thread, THREAD_PRIORITY_TIME_CRITICAL);
  current_ = run;
  run_ = run->run;
  return true;
}

void SystemTimer::Stop() {
  run_ = 0;  // a tick still queued is dropped when it arrives
  if (current_ == nullptr) return;
  SetEvent(current_->stop);
  WaitForSingleObject(current_->thread, INFINITE);
  CloseHandle(current_->thread);
  CloseHandle(current_->waitable);
  CloseHandle(current_->stop);
  delete current_;
  current_ = nullptr;
}

void SystemTimer::Deliver(LPARAM run) {
  if (run != run_ || run == 0) return;
  pending_ = false;  // the next deadline may post again
  components::events::TimerFired(timer_);
}

DWORD WINAPI SystemTimer::Thread(void* data) {
  const auto& run = *static_cast<Run*>(data);
  TickSchedule schedule(run.frequency, run.intervalMs, run.start);
  const HANDLE handles[2] = {run.stop, run.waitable};
  for (;;) {
    const std::int64_t wait = schedule.WaitFrom(Now());
    if (wait > 0) {
      LARGE_INTEGER due;
      due.QuadPart = -wait;  // relative, in 100 ns
      if (SetWaitableTimer(run.waitable, &due, 0, nullptr, nullptr, FALSE) == FALSE) return 1;
      if (WaitForMultipleObjects(2, handles, FALSE, INFINITE) != WAIT_OBJECT_0 + 1) return 0;
      // A plain waitable timer can wake a little before a deadline that is not on its tick.
      if (schedule.WaitFrom(Now()) > 0) continue;
    } else if (WaitForSingleObject(run.stop, 0) == WAIT_OBJECT_0) {
      return 0;
    }
    if (!run.pending->exchange(true)) {
      if (PostMessageW(run.target, kTickMessage, run.timerId, run.run) == FALSE) {
        run.pending->store(false);
      }
    }
    schedule.Advance(Now());
  }
}

}  // namespace win32backend
