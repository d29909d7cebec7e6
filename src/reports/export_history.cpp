// Reading back the previous EXPORT.ICS: the memory of what calendars were
// last given, from which gone appointments are cancelled and changed ones
// get a higher SEQUENCE.
#include <cstdlib>

#include "reports/export_calendar.h"

namespace reports {

namespace {

// Logical lines one by one: CR LF (or LF) ends a line; a line starting
// with a blank or a tab continues the one before.
class LogicalLines {
 public:
  explicit LogicalLines(std::string_view text) : rest_(text) {}
  bool next(std::string& line) {
    if (rest_.empty()) return false;
    line.assign(take());
    while (!rest_.empty() && (rest_.front() == ' ' || rest_.front() == '\t')) line.append(take().substr(1));
    return true;
  }

 private:
  std::string_view take() {
    const std::size_t end = rest_.find('\n');
    std::string_view line = rest_.substr(0, end);
    rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  }
  std::string_view rest_;
};

// "NAME;PARAM=...:value" -> NAME in capitals and the value.
std::string_view nameOf(std::string_view line) {
  return line.substr(0, line.find_first_of(";:"));
}
std::string_view valueOf(std::string_view line) {
  const std::size_t colon = line.find(':');
  return colon == std::string_view::npos ? std::string_view{} : line.substr(colon + 1);
}

dates::PackedDate dateOf(std::string_view value) {
  if (value.size() < 8 || value.substr(0, 8).find_first_not_of("0123456789") != std::string_view::npos) return {};
  const int year = std::atoi(std::string(value.substr(0, 4)).c_str());
  const int month = std::atoi(std::string(value.substr(4, 2)).c_str());
  const int day = std::atoi(std::string(value.substr(6, 2)).c_str());
  if (year < 1980 || year > 2079 || month < 1 || month > 12 || day < 1 || day > 31) return {};
  return dates::makeDate(year, month, day);
}

}  // namespace

std::optional<PreviousEvents> readPreviousCalendar(std::string_view text) {
  PreviousEvents events;
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return events;
  LogicalLines lines(text);
  std::string line;
  while (lines.next(line) && line.empty()) {}
  if (line != "BEGIN:VCALENDAR") return std::nullopt;
  events.reserve(text.size() / 400);
  bool inEvent = false;
  std::string uid;
  PreviousEvent event;
  while (lines.next(line)) {
    if (line == "BEGIN:VEVENT") {
      inEvent = true;
      uid.clear();
      event = PreviousEvent{};
      event.lines.reserve(8);
      continue;
    }
    if (!inEvent) continue;
    if (line == "END:VEVENT") {
      inEvent = false;
      if (!uid.empty()) events.insert_or_assign(std::move(uid), std::move(event));
      continue;
    }
    const std::string_view name = nameOf(line);
    if (name == "UID") {
      uid.assign(valueOf(line));
    } else if (name == "SEQUENCE") {
      event.sequence = std::max(0, std::atoi(std::string(valueOf(line)).c_str()));
    } else if (name != "DTSTAMP" && name != "LAST-MODIFIED") {
      if (name == "STATUS") event.cancelled = valueOf(line) == "CANCELLED";
      if (name == "DTSTART") event.date = dateOf(valueOf(line));
      event.lines.push_back(line);
    }
  }
  return events;
}

}  // namespace reports
