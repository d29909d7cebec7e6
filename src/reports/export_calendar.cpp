#include "reports/export_calendar.h"

#include <cstdio>
#include <algorithm>
#include <unordered_set>

#include "platform/clock.h"
#include "platform/cp437.h"

namespace reports {

namespace {

std::string utf8(const std::string& cp437) { return platform::cp437::toUtf8(platform::trimBlanksView(cp437)); }

// The escaped form of text after out's end; runs without a character to
// escape are copied at once.
void appendEscaped(std::string& out, std::string_view text) {
  while (!text.empty()) {
    std::size_t run = 0;
    for (; run < text.size(); ++run) {
      const char c = text[run];
      if (c == '\\' || c == ';' || c == ',' || c == '\n' || c == '\r') break;
    }
    out.append(text.substr(0, run));
    if (run == text.size()) return;
    switch (text[run]) {
      case '\\': out += "\\\\"; break;
      case ';': out += "\\;"; break;
      case ',': out += "\\,"; break;
      case '\n': out += "\\n"; break;
      default: break;  // CR goes
    }
    text.remove_prefix(run + 1);
  }
}

// The lines of one event after another, in one vector whose strings keep
// their buffers from event to event.
class LineList {
 public:
  explicit LineList(std::vector<std::string>& lines) : lines_(lines) {}
  ~LineList() { lines_.resize(used_); }
  std::string& next() {
    if (used_ == lines_.size()) lines_.emplace_back();
    std::string& line = lines_[used_++];
    line.clear();
    return line;
  }
  void add(std::string_view name, std::string_view escaped) {
    std::string& line = next();
    line.append(name);
    appendEscaped(line, escaped);
  }

 private:
  std::vector<std::string>& lines_;
  std::size_t used_ = 0;
};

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

std::string utcStamp(std::int64_t seconds) {
  const std::int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
  const std::int64_t inDay = seconds - days * 86400;
  const platform::CivilDate d = platform::civilFromDays(static_cast<long>(days));
  char text[24];
  std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", d.year, d.month, d.day, static_cast<int>(inDay / 3600),
                static_cast<int>(inDay / 60 % 60), static_cast<int>(inDay % 60));
  return text;
}

std::string durationText(int minutes) {
  std::string out = "PT";
  if (minutes >= 60) out += std::to_string(minutes / 60) + "H";
  if (minutes % 60 != 0 || minutes == 0) out += std::to_string(minutes % 60) + "M";
  return out;
}

std::string servicesText(const ExportedAppointment& a) {
  std::string out;
  for (int s = 0; s < 2; ++s) {
    const std::string_view code = platform::trimBlanksView(a.fields[static_cast<std::size_t>(5 + 2 * s)]);
    if (code.empty()) continue;
    if (!out.empty()) out += ", ";
    out += code;
    const std::string_view name = platform::trimBlanksView(a.serviceNames[static_cast<std::size_t>(s)]);
    if (!name.empty()) out.append(" ").append(name);
    const std::string_view hcfa = platform::trimBlanksView(a.fields[static_cast<std::size_t>(6 + 2 * s)]);
    if (!hcfa.empty()) out.append(" (").append(hcfa).append(")");
  }
  return out;
}

// YYYYMMDDTHHMM of the entry's start.
void appendStart(std::string& out, const book::ApptEntry& e) {
  out += dates::recordDate(e.date);
  out += 'T';
  out += dates::minutesToHHMM(e.startTime);
}

std::string uidBase(const ExportedAppointment& a) {
  const book::ApptEntry& e = a.entry;
  std::string out;
  out.reserve(40);
  appendStart(out, e);
  out.append("-P").append(std::to_string(e.provider)).append("-C").append(std::to_string(e.clientRecord));
  return out;
}

// The event's lines that say what it is (all but the stamps and SEQUENCE),
// in place of what lines held.
void eventLines(const ExportedAppointment& a, const std::string& location, std::vector<std::string>& lines) {
  const book::ApptEntry& e = a.entry;
  const std::string client = platform::cp437::toUtf8(clientFullName(a));
  const std::string code = utf8(a.fields[0]);
  const std::string providerName = utf8(a.providerName);
  const std::string& provider = providerName.empty() ? code : providerName;
  std::string summary;
  summary.reserve(client.size() + provider.size() + 16);
  summary.append(client).append(" - ").append(provider);
  if (e.noShow()) summary += " (no-show)";
  std::string description;
  description.reserve(160);
  description.append("Client: ").append(client);
  const std::string number = utf8(a.clientField(ClientRegNumber));
  if (!number.empty()) description.append(" #").append(number);
  description.append("\nProvider: ").append(code);
  if (!providerName.empty()) description.append(" ").append(providerName);
  const std::string services = platform::cp437::toUtf8(servicesText(a));
  if (!services.empty()) description.append("\nServices: ").append(services);
  description.append("\nLength: ").append(std::to_string(e.length)).append(" minutes");
  if (e.noShow()) description += "\nNo-show";

  LineList out(lines);
  out.next() = "STATUS:CONFIRMED";
  std::string& start = out.next();
  start += "DTSTART:";
  appendStart(start, e);
  start += "00";
  out.next().append("DURATION:").append(durationText(e.length));
  out.add("SUMMARY:", summary);
  out.add("DESCRIPTION:", description);
  if (!location.empty()) out.add("LOCATION:", location);
  // One category per provider code, even when the code holds a comma.
  if (!code.empty()) out.add("CATEGORIES:", code);
}

// NAME:value as a folded content line.
void appendFolded(std::string& out, std::string_view name, std::string_view value) {
  if (name.size() + value.size() <= 75) {
    out.append(name).append(value).append("\r\n");
    return;
  }
  appendFolded(out, std::string(name).append(value));
}

void appendEvent(std::string& out, const std::string& uid, int sequence, const std::string& stamp,
                 const std::vector<std::string>& lines) {
  out += "BEGIN:VEVENT\r\n";
  appendFolded(out, "UID:", uid);
  appendFolded(out, "DTSTAMP:", stamp);
  appendFolded(out, "LAST-MODIFIED:", stamp);
  appendFolded(out, "SEQUENCE:", std::to_string(sequence));
  for (const std::string& line : lines) appendFolded(out, line);
  out += "END:VEVENT\r\n";
}

std::string locationText(const std::array<std::string, 4>& office) {
  std::string out;
  for (int i = 0; i < 3; ++i) {
    const std::string line = utf8(office[static_cast<std::size_t>(i)]);
    if (line.empty()) continue;
    if (!out.empty()) out += ", ";
    out += line;
  }
  return out;
}

}  // namespace

std::string escapedText(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  appendEscaped(out, text);
  return out;
}

std::string calendarText(const std::vector<ExportedAppointment>& appointments, const CalendarContext& context,
                         const PreviousEvents& previous) {
  std::string out;
  out.reserve(appointments.size() * 520 + 256);
  out += "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//RIX//Appointment book//EN\r\nCALSCALE:GREGORIAN\r\n";
  const std::string name = utf8(context.officeInfo[0]);
  if (!name.empty()) appendFolded(out, "X-WR-CALNAME:" + escapedText(name));

  const std::string stamp = utcStamp(context.stampUtc);
  const std::string location = locationText(context.officeInfo);
  const std::string suffix = "@" + context.officeId;
  std::unordered_set<std::string> written;
  written.reserve(appointments.size() * 2);
  std::vector<std::string> current;  // the event being written
  for (const ExportedAppointment& a : appointments) {
    const std::string base = uidBase(a);
    std::string uid = base + suffix;
    // Two entries of one client at one time with one provider (a group
    // booked twice) still get identities of their own.
    for (int n = 2; !written.insert(uid).second; ++n) uid = base + "-" + std::to_string(n) + suffix;
    eventLines(a, location, current);
    int sequence = 0;
    if (const auto old = previous.find(uid); old != previous.end())
      sequence = old->second.lines == current ? old->second.sequence : old->second.sequence + 1;
    appendEvent(out, uid, sequence, stamp, current);
  }
  // Gone from the book but still to come: cancelled, once more each export
  // until its day has passed, so a calendar that missed an import drops it too.
  std::vector<const std::string*> gone;
  for (const auto& [uid, old] : previous)
    if (written.count(uid) == 0 && !(old.date < context.today)) gone.push_back(&uid);
  std::sort(gone.begin(), gone.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
  for (const std::string* g : gone) {
    const std::string& uid = *g;
    const PreviousEvent& old = previous.at(uid);
    std::vector<std::string> lines = old.lines;
    bool hasStatus = false;
    for (std::string& line : lines)
      if (line.rfind("STATUS:", 0) == 0) {
        line = "STATUS:CANCELLED";
        hasStatus = true;
      }
    if (!hasStatus) lines.insert(lines.begin(), "STATUS:CANCELLED");
    appendEvent(out, uid, old.cancelled ? old.sequence : old.sequence + 1, stamp, lines);
  }
  out += "END:VCALENDAR\r\n";
  return out;
}

}  // namespace reports
