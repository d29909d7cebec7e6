#include "reports/export_calendar.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <functional>

#include "platform/ascii_text.h"
#include "platform/clock.h"
#include "platform/cp437.h"

namespace reports {

namespace {

using platform::trimBlanksView;

// Stored CP437 text, blanks trimmed, as an escaped UTF-8 TEXT value after
// out's end. No code converts to a line end (codes 10 and 13 are graphics),
// so only backslash, semicolon and comma are escaped.
void appendText(std::string& out, std::string_view cp437) {
  platform::cp437::appendUtf8Escaped(out, trimBlanksView(cp437), "\\;,", [](std::string& o, char c) {
    o += '\\';
    o += c;
  });
}

void appendNumber(std::string& out, long n) {
  char digits[24];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
}

// A content line folded after at most 75 octets, never inside a character.
void appendFolded(std::string& out, std::string_view line) {
  std::size_t width = 75;
  while (line.size() > width) {
    std::size_t cut = width;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    out.append(line.substr(0, cut));
    out += "\r\n ";
    line.remove_prefix(cut);
    width = 74;  // the leading blank of a continuation counts
  }
  out.append(line);
  out += "\r\n";
}

// NAME:value as a folded content line.
void appendFolded(std::string& out, std::string_view name, std::string_view value) {
  if (name.size() + value.size() <= 75) {
    out.append(name).append(value).append("\r\n");
    return;
  }
  appendFolded(out, std::string(name).append(value));
}

std::string utcStamp(std::int64_t seconds) {
  const std::int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
  const std::int64_t inDay = seconds - days * 86400;
  const platform::CivilDate d = platform::civilFromDays(static_cast<long>(days));
  char text[24];
  std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", d.year, d.month, d.day, static_cast<int>(inDay / 3600),
                static_cast<int>(inDay / 60 % 60), static_cast<int>(inDay % 60));
  return text;
}

void appendDuration(std::string& out, int minutes) {
  out += "PT";
  if (minutes >= 60) {
    appendNumber(out, minutes / 60);
    out += 'H';
  }
  if (minutes % 60 != 0 || minutes == 0) {
    appendNumber(out, minutes % 60);
    out += 'M';
  }
}

// The client's name as typed in the folder: first name, a blank, last name.
void appendClientName(std::string& out, const ExportedAppointment& a) {
  const std::string_view first = trimBlanksView(a.clientField(ClientFirstName));
  const std::string_view last = trimBlanksView(a.clientField(ClientLastName));
  appendText(out, first);
  if (!first.empty() && !last.empty()) out += ' ';
  appendText(out, last);
}

// "X1 Exam (99213), Y2 Follow-up", escaped.
void appendServices(std::string& out, const ExportedAppointment& a) {
  bool first = true;
  for (std::size_t s = 0; s < 2; ++s) {
    const std::string_view code = trimBlanksView(a.fields[5 + 2 * s]);
    if (code.empty()) continue;
    if (!first) out += "\\, ";
    first = false;
    appendText(out, code);
    const std::string_view name = trimBlanksView(a.serviceNames[s]);
    if (!name.empty()) {
      out += ' ';
      appendText(out, name);
    }
    const std::string_view hcfa = trimBlanksView(a.fields[6 + 2 * s]);
    if (!hcfa.empty()) {
      out += " (";
      appendText(out, hcfa);
      out += ')';
    }
  }
}

// The office's first three lines, joined by commas, as an escaped TEXT value.
std::string locationText(const std::array<std::string, 4>& office) {
  std::string out;
  for (int i = 0; i < 3; ++i) {
    const std::string_view line = trimBlanksView(office[static_cast<std::size_t>(i)]);
    if (line.empty()) continue;
    if (!out.empty()) out += "\\, ";
    appendText(out, line);
  }
  return out;
}

// An entry's date, time, provider and client record, which its UID is made of.
std::uint64_t identityOf(const book::ApptEntry& e) {
  return static_cast<std::uint64_t>(e.date.value) << 48 | static_cast<std::uint64_t>(static_cast<std::uint16_t>(e.startTime)) << 32 |
         static_cast<std::uint64_t>(e.provider) << 16 | static_cast<std::uint16_t>(e.clientRecord);
}

}  // namespace

CalendarWriter::CalendarWriter(const CalendarContext& context, const PreviousEvents& previous, std::size_t expected)
    : context_(context), previous_(previous), kept_(previous.size(), false) {
  out_.reserve(expected * 520 + 256);
  std::size_t room = 16;
  while (room < 2 * expected) room *= 2;
  identities_.assign(room, 0);
  copies_.assign(room, 0);
  out_ += "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//RIX//Appointment book//EN\r\nCALSCALE:GREGORIAN\r\n";
  std::string name;
  appendText(name, context.officeInfo[0]);
  if (!name.empty()) appendFolded(out_, "X-WR-CALNAME:", name);
  const std::string stamp = utcStamp(context.stampUtc);
  appendFolded(stampLines_, "DTSTAMP:", stamp);
  appendFolded(stampLines_, "LAST-MODIFIED:", stamp);
  const std::string location = locationText(context.officeInfo);
  if (!location.empty()) locationLine_ = "LOCATION:" + location;
}

// The event's lines that say what it is (all but the stamps and SEQUENCE),
// in place of the last event's.
void CalendarWriter::contentLines(const ExportedAppointment& a) {
  const book::ApptEntry& e = a.entry;
  const std::string_view code = trimBlanksView(a.fields[0]);
  const std::string_view providerName = trimBlanksView(a.providerName);
  const std::string_view number = trimBlanksView(a.clientField(ClientRegNumber));
  std::string& out = content_;
  out.clear();
  contentEnds_.clear();
  auto end = [&] { contentEnds_.push_back(out.size()); };
  out += "STATUS:CONFIRMED";
  end();
  out += "DTSTART:";
  out += start_;
  out += "00";
  end();
  out += "DURATION:";
  appendDuration(out, e.length);
  end();
  out += "SUMMARY:";
  appendClientName(out, a);
  out += " - ";
  appendText(out, providerName.empty() ? code : providerName);
  if (e.noShow()) out += " (no-show)";
  end();
  out += "DESCRIPTION:Client: ";
  appendClientName(out, a);
  if (!number.empty()) {
    out += " #";
    appendText(out, number);
  }
  out += "\\nProvider: ";
  appendText(out, code);
  if (!providerName.empty()) {
    out += ' ';
    appendText(out, providerName);
  }
  const std::size_t beforeServices = out.size();
  out += "\\nServices: ";
  const std::size_t services = out.size();
  appendServices(out, a);
  if (out.size() == services) out.resize(beforeServices);
  out += "\\nLength: ";
  appendNumber(out, e.length);
  out += " minutes";
  if (e.noShow()) out += "\\nNo-show";
  end();
  if (!locationLine_.empty()) {
    out += locationLine_;
    end();
  }
  // One category per provider code, even when the code holds a comma.
  if (!code.empty()) {
    out += "CATEGORIES:";
    appendText(out, code);
    end();
  }
  contentLines_.clear();
  std::size_t from = 0;
  for (const std::size_t to : contentEnds_) {
    contentLines_.push_back(std::string_view(out).substr(from, to - from));
    from = to;
  }
}

bool CalendarWriter::sameAsStored(std::size_t i) const {
  // What this program wrote: the stamps, SEQUENCE and UID first, then the
  // content lines folded just as they are folded now.
  const std::string_view stored = previous_.storedLines(i);
  if (stored.size() >= folded_.size() && stored.substr(stored.size() - folded_.size()) == folded_) {
    const std::string_view head = stored.substr(0, stored.size() - folded_.size());
    EventContent headLines(head);
    std::string_view line;
    if ((head.empty() || head.back() == '\n') && !headLines.next(line)) return true;
  }
  // Otherwise line by line, unfolded.
  EventContent content(stored);
  std::string_view line;
  for (const std::string_view mine : contentLines_)
    if (!content.next(line) || line != mine) return false;
  return !content.next(line);
}

void CalendarWriter::appendEventHead(std::string_view uid, int sequence) {
  out_ += "BEGIN:VEVENT\r\n";
  appendFolded(out_, "UID:", uid);
  out_ += stampLines_;
  out_ += "SEQUENCE:";
  appendNumber(out_, sequence);
  out_ += "\r\n";
}

int CalendarWriter::repeatOf(std::uint64_t identity) {
  std::size_t mask = copies_.size() - 1;
  std::size_t at = std::hash<std::uint64_t>{}(identity) & mask;
  while (copies_[at] != 0 && identities_[at] != identity) at = (at + 1) & mask;
  if (copies_[at] == 0) {
    if (++distinct_ * 2 > copies_.size()) {
      // More than expected: twice the room, every identity placed again.
      std::vector<std::uint64_t> identities(copies_.size() * 2, 0);
      std::vector<std::uint32_t> copies(copies_.size() * 2, 0);
      mask = copies.size() - 1;
      for (std::size_t i = 0; i < copies_.size(); ++i) {
        if (copies_[i] == 0) continue;
        std::size_t to = std::hash<std::uint64_t>{}(identities_[i]) & mask;
        while (copies[to] != 0) to = (to + 1) & mask;
        identities[to] = identities_[i];
        copies[to] = copies_[i];
      }
      identities_ = std::move(identities);
      copies_ = std::move(copies);
      at = std::hash<std::uint64_t>{}(identity) & mask;
      while (copies_[at] != 0) at = (at + 1) & mask;
    }
    identities_[at] = identity;
  }
  return static_cast<int>(++copies_[at]);
}

void CalendarWriter::add(const ExportedAppointment& a) {
  const book::ApptEntry& e = a.entry;
  // YYYYMMDDTHHMM of the start, from the row's date and time as EXPORT.DBF
  // has them.
  start_.assign(a.fields[1]).append("T").append(a.fields[2]);
  uid_.assign(start_);
  uid_ += "-P";
  appendNumber(uid_, e.provider);
  uid_ += "-C";
  appendNumber(uid_, e.clientRecord);
  // Two entries of one client at one time with one provider (a group
  // booked twice) still get identities of their own.
  if (const int copy = repeatOf(identityOf(e)); copy > 1) {
    uid_ += '-';
    appendNumber(uid_, copy);
  }
  uid_ += '@';
  uid_ += context_.officeId;
  contentLines(a);
  folded_.clear();
  for (const std::string_view line : contentLines_) appendFolded(folded_, line);
  int sequence = 0;
  // The previous calendar has the book's order too: an unchanged book finds
  // each event right after the one before.
  const bool next = nextPrevious_ < previous_.size() && previous_.uid(nextPrevious_) == uid_;
  if (const std::size_t old = next ? nextPrevious_ : previous_.find(uid_); old != PreviousEvents::None) {
    nextPrevious_ = old + 1;
    kept_[old] = true;
    sequence = sameAsStored(old) ? previous_[old].sequence : previous_[old].sequence + 1;
  }
  appendEventHead(uid_, sequence);
  out_ += folded_;
  out_ += "END:VEVENT\r\n";
}

std::string CalendarWriter::finish() {
  // Gone from the book but still to come: cancelled, once more each export
  // until its day has passed, so a calendar that missed an import drops it too.
  std::vector<std::size_t> gone;
  for (std::size_t i = 0; i < previous_.size(); ++i)
    if (!kept_[i] && !(previous_[i].date < context_.today)) gone.push_back(i);
  std::sort(gone.begin(), gone.end(), [&](std::size_t a, std::size_t b) { return previous_.uid(a) < previous_.uid(b); });
  std::vector<std::string> lines;
  for (const std::size_t i : gone) {
    const PreviousEvent& old = previous_[i];
    lines.clear();
    EventContent stored(previous_.storedLines(i));
    bool hasStatus = false;
    for (std::string_view line; stored.next(line);) {
      if (line.rfind("STATUS:", 0) == 0) {
        line = "STATUS:CANCELLED";
        hasStatus = true;
      }
      lines.emplace_back(line);
    }
    if (!hasStatus) lines.insert(lines.begin(), "STATUS:CANCELLED");
    appendEventHead(previous_.uid(i), old.cancelled ? old.sequence : old.sequence + 1);
    for (const std::string& line : lines) appendFolded(out_, line);
    out_ += "END:VEVENT\r\n";
  }
  out_ += "END:VCALENDAR\r\n";
  return std::move(out_);
}

}  // namespace reports
