#include "book/booking/booking_rules.h"

#include <algorithm>
#include <string>
#include "platform/ascii_text.h"

namespace book {

namespace {

std::string codeKey(std::string_view code) { return platform::AsciiUpper(platform::trimRight(code)); }

// The first index of provider q's entries dated `date` or later; the
// provider's entries are in date order, so this is a binary search.
int firstOnOrAfter(const BookTables& tables, const ProviderEntry& pe, PackedDate date) {
  int lo = pe.firstAppt, hi = pe.lastAppt + 1;
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (tables.entry(mid).date < date)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

}  // namespace

bool overlapsNextEntry(const BookTables& tables, int provider, PackedDate date, Minutes time, int length) {
  if (provider < 1 || provider > tables.providerCount()) return false;
  const ProviderEntry& pe = tables.providerEntry(provider);
  const int pos = tables.locateAppt(provider, date, time).insertPos;
  if (pe.lastAppt == 0 || pos > pe.lastAppt) return false;
  const ApptEntry& next = tables.entry(pos);
  return next.date == date && time + length > next.startTime;
}

int entryInTheWay(const BookTables& tables, int provider, PackedDate date, Minutes time, int length) {
  if (provider < 1 || provider > tables.providerCount()) return 0;
  const ProviderEntry& pe = tables.providerEntry(provider);
  if (pe.lastAppt == 0) return 0;
  const int pos = tables.locateAppt(provider, date, time).insertPos;
  if (overlapsNextEntry(tables, provider, date, time, length)) return pos;
  // Entries before pos on that day start before `time`; the day before's
  // entries come just ahead of them in the provider's range.
  // Going back, starts only fall: the walk stops once no entry that long
  // could still reach `time`.
  for (int i = std::min(pos, pe.lastAppt + 1) - 1; i >= pe.firstAppt; --i) {
    const ApptEntry& e = tables.entry(i);
    Minutes start = e.startTime;
    if (e.date != date) {
      const std::optional<PackedDate> next = dates::nextDay(e.date);
      if (!next || *next != date) break;
      start -= MinutesPerDay;
    }
    if (start + MaxLength <= time) break;
    if (start + e.length > time) return i;
  }
  return 0;
}

ApptEntry clientEntry(int provider, PackedDate date, Minutes time, int client, std::string_view firstName,
                      std::string_view lastName, const NewBooking& booking) {
  ApptEntry e;
  e.provider = static_cast<std::uint8_t>(provider);
  e.date = date;
  e.startTime = static_cast<std::int16_t>(time);
  e.packedName = packName(firstName, lastName);
  e.service1 = booking.service1;
  e.service2 = booking.service2;
  e.length = booking.length;
  e.clientRecord = static_cast<std::int16_t>(client);
  e.flags = 0;
  return e;
}

int findDoubleBooking(const BookTables& tables, int client, PackedDate date, Minutes time, int length) {
  if (client == 0) return 0;  // blocks carry client 0
  for (int q = 1; q <= tables.providerCount(); ++q) {
    const ProviderEntry& pe = tables.providerEntry(q);
    if (pe.lastAppt == 0) continue;
    for (int i = firstOnOrAfter(tables, pe, date); i <= pe.lastAppt && tables.entry(i).date == date; ++i) {
      const ApptEntry& e = tables.entry(i);
      if (e.clientRecord != client) continue;
      const bool runningAtTime = e.startTime <= time && e.startTime + e.length > time;
      const bool startsWithin = e.startTime >= time && time + length > e.startTime;
      if (runningAtTime || startsWithin) return q;
    }
  }
  return 0;
}

int findService(const BookTables& tables, std::string_view typed) {
  const std::string key = codeKey(typed);
  if (key.empty()) return 0;
  for (int s = 1; s <= tables.serviceCount(); ++s)
    if (codeKey(tables.ServiceTable[static_cast<std::size_t>(s)].code) == key) return s;
  return 0;
}

int findNextEntry(const BookTables& tables, FindPlace state, int client) {
  if (client == 0) return 0;  // blocks carry client 0: never a client's appointment
  if (client != state.lastFindClient) {
    state.findPos = 0;
    state.lastFindClient = client;
  }
  // The terminator is entry apptCount: the search ends there.
  for (++state.findPos; state.findPos < tables.apptCount(); ++state.findPos) {
    const ApptEntry& e = tables.entry(state.findPos);
    if (e.clientRecord == client && e.provider >= 1 && e.provider <= tables.providerCount()) return state.findPos;
  }
  state.findPos = 0;
  return 0;
}

ServicePage servicePage(int serviceCount, int page) {
  ServicePage p;
  p.first = page * ServicesPerPage + 1;
  p.last = std::min(serviceCount, p.first + ServicesPerPage - 1);
  return p;
}

int servicePageCount(int serviceCount) {
  return serviceCount <= 0 ? 1 : (serviceCount + ServicesPerPage - 1) / ServicesPerPage;
}

}  // namespace book
