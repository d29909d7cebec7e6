/*
 * Turns civil dates into day numbers and back, so that the working date is the machine's date plus
 * a stored count of days.
 */
#include "platform/clock.h"

namespace platform {

// Days from civil and back after H. Hinnant's public-domain algorithms: exact
// for every proleptic Gregorian date, no tables.
long daysFromCivil(CivilDate date) {
  // Years are counted from March, which puts the leap day last: 1 March 2000 gives era 5, doe 0
  // and day 11017.
  const long y = date.year - (date.month <= 2 ? 1 : 0);
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long m = date.month;
  const long doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + date.day - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

CivilDate civilFromDays(long days) {
  days += 719468;
  const long era = (days >= 0 ? days : days - 146096) / 146097;
  const long doe = days - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
  return CivilDate{year, month, day};
}

CivilDate Clock::systemDate() { return civilFromDays(daysFromCivil(machineDate()) + offsetDays_); }

void Clock::setSystemDate(CivilDate date) {
  // Kept as a difference, not as a date, so the working date moves on when the machine's passes
  // midnight.
  offsetDays_ = daysFromCivil(date) - daysFromCivil(machineDate());
}

}  // namespace platform
