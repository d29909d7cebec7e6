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
//
// The calendar is written as the export goes, one appointment at a time:
//   reports::CalendarWriter calendar(context, previous, rowCount);
//   for (...) calendar.add(row);
//   const std::string text = calendar.finish();
#include <array>
#include <cstddef>
#include <cstdint>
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
  dates::PackedDate date{};  // of DTSTART; 0 when unreadable
  // Where its UID and its lines (as stored, between BEGIN and END) are in
  // the calendar's own bytes.
  std::uint32_t uidAt = 0, uidSize = 0, linesAt = 0, linesSize = 0;
};

// The events of a previous EXPORT.ICS by UID, in the file's order. It
// keeps the file's bytes, which the events point into, and finds a UID
// through one table of event numbers: a few allocations per calendar
// rather than several per event.
class PreviousEvents {
 public:
  static constexpr std::size_t None = static_cast<std::size_t>(-1);

  std::size_t size() const { return events_.size(); }
  // The number of the event with this UID, or None.
  std::size_t find(std::string_view uid) const;
  const PreviousEvent& operator[](std::size_t i) const { return events_[i]; }
  std::string_view uid(std::size_t i) const { return {uids_.data() + events_[i].uidAt, events_[i].uidSize}; }
  // The event's stored lines, folded as the file has them, BEGIN and END left out.
  std::string_view storedLines(std::size_t i) const {
    return std::string_view(text_).substr(events_[i].linesAt, events_[i].linesSize);
  }

 private:
  friend std::optional<PreviousEvents> readPreviousCalendar(std::string text);
  // Event numbers by UID; a UID given twice keeps the later event.
  void index();
  std::size_t slotOf(std::string_view uid) const;

  std::string text_;
  std::string uids_;  // unfolded, one after another
  std::vector<PreviousEvent> events_;
  std::vector<std::uint32_t> slots_;  // event number + 1, or 0 for none; a power of two long
};

// The events of a previous EXPORT.ICS; nothing when the text is not an
// iCalendar file (an empty text is a calendar without events). A UID
// given twice is the later event.
std::optional<PreviousEvents> readPreviousCalendar(std::string text);

// The content lines of a stored event one by one, unfolded, without the
// stamps, SEQUENCE and UID: what says what the event is. next() gives
// false after the last.
class EventContent {
 public:
  explicit EventContent(std::string_view storedLines) : rest_(storedLines) {}
  bool next(std::string_view& line);

 private:
  std::string_view rest_;
  std::string unfolded_;
};

struct CalendarContext {
  std::array<std::string, 4> officeInfo;  // CP437: name, street, city line, phone
  std::string officeId;                   // the office's identity
  std::int64_t stampUtc = 0;              // the export's moment, seconds since 1970 UTC
  dates::PackedDate today{};              // events before it are over
};

// The whole calendar (UTF-8, CR LF line ends and lines folded at 75 octets,
// as iCalendar requires), built event by event.
class CalendarWriter {
 public:
  // expected: about how many appointments come, for the room to reserve.
  CalendarWriter(const CalendarContext& context, const PreviousEvents& previous, std::size_t expected);
  void add(const ExportedAppointment& a);
  // The cancelled events and the calendar's end; the text is taken out.
  std::string finish();

 private:
  void contentLines(const ExportedAppointment& a);
  bool sameAsStored(std::size_t previousEvent) const;
  void appendEventHead(std::string_view uid, int sequence);

  const CalendarContext& context_;
  const PreviousEvents& previous_;
  std::string out_;
  std::string stampLines_;     // DTSTAMP and LAST-MODIFIED, the same for every event
  std::string locationLine_;   // empty without an office address
  std::string start_;  // YYYYMMDDTHHMM of the event being written
  std::string uid_;
  // How many events each entry identity has had so far: open addressing
  // over a power-of-two table, a count of 0 marking a free place.
  std::vector<std::uint64_t> identities_;
  std::vector<std::uint32_t> copies_;
  std::size_t distinct_ = 0;
  int repeatOf(std::uint64_t identity);
  std::vector<bool> kept_;               // previous events written again
  std::size_t nextPrevious_ = 0;         // the one after the last found
  // The event's content lines, one after another in one buffer.
  std::string content_;
  std::vector<std::size_t> contentEnds_;
  std::vector<std::string_view> contentLines_;
  std::string folded_;  // the same lines as written
};

}  // namespace reports
