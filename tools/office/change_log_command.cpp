#include "change_log_command.h"

#include <cstdio>

#include "dates/dates.h"
#include "platform/files.h"

namespace office {

int runLog(const Arguments& a, const ToolStreams& io, platform::Clock&) {
  // Each line starts with the change's local time, YYYY-MM-DD hh:mm:ss, so
  // a date compares as text.
  std::string since;
  if (const auto typed = a.value("--since")) {
    if (!dates::isValidDate(*typed)) {
      io.err << "rix-office log: " << *typed << " is not a date (MM/DD/YY)\n";
      return UsageExitCode;
    }
    const dates::DateParts d = dates::unpackDate(dates::packDate(*typed));
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    since = text;
  }
  const std::string name = a.has("--sample") ? "APPTS.LGS" : "APPTS.LOG";
  if (!platform::fileExists(a.dir / name)) {
    io.out << "No changes logged: " << name << " is not there yet.\n";
    return 0;
  }
  const platform::ReadResult log = platform::readWholeFile(a.dir / name);
  if (!log.ok()) {
    io.err << "rix-office log: " << name << " cannot be read\n";
    return 2;
  }
  std::size_t at = 0;
  while (at < log.bytes.size()) {
    std::size_t end = log.bytes.find('\n', at);
    // A line still being written when the file was read is left out.
    if (end == std::string::npos) break;
    const std::string_view line(log.bytes.data() + at, end - at);
    if (since.empty() || line.substr(0, 10) >= since) io.out << line << "\n";
    at = end + 1;
  }
  return 0;
}

}  // namespace office
