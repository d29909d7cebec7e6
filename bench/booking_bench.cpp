// Booking into a full book (16 providers, 2797 entries, so the booking is
// the 2798th): the overlap test, the double-booking scan over every
// provider and the insertion that moves the table's tail; and F5 walking a
// full book for one client from the beginning to "No More Found".
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "book/booking/booking_rules.h"
#include "book/store/store.h"
#include "dates/dates.h"

namespace {

constexpr int Providers = 16;
constexpr int Entries = 2797;

// Every provider's book over 25 days from 08/01/88, ten entries a day from
// 08:00 every 30 minutes; clients 1 .. 400 in turn.
book::BookTables fullBook() {
  book::BookTables t;
  t.ProviderTable.resize(Providers + 1);
  t.ProviderHours.resize(Providers + 1);
  std::string bytes;
  for (int i = 0; i < Entries; ++i) {
    const int p = 1 + i * Providers / Entries;
    const int k = i - (p - 1) * Entries / Providers;
    book::ApptEntry e;
    e.provider = static_cast<std::uint8_t>(p);
    e.date = dates::makeDate(1988, 8, 1 + k / 10 % 25);
    e.startTime = static_cast<std::int16_t>(8 * 60 + k % 10 * 30);
    e.length = 30;
    e.clientRecord = static_cast<std::int16_t>(1 + i % 400);
    e.packedName = book::packName("ANNE", "CLIENT");
    const book::ApptEntry::Bytes b = e.toBytes();
    bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
  }
  bytes.append(book::ApptEntry::Size, '\0');  // the terminator
  if (t.loadBookBytes(bytes, book::ApptCapacity) != book::BookTables::BookCheck::Ok) std::abort();
  return t;
}

// A booking at the start of provider 1's book: the longest tail to move.
void BM_BookIntoAFullBookAndDeleteAgain(benchmark::State& state) {
  book::BookTables t = fullBook();
  const dates::PackedDate day = dates::makeDate(1988, 8, 1);
  const int time = 7 * 60 + 30;
  for (auto _ : state) {
    bool overlap = book::overlapsNextEntry(t, 1, day, time, 30);
    int other = book::findDoubleBooking(t, 77, day, time, 30);
    benchmark::DoNotOptimize(overlap);
    benchmark::DoNotOptimize(other);
    book::ApptEntry e;
    e.provider = 1;
    e.date = day;
    e.startTime = time;
    e.length = 30;
    e.clientRecord = 77;
    benchmark::DoNotOptimize(t.addAppt(e));
    t.deleteAppt(1, day, time, 77);
  }
}
BENCHMARK(BM_BookIntoAFullBookAndDeleteAgain)->Unit(benchmark::kMicrosecond);

void BM_DoubleBookingScanOfAFullBook(benchmark::State& state) {
  const book::BookTables t = fullBook();
  const dates::PackedDate day = dates::makeDate(1988, 8, 12);
  for (auto _ : state) benchmark::DoNotOptimize(book::findDoubleBooking(t, 9999, day, 10 * 60, 60));
}
BENCHMARK(BM_DoubleBookingScanOfAFullBook)->Unit(benchmark::kMicrosecond);

// Client 77 has seven entries spread over the book: eight F5 presses walk
// it to "No More Found".
void BM_FindEveryAppointmentOfAClientInAFullBook(benchmark::State& state) {
  const book::BookTables t = fullBook();
  int findPos = 0, lastFindClient = 0;
  for (auto _ : state) {
    int found = 0;
    while (book::findNextEntry(t, book::FindPlace{findPos, lastFindClient}, 77) != 0) ++found;
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_FindEveryAppointmentOfAClientInAFullBook)->Unit(benchmark::kMicrosecond);

}  // namespace
