#pragma once
// The three figures of the memory report, as this platform can measure them.
#include <cstdint>

namespace platform {

struct MemoryFigures {
  std::uint64_t farBytes = 0;     // MemAvailable of the machine
  std::uint64_t stackBytes = 0;   // stack limit minus what is in use now
  std::uint64_t dgroupBytes = 0;  // no small data area here: always 0
};

MemoryFigures measureMemory();

}  // namespace platform
