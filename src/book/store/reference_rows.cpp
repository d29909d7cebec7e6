// Provider, calendar and service records turned into the in-memory rows.
#include <algorithm>

#include "book/store/store.h"
#include "platform/ascii_text.h"

namespace book {

namespace {

// Field numbers start at 1. A number outside the record yields the shared empty string, so a short
// record reads as empty fields, and the static keeps that reference valid after the return.
const std::string& field(const std::vector<std::string>& fields, std::size_t number) {
  static const std::string empty;
  return number >= 1 && number <= fields.size() ? fields[number - 1] : empty;
}

// Cutting or padding to exactly four characters makes "ab" and "AB  " compare equal.
std::string upperCode(std::string_view text) {
  std::string out = platform::AsciiUpper(text.substr(0, std::min<std::size_t>(text.size(), 4)));
  out.resize(4, ' ');
  return out;
}

}  // namespace

void BookTables::setProviders(const std::vector<std::vector<std::string>>& records, int maxProviders) {
  // A negative limit is raised to 0 before the cast, which would otherwise turn it into a huge
  // count.
  const std::size_t count = std::min(records.size(), static_cast<std::size_t>(std::max(maxProviders, 0)));
  ProviderTable.assign(count + 1, ProviderEntry{});
  ProviderHours.assign(count + 1, ProviderSchedules{});
  for (std::size_t r = 1; r <= count; ++r) {
    const std::vector<std::string>& f = records[r - 1];
    ProviderTable[r].code = field(f, 1);
    ProviderTable[r].name = field(f, 2).substr(0, std::min<std::size_t>(field(f, 2).size(), 15));
    // Schedule s, time k is field 4 * s + k + 1 (START1A is field 5).
    for (std::size_t s = 1; s <= 5; ++s)
      for (std::size_t k = 0; k < 4; ++k) ProviderHours[r][s][k] = dates::timeToMinutes(field(f, 4 * s + k + 1));
  }
}

void BookTables::addCalendar(const std::vector<std::string>& fields) {
  CalendarRow row;
  const std::string code = upperCode(field(fields, 1));
  // The first provider with the code wins; without a match the row keeps provider 0.
  for (int p = 1; p <= providerCount(); ++p)
    if (upperCode(providerEntry(p).code) == code) {
      row.provider = p;
      break;
    }
  row.month = dates::packMonth(field(fields, 2));
  for (std::size_t d = 1; d <= 31; ++d) {
    // Day 1 is field 3, day 31 field 33.
    const std::string& text = field(fields, d + 2);
    int value = 0;
    // Blanks are skipped, so " 3" gives 3; another non-digit makes the day 0, as in "3x".
    for (char c : text) {
      if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
      else if (c != ' ') { value = 0; break; }
      // Stopping above 5 keeps a long digit string from overflowing value; the store below turns
      // it into 0.
      if (value > 5) break;
    }
    row.dayCode[d] = static_cast<std::uint8_t>(value <= 5 ? value : 0);
  }
  CalendarTable.push_back(std::move(row));
}

void BookTables::setServices(const std::vector<std::vector<std::string>>& records) {
  const std::size_t count = std::min(records.size(), static_cast<std::size_t>(MaxServices));
  ServiceTable.assign(count + 1, ServiceRow{});
  for (std::size_t r = 1; r <= count; ++r) {
    const std::vector<std::string>& f = records[r - 1];
    // The record holds the description before the length, the row the reverse, hence field 3 ahead
    // of field 2.
    ServiceTable[r] = ServiceRow{field(f, 1), field(f, 3), field(f, 2)};
  }
}

}  // namespace book
