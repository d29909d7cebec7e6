#pragma once
// A full office for the benchmarks: 16 providers working 08:00-12:00 and
// 13:00-17:00 every day of August 1988, four services, and a full book of
// 2798 entries spread over the providers and the month; the busy day of the
// busy provider is full from 08:00 with a block at noon.
#include <string>

#include "book/store/store.h"
#include "dates/dates.h"

namespace rixbench {

inline void fillFullBook(book::BookTables& t, dates::PackedDate busyDay, int busyProvider) {
  t.ProviderTable.resize(17);
  t.ProviderHours.resize(17);
  for (int p = 1; p <= 16; ++p) {
    t.ProviderTable[p] = book::ProviderEntry{"DR" + std::to_string(p % 10) + " ", "Provider", 1, 0};
    t.ProviderHours[p][1] = {8 * 60, 12 * 60, 13 * 60, 17 * 60};
    book::CalendarRow row{p, dates::monthOf(busyDay), {}};
    for (int d = 1; d <= 31; ++d) row.dayCode[d] = 1;
    t.CalendarTable.push_back(row);
  }
  for (const char* code : {"EST", "LAB", "CON", "PHY"}) t.ServiceTable.push_back({code, " 15", "Service"});
  t.ServiceTable.insert(t.ServiceTable.begin(), book::ServiceRow{});
  t.createEmptyBook(book::ApptCapacity);
  t.computeProviderRanges();
  const dates::DateParts month = dates::unpackDate(busyDay);
  int made = 0;
  for (int p = 1; p <= 16 && made < 2798; ++p)
    for (int day = 1; day <= 31 && made < 2798; ++day)
      for (int slot = 0; slot < 6 && made < 2798; ++slot, ++made) {
        const dates::PackedDate date = dates::makeDate(month.year, month.month, day);
        const bool busy = p == busyProvider && date == busyDay;
        book::ApptEntry e;
        if (busy && slot == 3) {
          e = book::makeBlock(p, date, 12 * 60, 60);
        } else {
          e.provider = static_cast<std::uint8_t>(p);
          e.date = date;
          e.startTime = static_cast<std::int16_t>((busy ? 8 * 60 : 9 * 60) + slot * (busy ? 30 : 45));
          e.length = 30;
          e.packedName = book::packName("MARGARET", "ABBOTT");
          e.clientRecord = static_cast<std::int16_t>(made + 1);
          e.service1 = 1;
          e.service2 = slot % 2 ? 2 : 0;
          e.flags = static_cast<std::uint8_t>(slot % 3);
        }
        t.addAppt(e);
      }
}

}  // namespace rixbench
