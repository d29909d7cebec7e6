/*
 * Checks day-number arithmetic, then the two clocks built on it. The fake clock moves only when a
 * test advances it or sets its date, so exact dates and times can be expected; the real clock is
 * held to ordering and plausible ranges. The working date is kept as an offset in days from the
 * machine date.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/fake_clock.h"
#include "platform/real_clock.h"

namespace platform {
namespace {

TEST(CivilDays, KnownDatesAndRoundTrip) {
  struct Case {
    CivilDate date;
    long days;
  };
  // Day 0 is 1 January 1970 and earlier dates are negative. The 1900 and 2100 rows lie just after
  // a February without a 29th, the 2000 rows on either side of one that has it.
  const Case cases[] = {
      {{1970, 1, 1}, 0},         {{1969, 12, 31}, -1},     {{1980, 1, 1}, 3652},
      {{1988, 8, 8}, 6794},      {{2000, 2, 29}, 11016},   {{2000, 3, 1}, 11017},
      {{1900, 3, 1}, -25508},    {{2079, 12, 31}, 40176},  {{2100, 3, 1}, 47541},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(daysFromCivil(c.date), c.days) << c.date.year << "-" << c.date.month << "-" << c.date.day;
    EXPECT_EQ(civilFromDays(c.days), c.date) << c.days;
  }
  // Every day from a year before the 1980 to 2079 window to a year after it must survive the trip
  // both ways.
  for (long d = daysFromCivil({1979, 1, 1}); d <= daysFromCivil({2081, 1, 1}); ++d) {
    const CivilDate date = civilFromDays(d);
    ASSERT_EQ(daysFromCivil(date), d);
    ASSERT_TRUE(date.month >= 1 && date.month <= 12 && date.day >= 1 && date.day <= 31);
  }
}

TEST(WorkingDate, OffsetFollowsTheMachineDate) {
  FakeClock clock({1988, 8, 8});
  EXPECT_EQ(clock.systemDate(), (CivilDate{1988, 8, 8}));
  clock.setSystemDate({1989, 3, 1});
  // From 8 August 1988 to 1 March 1989: 23 days left in August, 153 to the end of January, 28 in
  // February and 1 in March.
  EXPECT_EQ(clock.workingDateOffset(), 205);
  EXPECT_EQ(clock.systemDate(), (CivilDate{1989, 3, 1}));
  // A day later on the machine is a day later in the working date too.
  clock.setMachineDate({1988, 8, 9});
  EXPECT_EQ(clock.systemDate(), (CivilDate{1989, 3, 2}));
  clock.setSystemDate({1988, 1, 1});
  EXPECT_EQ(clock.systemDate(), (CivilDate{1988, 1, 1}));
  clock.restoreSystemDate();
  EXPECT_EQ(clock.workingDateOffset(), 0);
  EXPECT_EQ(clock.systemDate(), (CivilDate{1988, 8, 9}));
}

TEST(FakeClock, TimeOfDayRunsWithTheTicksAcrossMidnight) {
  FakeClock clock({1999, 12, 31}, {23, 59, 0, 0});
  TimeOfDay t = clock.timeOfDay();
  EXPECT_EQ((std::array{t.hour, t.minute, t.second, t.hundredths}), (std::array{23, 59, 0, 0}));
  // At about 18.2 ticks a second, 182 ticks make ten seconds.
  clock.advance(182);  // ten seconds
  t = clock.timeOfDay();
  EXPECT_EQ((std::array{t.hour, t.minute, t.second, t.hundredths}), (std::array{23, 59, 10, 0}));
  // 1080 ticks are some 59 seconds, taking 23:59:10 to just after midnight, and the machine date
  // must turn with it.
  clock.advance(18 * 60);  // about a minute more: past midnight
  t = clock.timeOfDay();
  EXPECT_EQ(t.hour, 0);
  EXPECT_EQ(clock.machineDate(), (CivilDate{2000, 1, 1}));
  clock.sleepUntil(10);  // a deadline in the past changes nothing
  EXPECT_EQ(clock.now(), 182 + 18 * 60);
}

TEST(RealClock, TicksNeverGoBackAndDateIsPlausible) {
  RealClock clock;
  const Ticks a = clock.now();
  clock.sleepUntil(a + 1);
  EXPECT_GE(clock.now(), a + 1);
  // A deadline already past gives a wait of zero, not a negative one.
  EXPECT_EQ(clock.untilDeadline(a - 5).count(), 0);
  const CivilDate d = clock.machineDate();
  EXPECT_GE(d.year, 2020);
  const TimeOfDay t = clock.timeOfDay();
  EXPECT_TRUE(t.hour >= 0 && t.hour < 24 && t.hundredths >= 0 && t.hundredths < 100);
}

}  // namespace
}  // namespace platform
