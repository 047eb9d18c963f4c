#include "backends/qt/startup/ProcessTuning.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTimer>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

namespace qtbackend {
namespace {

// From start until the memory that only start-up used is given back.
constexpr int kStartupSettlesMs = 1000;
// The smallest block that gets a mapping of its own (the C library's starting value).
constexpr int kMappedBlockBytes = 128 * 1024;

// The lowest address of the main thread's stack mapping, or nullptr.
char* MainStackBottom() {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    if (line.size() < 7 || line.compare(line.size() - 7, 7, "[stack]") != 0) continue;
    void* bottom = nullptr;
    return std::sscanf(line.c_str(), "%p", &bottom) == 1 ? static_cast<char*>(bottom) : nullptr;
  }
  return nullptr;
}

// Gives back what only start-up used: the free pages inside the heap, and the main thread's
// stack below the frames in use now (start-up's text layout reaches some 80 kB deep; the
// running window stays far above that). The pages are the system's again until touched anew.
// Runs on the main thread from the event loop, a few frames deep.
void ReleaseStartupMemory() {
  malloc_trim(0);
  const auto page = static_cast<std::ptrdiff_t>(sysconf(_SC_PAGESIZE));
  char* const bottom = MainStackBottom();
  char here = 0;
  char* const hereAddress = &here;
  // Two pages of margin below this frame's page, for the calls made from here.
  char* const top = hereAddress -
                    static_cast<std::ptrdiff_t>(reinterpret_cast<std::uintptr_t>(hereAddress) &
                                                static_cast<std::uintptr_t>(page - 1)) -
                    2 * page;
  const auto from = reinterpret_cast<std::uintptr_t>(bottom);
  const auto to = reinterpret_cast<std::uintptr_t>(top);
  if (bottom != nullptr && to > from) madvise(bottom, to - from, MADV_DONTNEED);
}

}  // namespace

ProcessTuning::ProcessTuning() {
  // Qt's threads (the X event reader, the accessibility bridge's bus connection) would each get
  // a heap of their own from the C library, a few dozen kilobytes apiece that stay for the whole
  // run; the little they allocate shares the main heap instead. Set before any thread starts.
  mallopt(M_ARENA_MAX, 1);
  // A block of this size or more is mapped on its own and unmapped when freed. The C library
  // would otherwise raise this bound to the size of the first large block freed (up to 32 MB),
  // so that the copies a long pasted text passes through (the clipboard's transfer, the field's
  // text in UTF-16 and in UTF-8) later stay in the heap after they are freed, tens of megabytes
  // for a 10 MB paste, and only the top of the heap can be given back.
  mallopt(M_MMAP_THRESHOLD, kMappedBlockBytes);
}

void ProcessTuning::QtStarted() {
  // The window is made, shown and painted well within this.
  QTimer::singleShot(kStartupSettlesMs, QCoreApplication::instance(), ReleaseStartupMemory);
}

void ProcessTuning::GiveBackFreedMemory() {
  malloc_trim(0);
}

}  // namespace qtbackend
