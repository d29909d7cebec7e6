// The book loader over arbitrary file bytes: a damaged book is refused, an
// accepted one keeps its order and provider ranges through inserts and
// deletes driven by the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "book/store/store.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

void checkInvariants(const book::BookTables& t) {
  int next = 1;
  for (int p = 1; p <= t.providerCount(); ++p) {
    const book::ProviderEntry& pe = t.providerEntry(p);
    check(pe.firstAppt == next);
    if (pe.lastAppt > 0) {
      check(pe.lastAppt >= pe.firstAppt);
      for (int i = pe.firstAppt; i <= pe.lastAppt; ++i) check(t.entry(i).provider == p);
      next = pe.lastAppt + 1;
    }
    check(t.entry(next).provider != p || next == t.apptCount());
  }
  check(t.apptCount() >= 1 && t.apptCount() <= t.tableEntries());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // First byte: providers loaded (0-16) and "Max appts"; then the book.
  const int providers = data[0] % 17;
  const int maxAppts = 1 + data[1] * 11;
  std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);

  book::BookTables t;
  t.ProviderTable.assign(static_cast<std::size_t>(providers) + 1, book::ProviderEntry{});
  t.ProviderHours.assign(static_cast<std::size_t>(providers) + 1, book::ProviderSchedules{});
  if (t.loadBookBytes(bytes, maxAppts) != book::BookTables::BookCheck::Ok) return 0;
  checkInvariants(t);
  if (providers == 0) return 0;

  // Replay the book's own bytes as operations, five bytes each.
  for (std::size_t i = 0; i + 5 <= bytes.size() && i < 5 * 200; i += 5) {
    const auto* op = reinterpret_cast<const std::uint8_t*>(bytes.data() + i);
    const int p = 1 + op[0] % providers;
    const book::PackedDate date{static_cast<std::uint16_t>(4360 + op[1] % 4)};
    const int time = 480 + 30 * (op[2] % 8);
    const int client = op[3] % 4;
    if (op[4] & 1) {
      if (!t.apptsFull()) {
        book::ApptEntry e;
        e.provider = static_cast<std::uint8_t>(p);
        e.date = date;
        e.startTime = static_cast<std::int16_t>(time);
        e.clientRecord = static_cast<std::int16_t>(client);
        check(t.addAppt(e) > 0);
      }
    } else {
      t.deleteAppt(p, date, time, client);
    }
    t.computeDayRange(p, date);
    t.computeWorkHours(p, date);
    checkInvariants(t);
  }
  check(t.bookBytes().size() == static_cast<std::size_t>(t.apptCount()) * book::ApptEntry::Size);
  return 0;
}
