#pragma once
// The printed day schedule of one provider: a page header, then every
// time slot from the start of the day, each appointment with its client's
// phones and age and, as the settings choose, an address line, note lines
// and blank lines; a new page when the page is full. No screen here: the
// listing screens (schedule_listing.h) and the benchmarks drive it.
#include <functional>
#include <string>

#include "book/slips/client_record.h"
#include "book/store/store.h"
#include "settings/config_settings.h"
#include "ui/output_channel.h"

namespace reports {

// The settings that size the printout, within bounds that fit a page.
struct ScheduleLayout {
  int noteLines = 0;     // N: note fields under each appointment, 0 .. 3
  bool address = false;  // "A": an address line under each appointment
  int blankLines = 0;    // B: blank lines after each appointment and empty slot, 0 .. 3
  int pageLimit = 58;    // P: a new page starts when the line count passes it
  int minIncrement = 15; // at least 1
  dates::Minutes normalStart = 9 * 60;
};
ScheduleLayout scheduleLayout(const settings::ConfigSettings& config);

// The client folder of an appointment, by record number; nullptr when it
// could not be read (the caller has reported it). The pointer stays valid
// until the next call.
using ClientLookup = std::function<const book::ClientRecord*(int record)>;

struct ScheduleInput {
  const book::BookTables& tables;
  const ScheduleLayout& layout;
  const std::string& officeName;
  dates::PackedDate date;       // the day listed
  std::string listingDateYmd;   // YYYYMMDD of the listing date, for the ages
  ClientLookup client;
  // Asked after each printed slot or entry: true breaks the provider off.
  std::function<bool()> breakRequested;
};

enum class ScheduleResult {
  Printed,      // the provider's day, ended by a form feed
  NoEntries,    // nothing that day: nothing was written
  BrokenOff,    // breakRequested said so, part of the day was written
};

ScheduleResult printProviderSchedule(ui::OutputChannel& out, const ScheduleInput& in, int provider);

// Whole years from a birth date to a date (both YYYYMMDD): one less while
// the birthday has not come that year. Nothing for an empty birth date.
std::optional<int> ageOn(std::string_view birthYmd, std::string_view dateYmd);

}  // namespace reports
