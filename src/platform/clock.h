#pragma once
// Time as the program sees it: clock ticks at 18.2 a second for timed waits,
// the time of day, and the system date with the in-process working-date offset
// that stands in for setting the machine's date.
#include <cstdint>

namespace platform {

// Clock ticks since an arbitrary start; 18.2 per second.
using Ticks = std::int64_t;
inline constexpr double TicksPerSecond = 18.2;

struct CivilDate {
  int year = 1980;  // four digits
  int month = 1;
  int day = 1;
  friend constexpr bool operator==(CivilDate, CivilDate) = default;
};

struct TimeOfDay {
  int hour = 0;
  int minute = 0;
  int second = 0;
  int hundredths = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual Ticks now() = 0;
  virtual TimeOfDay timeOfDay() = 0;
  // The machine's date (before the working-date offset).
  virtual CivilDate machineDate() = 0;
  // Seconds since 1970-01-01 00:00 UTC: the real moment, which the working
  // date never moves (stamps in files read by other programs).
  virtual std::int64_t utcSeconds() = 0;
  // Blocks until the tick count reaches the deadline (used for pauses such
  // as box growth; key waits go through Terminal::readKey instead).
  virtual void sleepUntil(Ticks deadline) = 0;

  // The system date the program reads: the machine's date moved by the
  // working-date offset.
  CivilDate systemDate();
  // "Set the system date": only this process sees the new date.
  void setSystemDate(CivilDate date);
  // "Put the date back": drop the offset.
  void restoreSystemDate() { offsetDays_ = 0; }
  long workingDateOffset() const { return offsetDays_; }

 private:
  long offsetDays_ = 0;
};

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
long daysFromCivil(CivilDate date);
CivilDate civilFromDays(long days);

}  // namespace platform
