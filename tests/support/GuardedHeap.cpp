// The C++ heap of a test executable with every block on pages of its own, which become
// inaccessible when the block is freed, and are never handed out again: a touch of freed memory
// faults at once (an access violation, which the test reports) instead of reading whatever lies
// there now; the fault ends the process with a line on stderr and exit code 3. For the tests that
// free a peer inside its own report, where the Windows build has no address sanitizer. Linked into
// an executable, it replaces operator new and delete for all of its C++ code.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

constexpr std::size_t kPage = 4096;
// The address space the blocks are carved from, reserved once; a freed block's pages stay
// reserved and inaccessible.
constexpr std::size_t kReserved = std::size_t{64} << 30;
// Before each block, its length in pages.
constexpr std::size_t kHeader = 16;

char* reservation = nullptr;
std::size_t used = 0;
SRWLOCK lock = SRWLOCK_INIT;

void* Allocate(std::size_t size, std::size_t alignment) {
  if (alignment > kPage / 2) std::abort();  // nothing asks for more
  if (size == 0) size = 1;
  const std::size_t offset = alignment > kHeader ? alignment : kHeader;
  const std::size_t pages = (offset + size + kPage - 1) / kPage;
  AcquireSRWLockExclusive(&lock);
  if (reservation == nullptr)
    reservation = static_cast<char*>(VirtualAlloc(nullptr, kReserved, MEM_RESERVE, PAGE_NOACCESS));
  char* block = nullptr;
  // A page left out after each block: a touch past its end faults as well.
  if (reservation != nullptr && used + (pages + 1) * kPage <= kReserved) {
    block = reservation + used;
    used += (pages + 1) * kPage;
  }
  ReleaseSRWLockExclusive(&lock);
  if (block == nullptr || VirtualAlloc(block, pages * kPage, MEM_COMMIT, PAGE_READWRITE) == nullptr)
    return nullptr;
  *reinterpret_cast<std::size_t*>(block) = pages;
  return block + offset;
}

void Free(void* pointer) {
  if (pointer == nullptr) return;
  // The block starts on the page the pointer lies in: the offset is less than a page.
  char* block = static_cast<char*>(pointer) - (reinterpret_cast<std::uintptr_t>(pointer) % kPage);
  const std::size_t pages = *reinterpret_cast<std::size_t*>(block);
  VirtualFree(block, pages * kPage, MEM_DECOMMIT);
}

// Seen first, before any handler of the stack: Wine (as 64-bit Windows) lets a fault inside a
// window procedure pass silently back to the message loop.
LONG WINAPI Faulted(EXCEPTION_POINTERS* exception) {
  const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
  if (record.ExceptionCode != EXCEPTION_ACCESS_VIOLATION || record.NumberParameters < 2)
    return EXCEPTION_CONTINUE_SEARCH;
  const ULONG_PTR address = record.ExceptionInformation[1];
  const auto first = reinterpret_cast<ULONG_PTR>(reservation);
  if (reservation == nullptr || address < first || address >= first + kReserved)
    return EXCEPTION_CONTINUE_SEARCH;
  std::fprintf(stderr, "a freed block of the heap was touched at %p (code at %p)\n",
               reinterpret_cast<void*>(address), record.ExceptionAddress);
  std::fflush(stderr);
  ExitProcess(3);
}

// Installed before main.
const bool installed = AddVectoredExceptionHandler(1, &Faulted) != nullptr;

void* AllocateOrThrow(std::size_t size, std::size_t alignment) {
  void* block = Allocate(size, alignment);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

}  // namespace

void* operator new(std::size_t size) {
  return AllocateOrThrow(size, alignof(std::max_align_t));
}
void* operator new[](std::size_t size) {
  return AllocateOrThrow(size, alignof(std::max_align_t));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size, alignof(std::max_align_t));
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size, alignof(std::max_align_t));
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* pointer) noexcept {
  Free(pointer);
}
void operator delete[](void* pointer) noexcept {
  Free(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept {
  Free(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept {
  Free(pointer);
}
void operator delete(void* pointer, std::align_val_t) noexcept {
  Free(pointer);
}
void operator delete[](void* pointer, std::align_val_t) noexcept {
  Free(pointer);
}
void operator delete(void* pointer, std::size_t, std::align_val_t) noexcept {
  Free(pointer);
}
void operator delete[](void* pointer, std::size_t, std::align_val_t) noexcept {
  Free(pointer);
}
