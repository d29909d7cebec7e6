// Keeping the book in order: provider ranges, locating, inserting and
// deleting entries, the range of one day and a provider's working hours.
#include <algorithm>
#include <tuple>

#include "book/store/store.h"

namespace book {

// The hash does not depend on where the entry stands. hashSum_ adds these values modulo 2^64, so a
// step can add or take away one entry's share without reading the rest of the book.
std::uint64_t entryHash(const ApptEntry& e) {
  // FNV-1a over the record's bytes, then a finaliser that spreads every bit,
  // so the sum over a book changes with any byte of any entry.
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (std::uint8_t b : e.toBytes()) h = (h ^ b) * 0x100000001b3ull;
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ull;
  return h ^ (h >> 33);
}

// Allocates one slot more than asked, all zero, because entries are counted from 1 and slot 0
// stays unused. apptCount_ is left at 0, without even a terminator, so the caller must set it
// before the book is used.
void BookTables::createApptTable(int entries) {
  ApptTable.assign(static_cast<std::size_t>(entries) + 1, ApptEntry{});
  apptCount_ = 0;
  hashSum_ = 0;
}

void BookTables::createEmptyBook(int entries) {
  createApptTable(entries);
  apptCount_ = 1;  // the terminator: all zero bytes, provider 0
  apptsChanged_ = false;
  rehash();
  computeProviderRanges();
}

// One pass over the sorted book: i is never moved back, so the providers' entries must come in
// rising order. A provider without entries gets lastAppt 0 and, as firstAppt, the place its first
// entry would take. With two entries each for providers 1 and 3 and none for 2, the ranges are 1
// to 2, 3 with last 0, and 3 to 4.
void BookTables::computeProviderRanges() {
  int i = 1;
  for (int p = 1; p <= providerCount(); ++p) {
    ProviderEntry& pe = ProviderTable[static_cast<std::size_t>(p)];
    pe.firstAppt = i;
    pe.lastAppt = 0;
    while (i < apptCount_ && entry(i).provider == p) {
      pe.lastAppt = i;
      ++i;
    }
  }
}

// An unknown provider, or a month without a calendar row, gives default WorkHours. The first
// matching row decides.
WorkHours BookTables::computeWorkHours(int provider, PackedDate date) const {
  WorkHours h;
  if (provider < 1 || provider > providerCount()) return h;
  const PackedDate month = dates::monthOf(date);
  for (const CalendarRow& row : CalendarTable) {
    if (row.provider != provider || row.month != month) continue;
    // The low five bits of the packed date are the day of the month.
    unsigned day = date.value & 31u;
    int s = row.dayCode[day];
    // A code above 5 takes the hours kept under 0.
    if (s > 5) s = 0;
    const auto& times = ProviderHours[static_cast<std::size_t>(provider)][static_cast<std::size_t>(s)];
    h = WorkHours{times[0], times[1], times[2], times[3]};
    // One period from the AM start to the PM end; a missing PM start
    // continues from the AM end.
    if (h.amEnd == 0 && h.pmEnd > 0) h.amEnd = h.pmEnd;
    // This must follow the line above: with amEnd 0, pmStart 0 and pmEnd 1020, amEnd becomes 1020
    // first and pmStart then copies it. The other way round pmStart would stay 0.
    if (h.pmStart == 0) h.pmStart = h.amEnd;
    return h;
  }
  return h;
}

// dayLast 0 means that the day has no entries. dayFirst is then no insert position for the day, as
// the search has run to the end of the provider's range; locateAppt finds that position.
DayRange BookTables::computeDayRange(int provider, PackedDate date) const {
  DayRange r;
  if (provider < 1 || provider > providerCount()) return r;
  const ProviderEntry& pe = providerEntry(provider);
  r.dayFirst = pe.firstAppt;
  r.dayLast = pe.lastAppt;
  if (r.dayLast == 0) return r;  // no entries at all
  while (entry(r.dayFirst).date != date) {
    if (++r.dayFirst > r.dayLast) {
      r.dayLast = 0;
      return r;
    }
  }
  int i = r.dayFirst;
  while (i < r.dayLast && entry(i + 1).date == date) ++i;
  r.dayLast = i;
  return r;
}

// insertPos is the first place that keeps date and time order, ahead of entries at the same time.
// If a provider's entries 4 to 6 are on one day at 540, 600 and 600, time 600 gives 5 with a match
// and time 570 gives 5 without one.
LocateResult BookTables::locateAppt(int provider, PackedDate date, Minutes time, bool matchClient,
                                    int client) const {
  LocateResult r;
  if (provider < 1 || provider > providerCount()) return r;
  const ProviderEntry& pe = providerEntry(provider);
  const int last = pe.lastAppt;  // 0 when the provider has none: nothing of its own to match
  int pos = pe.firstAppt;
  // Only entries of this provider count: pos never walks past last + 1, and
  // the entry found there (another provider's, or the terminator) is never
  // taken for a match.
  auto own = [&](int i) { return last > 0 && i <= last; };
  while (own(pos) && entry(pos).date < date) ++pos;
  if (!own(pos) || entry(pos).date != date) {
    r.insertPos = pos;
    return r;
  }
  while (own(pos) && entry(pos).date == date && entry(pos).startTime < time) ++pos;
  r.exactTimeMatch = own(pos) && entry(pos).date == date && entry(pos).startTime == time;
  // In a group the client's own entry is looked for; when the group has
  // none, pos ends just after it (and deleting finds nothing).
  auto atTime = [&](int i) { return own(i) && entry(i).date == date && entry(i).startTime == time; };
  // The client is compared only when two or more entries share the time; a single one is taken
  // whoever it belongs to. exactTimeMatch was set before this walk and stays true even if no
  // client fits, so the caller must check the entry at insertPos.
  if (matchClient && atTime(pos) && atTime(pos + 1)) {
    while (atTime(pos) && entry(pos).clientRecord != client) ++pos;
  }
  r.insertPos = pos;
  return r;
}

// Moves the ranges first, then the entries. The caller must have checked that one more slot is
// free, and must raise apptCount_ only afterwards, because the copy below uses the old count to
// find the terminator.
void BookTables::openSlotAt(int provider, int pos) {
  for (int q = provider; q <= providerCount(); ++q) {
    ProviderEntry& pe = ProviderTable[static_cast<std::size_t>(q)];
    // The provider's first entry: firstAppt already points at the place, so only the end is set.
    if (q == provider && pe.firstAppt == pos && pe.lastAppt == 0) {
      pe.lastAppt = pe.firstAppt;
    } else if (pe.lastAppt == 0) {
      pe.firstAppt += 1;
    } else if (q != provider && pe.firstAppt >= pos) {
      pe.firstAppt += 1;
      pe.lastAppt += 1;
    } else if (pe.firstAppt <= pos && pe.lastAppt + 1 >= pos) {
      // The provider's own range grows at its end wherever the entry goes in: 3 to 5 becomes 3 to
      // 6 for an insert at 3, 4 or 6.
      pe.lastAppt += 1;
    }
  }
  const auto at = ApptTable.begin() + pos;
  // Copied from the end, since source and target overlap. The terminator moves along, from
  // apptCount_ to apptCount_ + 1.
  std::copy_backward(at, ApptTable.begin() + apptCount_ + 1, ApptTable.begin() + apptCount_ + 2);
  *at = ApptEntry{};
}

// Undoes what openSlotAt does to ranges and entries. It too works with the old apptCount_, which
// the caller lowers afterwards.
void BookTables::closeSlotAt(int provider, int pos) {
  for (int q = provider; q <= providerCount(); ++q) {
    ProviderEntry& pe = ProviderTable[static_cast<std::size_t>(q)];
    // The provider's only entry goes: firstAppt stays as the place for its next one.
    if (q == provider && pe.lastAppt == pe.firstAppt) {
      pe.lastAppt = 0;
    } else if (pe.lastAppt > 0) {
      if (q != provider) pe.firstAppt -= 1;
      pe.lastAppt -= 1;
    } else {
      pe.firstAppt -= 1;
    }
  }
  std::copy(ApptTable.begin() + pos + 1, ApptTable.begin() + apptCount_ + 1, ApptTable.begin() + pos);
  slot(apptCount_) = ApptEntry{};
}

int BookTables::insertApptSlot(int provider, PackedDate date, Minutes time) {
  if (provider < 1 || provider > providerCount()) return 0;
  // The terminator will move to apptCount_ + 1, which must still be inside the table. With 11
  // slots a count of 9 passes and a count of 10 is refused.
  if (apptCount_ + 1 >= static_cast<int>(ApptTable.size())) return 0;
  const ProviderEntry& own = providerEntry(provider);
  int pos = own.firstAppt;
  if (own.lastAppt >= own.firstAppt) pos = locateAppt(provider, date, time).insertPos;
  return pos;
}

// Returns the new entry's index, or 0 when there is no room, the provider is unknown or the step
// was not made.
int BookTables::addAppt(const ApptEntry& e) {
  const int pos = insertApptSlot(e.provider, e.date, e.startTime);
  if (pos == 0) return 0;
  return makeStep({BookStep::Kind::Insert, pos, e, 0}) ? pos : 0;
}

bool BookTables::setApptFlags(int i, std::uint8_t flags, bool on) {
  if (i < 1 || i >= apptCount_) return false;  // an entry, never the terminator
  const std::uint8_t f = entry(i).flags;
  const auto to = static_cast<std::uint8_t>(on ? (f | flags) : (f & ~flags));
  if (to == f) {
    apptsChanged_ = true;  // as a change that changed nothing always did
    return true;
  }
  // The step carries the entry with its old flags, which applyStep compares with the table before
  // changing anything.
  return makeStep({BookStep::Kind::Flags, i, entry(i), to});
}

bool BookTables::flipApptFlags(int i, std::uint8_t flags) {
  if (i < 1 || i >= apptCount_) return false;
  return makeStep({BookStep::Kind::Flags, i, entry(i), static_cast<std::uint8_t>(entry(i).flags ^ flags)});
}

bool BookTables::deleteAppt(int provider, PackedDate date, Minutes time, int client) {
  if (provider < 1 || provider > providerCount()) return false;
  LocateResult found = locateAppt(provider, date, time, true, client);
  const int pos = found.insertPos;
  const ProviderEntry& own = providerEntry(provider);
  if (!found.exactTimeMatch || own.lastAppt == 0 || pos > own.lastAppt) return false;
  const ApptEntry& e = entry(pos);
  // After a group without this client, pos can stand on the provider's next entry, at another date
  // or time. That one must not be deleted.
  if (e.provider != provider || e.date != date || e.startTime != time) return false;
  return makeStep({BookStep::Kind::Remove, pos, e, 0});
}

// A step that stepMade refuses is taken back with its inverse, so a false result leaves the
// entries as they were.
bool BookTables::makeStep(const BookStep& step) {
  if (!applyStep(step)) return false;
  if (stepMade(step)) return true;
  applyStep(step.inverse());
  return false;
}

// All checks of a kind come before its first change, so a refused step alters nothing. Ranges,
// count and hash sum are carried along with the entries, without computeProviderRanges or rehash.
bool BookTables::applyStep(const BookStep& step) {
  const int i = step.index;
  const ApptEntry& e = step.entry;
  auto key = [](const ApptEntry& a) { return std::make_tuple(a.provider, a.date.value, a.startTime); };
  switch (step.kind) {
    case BookStep::Kind::Insert: {
      if (e.provider < 1 || e.provider > providerCount()) return false;
      if (apptCount_ < 1 || apptCount_ + 1 >= static_cast<int>(ApptTable.size())) return false;
      const ProviderEntry& pe = providerEntry(e.provider);
      // The index must lie in the provider's range or just after it; a provider without entries
      // has just one possible place.
      if (pe.lastAppt == 0 ? i != pe.firstAppt : (i < pe.firstAppt || i > pe.lastAppt + 1)) return false;
      // Both neighbours of the same provider are compared, and equal keys are allowed, so several
      // entries can share a time.
      if (pe.lastAppt > 0 && i > pe.firstAppt && key(e) < key(entry(i - 1))) return false;
      if (pe.lastAppt > 0 && i <= pe.lastAppt && key(entry(i)) < key(e)) return false;
      openSlotAt(e.provider, i);
      slot(i) = e;
      apptCount_ += 1;
      hashSum_ += entryHash(e);
      break;
    }
    case BookStep::Kind::Remove:
      // The entry at the index must be the one the step names, so a step made for another state of
      // the book cannot remove the wrong booking.
      if (i < 1 || i >= apptCount_ || !(entry(i) == e) || e.provider < 1 || e.provider > providerCount()) return false;
      closeSlotAt(e.provider, i);
      apptCount_ -= 1;
      hashSum_ -= entryHash(e);
      break;
    case BookStep::Kind::Flags:
      if (i < 1 || i >= apptCount_ || !(entry(i) == e)) return false;
      slot(i).flags = step.flags;
      // e still has the old flags, so this swaps the old hash for the new one; unsigned
      // wrap-around does no harm.
      hashSum_ += entryHash(entry(i)) - entryHash(e);
      break;
  }
  apptsChanged_ = true;
  return true;
}

// The terminator is counted too, and its hash stays in the sum while steps move it.
void BookTables::rehash() {
  hashSum_ = 0;
  for (int i = 1; i <= apptCount_; ++i) hashSum_ += entryHash(entry(i));
}

void BookTables::clearTables() {
  ApptTable.clear();
  ApptTable.shrink_to_fit();
  apptCount_ = 0;
  hashSum_ = 0;
  ProviderTable.clear();
  ProviderHours.clear();
  CalendarTable.clear();
  ServiceTable.clear();
}

// Writes the terminator as the last record, as loadBookBytes expects: two entries give three
// records.
std::string BookTables::bookBytes() const {
  std::string out;
  out.resize(static_cast<std::size_t>(apptCount_) * ApptEntry::Size);
  for (int i = 1; i <= apptCount_; ++i) {
    ApptEntry::Bytes b = entry(i).toBytes();
    out.replace(static_cast<std::size_t>(i - 1) * ApptEntry::Size, ApptEntry::Size,
                reinterpret_cast<const char*>(b.data()), b.size());
  }
  return out;
}

}  // namespace book
