#include "platform/mapping_guard.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>

namespace platform::mapping_guard {

namespace {

struct Slot {
  std::atomic<char*> begin{nullptr};
  std::atomic<char*> end{nullptr};
  std::atomic<bool> cut{false};
};

// More than the record files one run holds mapped at once.
constexpr int Slots = 64;

struct Table {
  Slot slots[Slots];
  struct sigaction previous {};
  std::uintptr_t page = 4096;
};

Table& table() {
  static Table t;
  return t;
}

void onBusError(int signal, siginfo_t* info, void* context) {
  Table& t = table();
  char* at = static_cast<char*>(info->si_addr);
  for (Slot& s : t.slots) {
    char* begin = s.begin.load(std::memory_order_relaxed);
    char* end = s.end.load(std::memory_order_relaxed);
    if (begin == nullptr || at < begin || at >= end) continue;
    char* from = reinterpret_cast<char*>(reinterpret_cast<std::uintptr_t>(at) & ~(t.page - 1));
    if (from < begin) from = begin;
    if (::mmap(from, static_cast<std::size_t>(end - from), PROT_READ | PROT_WRITE, MAP_FIXED | MAP_PRIVATE | MAP_ANONYMOUS,
               -1, 0) == MAP_FAILED)
      break;  // cannot mend: fall through to the old behaviour
    s.cut.store(true, std::memory_order_relaxed);
    return;
  }
  // Not a guarded range: what would have happened without this handler.
  if ((t.previous.sa_flags & SA_SIGINFO) != 0 && t.previous.sa_sigaction != nullptr) {
    t.previous.sa_sigaction(signal, info, context);
    return;
  }
  if (t.previous.sa_handler != SIG_DFL && t.previous.sa_handler != SIG_IGN) {
    t.previous.sa_handler(signal);
    return;
  }
  // Returning re-runs the access, which now faults with the default action.
  ::signal(SIGBUS, SIG_DFL);
}

bool install() {
  table().page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  struct sigaction action {};
  action.sa_sigaction = onBusError;
  // The fault is handled where it happened; SIGBUS is not held back during
  // the handler, so a second cut later is handled the same way.
  action.sa_flags = SA_SIGINFO | SA_NODEFER;
  sigemptyset(&action.sa_mask);
  return ::sigaction(SIGBUS, &action, &table().previous) == 0;
}

}  // namespace

int guard(char* begin, std::size_t length) {
  static const bool installed = install();
  if (!installed) return -1;
  for (int i = 0; i < Slots; ++i) {
    Slot& s = table().slots[i];
    char* none = nullptr;
    if (s.begin.load() != nullptr) continue;
    s.cut.store(false);
    s.end.store(begin + length);
    if (s.begin.compare_exchange_strong(none, begin)) return i;
  }
  return -1;
}

void unguard(int slot) {
  if (slot < 0 || slot >= Slots) return;
  Slot& s = table().slots[slot];
  s.begin.store(nullptr);
  s.end.store(nullptr);
  s.cut.store(false);
}

bool cut(int slot) { return slot >= 0 && slot < Slots && table().slots[slot].cut.load(std::memory_order_relaxed); }

}  // namespace platform::mapping_guard
