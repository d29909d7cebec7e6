/*
 * Counts ticks from the object's creation on the steady clock, while date and time of day come
 * from the real-time clock, so the two are never mixed.
 */
#include "platform/real_clock.h"

#include <ctime>
#include <thread>

namespace platform {

namespace {
std::tm localNow(long* nanoseconds) {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm tm{};
  localtime_r(&ts.tv_sec, &tm);
  if (nanoseconds != nullptr) *nanoseconds = ts.tv_nsec;
  return tm;
}
}  // namespace

RealClock::RealClock() : start_(std::chrono::steady_clock::now()) {}

// Whole milliseconds are converted, rounding down: 1000 ms gives 91000 / 5000 = 18 ticks.
Ticks RealClock::now() {
  const auto elapsed = std::chrono::steady_clock::now() - start_;
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count();
  // 18.2 ticks a second = 91 ticks every 5 s; integer maths keeps it exact.
  return static_cast<Ticks>(ns / 1000000 * 91 / 5000);
}

TimeOfDay RealClock::timeOfDay() {
  long ns = 0;
  const std::tm tm = localNow(&ns);
  return TimeOfDay{tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ns / 10000000)};
}

// The tm structure counts years from 1900 and months from 0.
CivilDate RealClock::machineDate() {
  const std::tm tm = localNow(nullptr);
  return CivilDate{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

std::int64_t RealClock::utcSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return ts.tv_sec;
}

// One tick left gives 5090 / 91 = 55 ms; after 54 ms only 4914 / 5000 = 0 ticks would have passed.
std::chrono::milliseconds RealClock::untilDeadline(Ticks deadline) {
  const Ticks left = deadline - now();
  if (left <= 0) return std::chrono::milliseconds(0);
  // Round up so a wait never ends a tick early.
  return std::chrono::milliseconds((left * 5000 + 90) / 91);
}

void RealClock::sleepUntil(Ticks deadline) {
  while (now() < deadline) std::this_thread::sleep_for(untilDeadline(deadline));
}

}  // namespace platform
