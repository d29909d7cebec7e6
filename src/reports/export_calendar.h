#pragma once
// The exported appointments as an iCalendar file (EXPORT.ICS beside
// EXPORT.DBF), so a phone or calendar program can show the coming days.
// Each appointment is one event at its local (floating) start time with its
// length as the duration; the provider, client and services are in the
// summary and description. Written with libical.
#include <string>
#include <vector>

#include "dates/dates.h"
#include "platform/clock.h"

namespace reports {

struct CalendarAppointment {
  dates::PackedDate date{};
  dates::Minutes start = 0;
  int length = 0;                // minutes
  std::string providerCode;      // CP437, as stored
  std::string providerName;
  std::string clientName;        // LAST,FIRST
  std::string clientNumber;      // REG_NUMBER
  std::string services;          // "X1 (99213), Y2": codes with their HCFA codes
  bool noShow = false;
  double clientRecord = 0;       // keeps the event's identity stable across exports
};

// The whole calendar (UTF-8, CR LF line ends as iCalendar requires).
// office: the office name, shown as each event's location; stamp: when the
// export was made (DTSTAMP).
std::string calendarText(const std::vector<CalendarAppointment>& appointments, const std::string& office,
                         platform::CivilDate stampDate, platform::TimeOfDay stampTime);

}  // namespace reports
