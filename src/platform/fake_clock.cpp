/*
 * Derives the time, date and UTC seconds from one sum, the start time of day plus the ticks
 * passed, so the three readings agree with each other. date_ is the date at tick 0 and is not
 * changed by passing midnight; the days gone by are added on each call.
 */
#include "platform/fake_clock.h"

namespace platform {

namespace {
constexpr std::int64_t HundredthsPerDay = 8640000;

// Hundredths of a second since midnight of the start date (ticks are 1/18.2 s).
std::int64_t elapsedHundredths(std::int64_t start, Ticks ticks) { return start + ticks * 1000 / 182; }

// Rounds down below zero too, where plain division rounds towards zero: -1 hundredth gives day -1,
// not day 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }
}  // namespace

std::int64_t FakeClock::hundredthsOf(TimeOfDay t) {
  return ((t.hour * 60LL + t.minute) * 60 + t.second) * 100 + t.hundredths;
}

TimeOfDay FakeClock::timeOfDay() {
  const std::int64_t total = elapsedHundredths(startHundredths_, ticks_);
  // What is left after whole days, from 0 to 8639999: a total of 8820000 is day 1 with 180000
  // left, which reads as 00:30.
  const std::int64_t inDay = total - floorDiv(total, HundredthsPerDay) * HundredthsPerDay;
  const std::int64_t seconds = inDay / 100;
  return TimeOfDay{static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
                   static_cast<int>(seconds % 60), static_cast<int>(inDay % 100)};
}

CivilDate FakeClock::machineDate() {
  const std::int64_t days = floorDiv(elapsedHundredths(startHundredths_, ticks_), HundredthsPerDay);
  return civilFromDays(daysFromCivil(date_) + static_cast<long>(days));
}

std::int64_t FakeClock::utcSeconds() {
  const std::int64_t total = elapsedHundredths(startHundredths_, ticks_);
  return static_cast<std::int64_t>(daysFromCivil(date_)) * 86400 + floorDiv(total, 100);
}

}  // namespace platform
