#pragma once
// The one way tests write an appointment: named fields over defaults, so a
// call says only what matters to its test.
//
//   book::ApptEntry e = appt().provider(2).on(mdy(8, 9, 1988)).at(hm(9, 30)).client(17).last("SMITH");
//
// Defaults: provider 1, 08/08/88 at 09:00, 30 minutes, client record 1,
// JOHN SMITH, no services, no flags.
#include <cstdint>
#include <string>

#include "book/store/store.h"
#include "dates/dates.h"

namespace rixtest {

constexpr dates::Minutes hm(int hour, int minute) { return hour * 60 + minute; }
inline dates::PackedDate mdy(int month, int day, int year) { return dates::makeDate(year, month, day); }

class Appt {
 public:
  Appt() {
    e_.provider = 1;
    e_.date = mdy(8, 8, 1988);
    e_.startTime = hm(9, 0);
    e_.length = 30;
    e_.clientRecord = 1;
    e_.packedName = book::packName(first_, last_);
  }

  Appt& provider(int p) { return set(e_.provider, p); }
  Appt& on(dates::PackedDate date) {
    e_.date = date;
    return *this;
  }
  Appt& at(dates::Minutes start) { return set(e_.startTime, start); }
  Appt& length(int minutes) { return set(e_.length, minutes); }
  Appt& client(int record) { return set(e_.clientRecord, record); }
  Appt& first(std::string name) {
    first_ = std::move(name);
    e_.packedName = book::packName(first_, last_);
    return *this;
  }
  Appt& last(std::string name) {
    last_ = std::move(name);
    e_.packedName = book::packName(first_, last_);
    return *this;
  }
  Appt& services(int s1, int s2 = 0) {
    set(e_.service1, s1);
    return set(e_.service2, s2);
  }
  Appt& flags(int bits) { return set(e_.flags, bits); }
  Appt& noShow(bool on = true) { return flag(book::NoShowFlag, on); }
  Appt& printLater(bool on = true) { return flag(book::PrintLaterFlag, on); }

  const book::ApptEntry& entry() const { return e_; }
  operator book::ApptEntry() const { return e_; }  // NOLINT: reads as the entry it builds

 private:
  Appt& flag(std::uint8_t bit, bool on) { return flags(on ? e_.flags | bit : e_.flags & ~bit); }
  template <typename Field>
  Appt& set(Field& field, int value) {
    field = static_cast<Field>(value);
    return *this;
  }

  book::ApptEntry e_;
  std::string first_ = "JOHN", last_ = "SMITH";
};

inline Appt appt() { return {}; }

}  // namespace rixtest
