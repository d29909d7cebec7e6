#pragma once
// A small in-memory book for day screen tests: providers, schedules,
// calendar days, services and entries, without any file.
#include <string>

#include "dates/dates.h"
#include "book/store/store.h"
#include "support/appt_builder.h"

namespace rixtest {

struct BookBuilder {
  book::BookTables t;

  explicit BookBuilder(int providers = 3, int maxAppts = 2800) {
    t.maxAppts = maxAppts;
    t.ProviderTable.resize(static_cast<std::size_t>(providers) + 1);
    t.ProviderHours.resize(static_cast<std::size_t>(providers) + 1);
    for (int p = 1; p <= providers; ++p) {
      t.ProviderTable[p].code = "DR" + std::to_string(p) + " ";
      t.ProviderTable[p].name = "Provider " + std::to_string(p);
    }
    t.ServiceTable.resize(1);
    t.createEmptyBook(maxAppts);
    t.computeProviderRanges();
  }

  BookBuilder& service(std::string code, std::string description, std::string length = " 30") {
    t.ServiceTable.push_back(book::ServiceRow{code, length, description});
    return *this;
  }
  // Schedule s of provider p: AM start/end, PM start/end in minutes.
  BookBuilder& schedule(int p, int s, dates::Minutes a0, dates::Minutes a1, dates::Minutes p0, dates::Minutes p1) {
    t.ProviderHours[p][s] = {a0, a1, p0, p1};
    return *this;
  }
  // Provider p works schedule s on that date.
  BookBuilder& works(int p, dates::PackedDate date, int s) {
    const dates::PackedDate month = dates::monthOf(date);
    book::CalendarRow* row = nullptr;
    for (auto& r : t.CalendarTable)
      if (r.provider == p && r.month == month) row = &r;
    if (!row) {
      t.CalendarTable.push_back(book::CalendarRow{p, month, {}});
      row = &t.CalendarTable.back();
    }
    row->dayCode[date.value & 31u] = static_cast<std::uint8_t>(s);
    return *this;
  }
  // An entry as made with appt(); the book is then as saved.
  BookBuilder& book(const book::ApptEntry& e) { t.addAppt(e);
    t.markBookSaved();
    return *this;
  }
  BookBuilder& block(int p, dates::PackedDate date, dates::Minutes start, int length) {
    t.addAppt(book::makeBlock(p, date, start, length));
    t.markBookSaved();
    return *this;
  }
};

}  // namespace rixtest
