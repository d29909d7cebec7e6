#include "platform/memory_report.h"

#include <pthread.h>

#include <fstream>
#include <string>

namespace platform {

namespace {
std::uint64_t memAvailableBytes() {
  std::ifstream in("/proc/meminfo");
  std::string name;
  std::uint64_t kib = 0;
  std::string unit;
  while (in >> name >> kib) {
    std::getline(in, unit);
    if (name == "MemAvailable:") return kib * 1024;
  }
  return 0;
}

// The stack grows down from its top; what is left is the distance from the
// current frame to the lowest address the stack may reach.
std::uint64_t stackLeftBytes() {
  pthread_attr_t attr;
  if (pthread_getattr_np(pthread_self(), &attr) != 0) return 0;
  void* low = nullptr;
  std::size_t size = 0;
  const bool ok = pthread_attr_getstack(&attr, &low, &size) == 0;
  pthread_attr_destroy(&attr);
  if (!ok) return 0;
  volatile char here = 0;
  const auto sp = reinterpret_cast<std::uintptr_t>(&here);
  const auto base = reinterpret_cast<std::uintptr_t>(low);
  return sp > base ? sp - base : 0;
}
}  // namespace

MemoryFigures measureMemory() { return MemoryFigures{memAvailableBytes(), stackLeftBytes(), 0}; }

}  // namespace platform
