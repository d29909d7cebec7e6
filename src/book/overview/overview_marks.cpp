#include "book/overview/overview_marks.h"

namespace book {

namespace {

Minutes startOf(const BookTables& tables, int i) { return tables.entry(i).startTime; }
Minutes endOf(const BookTables& tables, int i) { return tables.entry(i).startTime + tables.entry(i).length; }

// Entry i + 1 goes on where entry i ends, or starts with it (a group).
bool continues(const BookTables& tables, int i) {
  const Minutes next = startOf(tables, i + 1);
  return next == endOf(tables, i) || next == startOf(tables, i);
}

}  // namespace

SlotColumn markColumn(const BookTables& tables, int provider, PackedDate date, const OverviewPage& page,
                      int startIndex) {
  SlotColumn column;
  const WorkHours hours = tables.computeWorkHours(provider, date);
  DayRange range;
  if (tables.providerEntry(provider).lastAppt > 0) range = tables.computeDayRange(provider, date);

  if (range.dayLast == 0) {
    for (int k = 0; k < page.slots; ++k)
      if (hours.contains(page.start + 30 * k)) column.marks[static_cast<std::size_t>(k)] = SlotMark::Available;
    column.counted = range.dayFirst;
    return column;
  }

  const int last = range.dayLast;
  int i = startIndex > 0 ? startIndex : range.dayFirst;
  // Entries over before the page starts would otherwise be walked as a
  // chain into the page's first slot and mark it partial (a morning's
  // back-to-back appointments on the evening page).
  while (i < last && endOf(tables, i) <= page.start) ++i;
  int counted = i;
  for (int k = 0; k < page.slots; ++k) {
    const Minutes t = page.start + 30 * k;
    SlotMark& mark = column.marks[static_cast<std::size_t>(k)];
    const Minutes s = startOf(tables, i);
    const Minutes end = endOf(tables, i);
    const int n = end - s;
    if (hours.contains(t)) mark = SlotMark::Available;
    if (i < last && t >= s && continues(tables, i)) {
      int j = i;
      while (j < last && continues(tables, j)) {
        if (endOf(tables, j + 1) >= t + 30) {
          mark = SlotMark::Filled;
          break;
        }
        mark = SlotMark::Partial;
        ++j;
      }
      i = j;
    } else if ((t == s && n < 30) || (s > t && s < t + 30) || (end > t && end < t + 30)) {
      mark = SlotMark::Partial;
    } else if (s <= t && end >= t + 30) {
      mark = SlotMark::Filled;
    }
    if (t + 30 >= end && i < last) {
      ++i;
      ++counted;
    }
  }
  column.counted = counted;
  return column;
}

int eveningStartIndex(const BookTables& tables, int provider, PackedDate date) {
  return markColumn(tables, provider, date, OverviewDayPage).counted;
}

}  // namespace book
