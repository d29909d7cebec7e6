#include "book/day/day_page.h"

#include <algorithm>

namespace book {

namespace {
// A zero or negative increment would never move the row time on.
int stepOf(int minIncrement) { return std::max(1, minIncrement); }
}  // namespace

ViewStart computeViewStart(const BookTables& tables, int provider, PackedDate date,
                           Minutes normalStart, const WorkHours& hours) {
  ViewStart v;
  v.rowTime = normalStart;
  const ProviderEntry& p = tables.providerEntry(provider);
  if (p.lastAppt > 0) {
    v.range = tables.computeDayRange(provider, date);
    if (v.range.dayLast > 0 && tables.entry(v.range.dayFirst).startTime < normalStart)
      v.rowTime = tables.entry(v.range.dayFirst).startTime;
  } else {
    v.range = DayRange{p.firstAppt, 0};
  }
  if (normalStart > hours.amStart && hours.amStart > 0) v.rowTime = hours.amStart;
  return v;
}

DayPage layoutDayPage(const BookTables& tables, const DayRange& range, int minIncrement,
                      bool afterPgDn, DrawState& state) {
  const int step = stepOf(minIncrement);
  DayPage page;
  // A day's only entry may have been booked since this page's nextEntry was
  // taken; it is picked up, but only when it falls on this page or later.
  // Taken from an earlier page it would open a later page at its own time.
  if (range.dayLast > 0 && range.dayLast == range.dayFirst && !afterPgDn &&
      tables.entry(range.dayFirst).startTime >= state.rowTime)
    state.nextEntry = range.dayFirst;
  // Remembered after that pick-up: an empty day's nextEntry lies past the
  // provider's entries, so the page drawn again after the next change would
  // otherwise start there and show none of the day's entries.
  page.firstEntry = state.nextEntry;

  int r = 0;
  do {
    PageRow& row = page.rows[static_cast<std::size_t>(r)];
    const bool entryLeft = range.dayLast > 0 && state.nextEntry >= range.dayFirst &&
                           state.nextEntry <= range.dayLast;
    const ApptEntry* e = entryLeft ? &tables.entry(state.nextEntry) : nullptr;
    if (e && e->startTime <= state.rowTime && e->startTime >= state.prevApptTime) {
      row.entry = state.nextEntry;
      row.time = e->startTime;
      row.repeatsTime = e->startTime == state.prevApptTime;
      state.prevApptTime = e->startTime;
      state.rowTime = e->startTime + (e->length > 0 ? e->length : step);
      ++state.nextEntry;
    } else {
      row.entry = 0;
      row.time = state.rowTime;
      row.repeatsTime = false;
      state.rowTime = state.rowTime % step != 0 ? (state.rowTime / step + 1) * step : state.rowTime + step;
    }
    ++r;
  } while (r < DayRows && state.rowTime <= LastMinuteOfDay);
  page.rowCount = r;
  return page;
}

bool dayExhausted(const DayRange& range, const DrawState& state) {
  return state.rowTime > LastMinuteOfDay && (range.dayLast == 0 || state.nextEntry > range.dayLast);
}

Minutes pageUpStart(Minutes pageStart, Minutes firstRowTime, int minIncrement) {
  if (firstRowTime != pageStart) return pageStart;
  return std::max(0, pageStart - stepOf(minIncrement));
}

}  // namespace book
