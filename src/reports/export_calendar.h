#pragma once
// The exported appointments as an iCalendar file (EXPORT.ICS beside
// EXPORT.DBF), so a phone or calendar program can show the coming days and
// follow the book from one export to the next.
//
// Each appointment is one event at its local (floating) start time with its
// length as the duration, named by the client's name as typed in the folder.
// An event's UID is made of the entry's date, time, provider and client
// record and the office's identity: it stays while the appointment stays.
// An event of the previous file that is gone from the book (moved or
// deleted) and still to come is written again as cancelled with a higher
// SEQUENCE, so a calendar importing the new file drops it.
#include <array>
#include <cstdint>
#include <unordered_map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dates/dates.h"
#include "reports/export_rows.h"

namespace reports {

// An event of the previous EXPORT.ICS, as this program wrote it.
struct PreviousEvent {
  int sequence = 0;
  bool cancelled = false;
  dates::PackedDate date{};       // of DTSTART; 0 when unreadable
  std::vector<std::string> lines; // unfolded content lines but the stamps and SEQUENCE, in order
};
using PreviousEvents = std::unordered_map<std::string, PreviousEvent>;  // by UID

// The events of a previous EXPORT.ICS; nothing when the text is not an
// iCalendar file (an empty text is a calendar without events).
std::optional<PreviousEvents> readPreviousCalendar(std::string_view text);

struct CalendarContext {
  std::array<std::string, 4> officeInfo;  // CP437: name, street, city line, phone
  std::string officeId;                   // the office's identity
  std::int64_t stampUtc = 0;              // the export's moment, seconds since 1970 UTC
  dates::PackedDate today{};              // events before it are over
};

// The whole calendar (UTF-8, CR LF line ends and lines folded at 75 octets,
// as iCalendar requires).
std::string calendarText(const std::vector<ExportedAppointment>& appointments, const CalendarContext& context,
                         const PreviousEvents& previous);

// An iCalendar TEXT value escaped: backslash, semicolon, comma, line end.
std::string escapedText(std::string_view utf8);

}  // namespace reports
