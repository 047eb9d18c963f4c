#include "backends/win32/loop/MessageLoop.h"

#include <algorithm>

namespace win32backend {

MessageLoop::MessageLoop() : modal_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

MessageLoop::~MessageLoop() {
  if (modal_ != nullptr) CloseHandle(modal_);
}

void MessageLoop::Post(std::function<void()> work) {
  work_.push_back({quits_, std::move(work)});
  PostMessageW(target_, kWorkMessage, 0, 0);
}

void MessageLoop::RunPostedWork() {
  if (work_.empty()) return;
  Posted posted = std::move(work_.front());
  work_.pop_front();
  // Work of a loop that has been told to end is dropped.
  if (quitting_ || posted.quits != quits_) return;
  posted.work();
}

void MessageLoop::DeliverTick(WPARAM id, LPARAM run) {
  if (quitting_) return;
  const auto found = timers_.find(static_cast<std::uint32_t>(id));
  if (found != timers_.end()) found->second->Deliver(run);
}

bool MessageLoop::Step(DWORD timeout) {
  // One wait for the next message or tick, whichever comes first; a message is taken once the
  // wait says there is one.
  const auto count = static_cast<DWORD>(waits_.size());
  const DWORD woken =
      MsgWaitForMultipleObjectsEx(count, waits_.data(), timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  if (woken < WAIT_OBJECT_0 + count) {
    running_[woken - WAIT_OBJECT_0]->Fire();
    return !quitting_;
  }
  MSG message;
  if (woken != WAIT_OBJECT_0 + count || PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) == FALSE) {
    return !quitting_;
  }
  if (message.message == WM_QUIT) return false;
  TranslateMessage(&message);
  DispatchMessageW(&message);
  return !quitting_;
}

void MessageLoop::Run() {
  // A quit of an earlier program's (whose loop never ran) is not this one's.
  quitting_ = false;
  MSG stale;
  while (PeekMessageW(&stale, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE) {
  }
  while (Step(INFINITE)) {
  }
  // The quit has ended every loop it was for; a box of a later program must not meet it.
  while (PeekMessageW(&stale, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE) {
  }
  work_.clear();
}

bool MessageLoop::RunUntil(const std::function<bool()>& done, DWORD ms) {
  const ULONGLONG end = GetTickCount64() + ms;
  while (!done()) {
    const ULONGLONG now = GetTickCount64();
    if (now >= end || quitting_) return done();
    if (!Step(static_cast<DWORD>(std::min<ULONGLONG>(end - now, 5)))) {
      // The loop is to end: the quit is left for the loops outside this one (a box's too).
      PostQuitMessage(0);
      return done();
    }
  }
  return true;
}

void MessageLoop::Quit() {
  quitting_ = true;
  ++quits_;
  // Ends the loop of a message box (or of moving or sizing) on the way out. Not otherwise: a
  // quit before the loop has started (the window could not be built) would close the error box
  // that follows at once.
  if (modalDepth_ > 0) PostQuitMessage(0);
}

std::uint32_t MessageLoop::AddTimer(LoopTimer& timer) {
  const std::uint32_t id = nextTimer_++;
  timers_[id] = &timer;
  return id;
}

void MessageLoop::RemoveTimer(std::uint32_t id) {
  timers_.erase(id);
}

void MessageLoop::TimerRunning(LoopTimer& timer, bool running) {
  const auto found = std::find(running_.begin(), running_.end(), &timer);
  if (found != running_.end()) {
    waits_.erase(waits_.begin() + (found - running_.begin()));
    running_.erase(found);
  }
  // The wait takes at most MAXIMUM_WAIT_OBJECTS - 1 handles beside the messages.
  if (running && running_.size() + 1 < MAXIMUM_WAIT_OBJECTS) {
    running_.push_back(&timer);
    waits_.push_back(timer.Handle());
  }
}

void MessageLoop::EnterModal() {
  if (modalDepth_++ == 0) SetEvent(modal_);
}

void MessageLoop::LeaveModal() {
  if (--modalDepth_ == 0) ResetEvent(modal_);
}

}  // namespace win32backend
