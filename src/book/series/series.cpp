/*
 * Turns a first date and a repeat rule into a list of dates, checks each against the book, and
 * books those that are free. seriesDates works from the calendar alone; previewSeries adds a state
 * to each date and only reads the tables; bookSeries is the one step that writes. It goes by the
 * states in the preview and does not work them out again, so the book should not change between
 * the two calls.
 */
#include "book/series/series.h"

#include <algorithm>

#include "platform/ascii_text.h"

namespace book {

namespace {

using platform::trimLeft;
using platform::trimRight;

// The day of month `month` of `year` that is the n-th of that weekday;
// 0 when the month has fewer.
int nthWeekday(int year, int month, int weekday, int n) {
  const int firstWeekday = dates::dayOfWeek(dates::makeDate(year, month, 1));
  // Adding 7 keeps the remainder from going negative. If the 1st is weekday 6 and weekday 2 is
  // wanted, (2 - 6 + 7) % 7 = 3, so the first one is day 4; the 5th would be day 32, past any
  // month, and gives 0.
  const int day = 1 + (weekday - firstWeekday + 7) % 7 + 7 * (n - 1);
  return day <= dates::daysInMonth(year, month) ? day : 0;
}

bool worksThatDay(const WorkHours& h) { return h.amEnd > h.amStart || h.pmEnd > h.pmStart; }

}  // namespace

int weekOfMonth(PackedDate date) { return (dates::unpackDate(date).day - 1) / 7 + 1; }

std::string weekdayOfMonthText(PackedDate date) {
  // The empty first element lets weekOfMonth's 1 to 5 index the table directly.
  static constexpr const char* Ordinal[] = {"", "1st", "2nd", "3rd", "4th", "5th"};
  return std::string(Ordinal[weekOfMonth(date)]) + " " + std::string(dates::dayName(dates::dayOfWeek(date)));
}

SeriesDates seriesDates(PackedDate first, const SeriesRule& rule, int times) {
  SeriesDates out;
  if (times < 1 || times > MaxSeriesTimes || !dates::isRealDate(first)) return out;
  if (!rule.monthly && (rule.everyWeeks < 1 || rule.everyWeeks > MaxEveryWeeks)) return out;
  const dates::DateParts start = dates::unpackDate(first);
  const int weekday = dates::dayOfWeek(first);
  const int n = weekOfMonth(first);
  for (int k = 0; k < times; ++k) {
    if (rule.monthly) {
      // Months are counted from 0 so that division carries the year: from November, k = 2 gives
      // 12, which is January of the next year.
      const int months = start.month - 1 + k;
      const int year = start.year + months / 12;
      const int month = months % 12 + 1;
      if (year > dates::LastYear) {
        out.endOfRange = true;
        break;
      }
      const int day = nthWeekday(year, month, weekday, n);
      // A missing month still gets a real date, its 1st, because seriesStateText reads the month
      // and year from it.
      out.dates.push_back(SeriesDate{dates::makeDate(year, month, day == 0 ? 1 : day), day == 0});
    } else {
      // Counted from the first date, not the one before: every 2 weeks, k = 3 is 42 days on. k = 0
      // gives the first date itself.
      const std::optional<PackedDate> d = dates::addDays(first, 7L * rule.everyWeeks * k);
      if (!d) {
        out.endOfRange = true;
        break;
      }
      out.dates.push_back(SeriesDate{*d, false});
    }
  }
  return out;
}

std::vector<SeriesItem> previewSeries(const BookTables& tables, const SeriesRequest& r, const SeriesDates& dates) {
  std::vector<SeriesItem> items;
  int room = tables.apptsRoom();
  for (const SeriesDate& when : dates.dates) {
    SeriesItem item{when};
    // The first reason that applies is the one shown. A missing day comes first because its date
    // is only a placeholder and must not be looked up in the book.
    if (when.missing) {
      item.state = SeriesState::NoSuchDay;
    } else if (!worksThatDay(tables.computeWorkHours(r.provider, when.date))) {
      item.state = SeriesState::NotWorking;
    } else if (const int in = entryInTheWay(tables, r.provider, when.date, r.time, r.booking.length)) {
      item.state = SeriesState::Overlaps;
      item.entry = in;
    } else if (const int q = findDoubleBooking(tables, r.client, when.date, r.time, r.booking.length)) {
      item.state = SeriesState::DoubleBooked;
      item.provider = q;
    } else if (room == 0) {
      item.state = SeriesState::BookFull;
    } else {
      // Only free dates use up room. With room for 2 and the second of four dates not worked, the
      // states are free, not working, free, book full.
      --room;
    }
    items.push_back(item);
  }
  return items;
}

std::string seriesStateText(const BookTables& tables, const SeriesItem& item, PackedDate first) {
  switch (item.state) {
    case SeriesState::Free:
      return "free";
    case SeriesState::NoSuchDay: {
      const dates::DateParts m = dates::unpackDate(item.when.date);
      std::string month(dates::monthName(m.month));
      month.erase(std::remove(month.begin(), month.end(), '.'), month.end());
      return "no " + weekdayOfMonthText(first) + " in " + trimRight(month) + " " + std::to_string(m.year);
    }
    case SeriesState::NotWorking:
      return "not working that day";
    case SeriesState::Overlaps: {
      const ApptEntry& e = tables.entry(item.entry);
      // A block is shown by a fixed text in place of the entry's packed name.
      const std::string name = e.isBlock() ? "NOT AVAILABLE" : trimRight(unpackName(e.packedName));
      return "overlaps " + trimLeft(trimRight(dates::minutesToDisplayTime(e.startTime))) + " " + name;
    }
    case SeriesState::DoubleBooked:
      return "client booked with (" + tables.providerEntry(item.provider).code + ")";
    case SeriesState::BookFull:
      return "book full";
  }
  return {};
}

int bookSeries(BookTables& tables, const SeriesRequest& r, const std::vector<SeriesItem>& items) {
  int booked = 0;
  for (const SeriesItem& item : items) {
    if (item.state != SeriesState::Free) continue;
    const ApptEntry e =
        clientEntry(r.provider, item.when.date, r.time, r.client, r.firstName, r.lastName, r.booking);
    // A result of 0 means the entry was not added; the loop still goes on to the later dates.
    if (tables.addAppt(e) != 0) ++booked;
  }
  return booked;
}

}  // namespace book
