// Reading back the previous EXPORT.ICS: the memory of what calendars were
// last given, from which gone appointments are cancelled and changed ones
// get a higher SEQUENCE.
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "reports/export_calendar.h"

namespace reports {

namespace {

// Logical lines one by one: CR LF (or LF) ends a line; a line starting
// with a blank or a tab continues the one before. A line that is not
// folded is a view of the text; a folded one is put together in scratch.
class LogicalLines {
 public:
  explicit LogicalLines(std::string_view text) : text_(text), rest_(text) {}
  bool next(std::string_view& line, std::string& scratch) {
    if (rest_.empty()) return false;
    line = take();
    if (continues()) {
      scratch.assign(line);
      while (continues()) scratch.append(take().substr(1));
      line = scratch;
    }
    return true;
  }
  // Where the next line starts.
  std::size_t position() const { return text_.size() - rest_.size(); }

 private:
  bool continues() const { return !rest_.empty() && (rest_.front() == ' ' || rest_.front() == '\t'); }
  std::string_view take() {
    const std::size_t end = rest_.find('\n');
    std::string_view line = rest_.substr(0, end);
    rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  }
  std::string_view text_;
  std::string_view rest_;
};

// "NAME;PARAM=...:value" -> NAME and the value.
std::string_view nameOf(std::string_view line) {
  std::size_t end = 0;
  while (end < line.size() && line[end] != ';' && line[end] != ':') ++end;
  return line.substr(0, end);
}
std::string_view valueOf(std::string_view line) {
  const std::size_t colon = line.find(':');
  return colon == std::string_view::npos ? std::string_view{} : line.substr(colon + 1);
}

// The lines an event is compared by leave these out.
bool stampOrIdentity(std::string_view name) {
  return name == "UID" || name == "SEQUENCE" || name == "DTSTAMP" || name == "LAST-MODIFIED";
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

bool EventContent::next(std::string_view& line) {
  while (!rest_.empty()) {
    LogicalLines lines(rest_);
    lines.next(line, unfolded_);
    rest_.remove_prefix(lines.position());
    if (!stampOrIdentity(nameOf(line))) return true;
  }
  return false;
}

std::size_t PreviousEvents::slotOf(std::string_view uid) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = std::hash<std::string_view>{}(uid) & mask;
  while (slots_[at] != 0 && this->uid(slots_[at] - 1) != uid) at = (at + 1) & mask;
  return at;
}

std::size_t PreviousEvents::find(std::string_view uid) const {
  if (slots_.empty()) return None;
  const std::uint32_t n = slots_[slotOf(uid)];
  return n == 0 ? None : n - 1;
}

void PreviousEvents::index() {
  std::size_t room = 16;
  while (room < 2 * events_.size()) room *= 2;
  slots_.assign(room, 0);
  bool repeated = false;
  for (std::size_t i = 0; i < events_.size(); ++i) {
    std::uint32_t& slot = slots_[slotOf(uid(i))];
    repeated |= slot != 0;
    slot = static_cast<std::uint32_t>(i + 1);
  }
  if (!repeated) return;
  // Only the events a UID leads to stay, in the file's order.
  std::vector<PreviousEvent> kept;
  for (std::size_t i = 0; i < events_.size(); ++i)
    if (find(uid(i)) == i) kept.push_back(events_[i]);
  events_ = std::move(kept);
  index();
}

std::optional<PreviousEvents> readPreviousCalendar(std::string text) {
  PreviousEvents events;
  events.text_ = std::move(text);
  const std::string_view all = events.text_;
  if (all.find_first_not_of(" \t\r\n") == std::string_view::npos) return events;
  LogicalLines lines(all);
  std::string scratch;
  std::string_view line;
  while (lines.next(line, scratch) && line.empty()) {}
  if (line != "BEGIN:VCALENDAR") return std::nullopt;
  events.events_.reserve(all.size() / 400);
  events.uids_.reserve(all.size() / 20);
  bool inEvent = false;
  std::size_t uidSize = 0;  // of the UID at the end of uids_, when the event has one
  PreviousEvent event;
  for (std::size_t start = lines.position(); lines.next(line, scratch); start = lines.position()) {
    if (line == "BEGIN:VEVENT") {
      inEvent = true;
      event = PreviousEvent{};
      event.linesAt = static_cast<std::uint32_t>(lines.position());
      uidSize = 0;
      continue;
    }
    if (!inEvent) continue;
    if (line == "END:VEVENT") {
      inEvent = false;
      if (uidSize == 0) continue;
      event.uidAt = static_cast<std::uint32_t>(events.uids_.size() - uidSize);
      event.uidSize = static_cast<std::uint32_t>(uidSize);
      event.linesSize = static_cast<std::uint32_t>(start - event.linesAt);
      events.events_.push_back(event);
      continue;
    }
    const std::string_view name = nameOf(line);
    if (name == "UID") {
      // The last UID line of an event names it; an earlier one is dropped.
      events.uids_.resize(events.uids_.size() - uidSize);
      const std::string_view uid = valueOf(line);
      events.uids_.append(uid);
      uidSize = uid.size();
    } else if (name == "SEQUENCE") {
      event.sequence = std::max(0, std::atoi(std::string(valueOf(line)).c_str()));
    } else if (name == "STATUS") {
      event.cancelled = valueOf(line) == "CANCELLED";
    } else if (name == "DTSTART") {
      event.date = dateOf(valueOf(line));
    }
  }
  // A UID given twice is the later event, as a calendar program reads it.
  events.index();
  return events;
}

}  // namespace reports
