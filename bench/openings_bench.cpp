// The openings finder over a full book: 16 providers working 08:00-12:00
// and 13:00-17:00 on weekdays, 2797 entries (room for one more) filling
// every provider's half-hours from 08/01/88 on, so the next ten openings lie
// behind about eleven full working days of every provider.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "book/openings/openings.h"
#include "book/store/store.h"
#include "dates/dates.h"

namespace {

constexpr int Providers = 16;
constexpr int Entries = 2797;
const dates::PackedDate First = dates::makeDate(1988, 8, 1);

bool weekday(dates::PackedDate d) { return dates::dayOfWeek(d) < 5; }

// Calendars for August to December 1988, weekdays working; with
// `untilFullDays` only up to 08/12/88, the last day every provider's book
// fills (the eleventh working day is part full).
book::BookTables fullBook(bool untilFullDays = false) {
  const int calendarMonths = untilFullDays ? 1 : 5;
  book::BookTables t;
  t.ProviderTable.resize(Providers + 1);
  t.ProviderHours.resize(Providers + 1);
  for (int p = 1; p <= Providers; ++p) {
    t.ProviderTable[p] = book::ProviderEntry{"P" + std::to_string(p) + (p < 10 ? "  " : " "), "Provider", 1, 0};
    t.ProviderHours[p][1] = {8 * 60, 12 * 60, 13 * 60, 17 * 60};
    for (int m = 0; m < calendarMonths; ++m) {
      const dates::PackedDate month = dates::makeDate(1988 + (7 + m) / 12, (7 + m) % 12 + 1, 1);
      book::CalendarRow row{p, dates::monthOf(month), {}};
      const dates::DateParts parts = dates::unpackDate(month);
      for (int d = 1; d <= dates::daysInMonth(parts.year, parts.month); ++d)
        row.dayCode[d] = weekday(dates::makeDate(parts.year, parts.month, d)) && (!untilFullDays || d <= 12) ? 1 : 0;
      t.CalendarTable.push_back(row);
    }
  }
  std::string bytes;
  const int perProvider = Entries / Providers + 1;
  int made = 0;
  for (int p = 1; p <= Providers; ++p) {
    dates::PackedDate day = First;
    int slot = 0;
    for (int k = 0; k < perProvider && made < Entries; ++k, ++made) {
      while (!weekday(day)) day = *dates::nextDay(day);
      book::ApptEntry e;
      e.provider = static_cast<std::uint8_t>(p);
      e.date = day;
      e.startTime = static_cast<std::int16_t>((slot < 8 ? 8 * 60 : 13 * 60) + slot % 8 * 30);
      e.length = 30;
      e.clientRecord = static_cast<std::int16_t>(1 + made % 400);
      e.packedName = book::packName("ANNE", "CLIENT");
      const book::ApptEntry::Bytes b = e.toBytes();
      bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
      if (++slot == 16) {
        slot = 0;
        day = *dates::nextDay(day);
      }
    }
  }
  bytes.append(book::ApptEntry::Size, '\0');  // the terminator
  if (t.loadBookBytes(bytes, book::ApptCapacity) != book::BookTables::BookCheck::Ok || t.apptsFull()) std::abort();
  return t;
}

void run(benchmark::State& state, const book::BookTables& t, const book::OpeningsQuery& q, std::size_t expected) {
  for (auto _ : state) {
    const std::vector<book::Opening> found = book::findOpenings(t, q);
    if (found.size() != expected) std::abort();
    benchmark::DoNotOptimize(found.data());
  }
}

void BM_NextTenOpeningsAnyProvider(benchmark::State& state) {
  const book::BookTables t = fullBook();
  run(state, t, {.length = 60, .from = First}, 10);
}
BENCHMARK(BM_NextTenOpeningsAnyProvider)->Unit(benchmark::kMicrosecond);

void BM_NextTenOpeningsOneProvider(benchmark::State& state) {
  const book::BookTables t = fullBook();
  run(state, t, {.length = 60, .provider = Providers, .from = First}, 10);
}
BENCHMARK(BM_NextTenOpeningsOneProvider)->Unit(benchmark::kMicrosecond);

// With a client, every candidate time is also scanned for the client's
// bookings with all 16 providers.
void BM_NextTenOpeningsForAClientAfternoons(benchmark::State& state) {
  const book::BookTables t = fullBook();
  run(state, t, {.length = 60, .from = First, .part = book::DayPart::Afternoon, .client = 7}, 10);
}
BENCHMARK(BM_NextTenOpeningsForAClientAfternoons)->Unit(benchmark::kMicrosecond);

// Every provider full on every working day of the calendars: the search
// walks them all and finds nothing.
void BM_NoOpeningsEveryProviderFull(benchmark::State& state) {
  const book::BookTables t = fullBook(true);
  run(state, t, {.length = 60, .from = First}, 0);
}
BENCHMARK(BM_NoOpeningsEveryProviderFull)->Unit(benchmark::kMicrosecond);

}  // namespace
