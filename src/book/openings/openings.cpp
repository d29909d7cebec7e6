#include "book/openings/openings.h"

#include <algorithm>
#include <array>

#include "book/booking/booking_rules.h"

namespace book {

namespace {

struct Period {
  Minutes start = 0;
  Minutes end = 0;  // first minute after it
};

// The working hours as at most two periods, in order, merged where they
// meet (an AM end that is the PM start makes one stretch).
std::vector<Period> workPeriods(const WorkHours& h) {
  std::vector<Period> periods;
  for (const Period p : {Period{h.amStart, h.amEnd}, Period{h.pmStart, h.pmEnd}})
    if (p.end > p.start) periods.push_back(p);
  std::sort(periods.begin(), periods.end(), [](const Period& a, const Period& b) { return a.start < b.start; });
  if (periods.size() == 2 && periods[1].start <= periods[0].end) {
    periods[0].end = std::max(periods[0].end, periods[1].end);
    periods.pop_back();
  }
  return periods;
}

// Where an entry ends, in minutes of `date` (an entry of the day before
// ends at a time of this day).
Minutes endOnDay(const ApptEntry& e, PackedDate date) {
  const Minutes end = e.startTime + e.length;
  return e.date == date ? end : end - MinutesPerDay;
}

// The last day of the latest month with a calendar of the providers asked
// about: no one works after it.
std::optional<PackedDate> lastCalendarDay(const BookTables& tables, int provider) {
  std::optional<PackedDate> month;
  for (const CalendarRow& row : tables.CalendarTable) {
    if (row.provider < 1 || row.provider > tables.providerCount()) continue;
    if (provider != 0 && row.provider != provider) continue;
    if (!month || *month < row.month) month = row.month;
  }
  if (!month) return std::nullopt;
  const dates::DateParts m = dates::unpackDate(*month);
  return std::min(dates::makeDate(m.year, m.month, dates::daysInMonth(m.year, m.month)), dates::LastDate);
}

// Provider p's openings on `date`, in time order, at most `limit`.
void openingsOfDay(const BookTables& tables, const OpeningsQuery& q, int p, PackedDate date, std::size_t limit,
                   std::vector<Opening>& out) {
  const std::size_t first = out.size();
  for (const Period& period : workPeriods(tables.computeWorkHours(p, date))) {
    Minutes t = q.part == DayPart::Afternoon ? std::max(period.start, Noon) : period.start;
    while (t + q.length <= period.end) {
      if (q.part == DayPart::Morning && t >= Noon) return;
      if (const int in = entryInTheWay(tables, p, date, t, q.length)) {
        t = std::max(t + 1, endOnDay(tables.entry(in), date));
        continue;
      }
      // The client's other booking ends somewhere within the length: the
      // first minute clear of it is the opening.
      if (q.client != 0 && findDoubleBooking(tables, q.client, date, t, q.length) != 0) {
        ++t;
        continue;
      }
      out.push_back(Opening{p, date, t});
      if (out.size() - first >= limit) return;
      t += q.length;
    }
  }
}

}  // namespace

std::vector<Opening> findOpenings(const BookTables& tables, const OpeningsQuery& q) {
  std::vector<Opening> found;
  if (!lengthInRange(q.length) || q.count <= 0 || tables.apptsFull()) return found;
  if (q.provider < 0 || q.provider > tables.providerCount() || !dates::isRealDate(q.from)) return found;
  const std::optional<PackedDate> last = lastCalendarDay(tables, q.provider);
  const int firstProvider = q.provider == 0 ? 1 : q.provider;
  const int lastProvider = q.provider == 0 ? tables.providerCount() : q.provider;
  const auto wanted = static_cast<std::size_t>(q.count);
  std::vector<Opening> day;
  for (std::optional<PackedDate> d = q.from; d && last && *d <= *last; d = dates::nextDay(*d)) {
    day.clear();
    for (int p = firstProvider; p <= lastProvider; ++p) openingsOfDay(tables, q, p, *d, wanted - found.size(), day);
    std::stable_sort(day.begin(), day.end(), [](const Opening& a, const Opening& b) { return a.time < b.time; });
    for (const Opening& o : day) {
      found.push_back(o);
      if (found.size() == wanted) return found;
    }
  }
  return found;
}

}  // namespace book
