/*
 * Turns every step of a change into one line of text and appends the lines to a file.
 * changeLogLine takes provider and service codes from the loaded tables and prints a number where
 * a code cannot be found. ChangeLog::write joins the lines of a change into one append and opens
 * the file when it is first needed after useFile has set the path.
 */
#include "book/store/change_log.h"

#include <cstdio>

#include "dates/dates.h"
#include "platform/ascii_text.h"

namespace book {

namespace {

using platform::trimRight;

std::string flagsText(std::uint8_t flags) {
  std::string out;
  if (flags & NoShowFlag) out += "N/S";
  if (flags & PrintLaterFlag) out += out.empty() ? "P/L" : ",P/L";
  return out.empty() ? "-" : out;
}

// Row 0 means no service and gives nothing; a row outside the table, say 99 of 20, gives "#99".
std::string serviceCode(const BookTables& t, int row) {
  if (row < 1 || row > t.serviceCount()) return row == 0 ? "" : "#" + std::to_string(row);
  return trimRight(t.ServiceTable[static_cast<std::size_t>(row)].code);
}

}  // namespace

std::string changeLogLine(const BookTables& t, const LocalTime& when, const std::string& what, const BookStep& step) {
  const ApptEntry e = step.result();
  const std::string provider = e.provider >= 1 && e.provider <= t.providerCount()
                                   ? trimRight(t.providerEntry(e.provider).code)
                                   : "#" + std::to_string(e.provider);
  std::string client = e.isBlock() ? "NOT AVAILABLE" : trimRight(unpackName(e.packedName));
  std::string services = serviceCode(t, e.service1);
  if (e.service2 != 0) services += (services.empty() ? "" : " ") + serviceCode(t, e.service2);
  const char* action = step.kind == BookStep::Kind::Insert ? "in" : step.kind == BookStep::Kind::Remove ? "out" : "flags";
  char line[256];
  // A line longer than 255 characters is cut, not written past the buffer.
  std::snprintf(line, sizeof line, "%04d-%02d-%02d %02d:%02d:%02d  %-16s %-5s %-4s %s %s  %-19s %-7s %3d min  flags %s",
                when.year, when.month, when.day, when.hour, when.minute, when.second, what.c_str(), action,
                provider.c_str(), dates::screenDate(e.date).c_str(), dates::minutesToEntryTime(e.startTime).c_str(),
                client.c_str(), services.c_str(), e.length, flagsText(e.flags).c_str());
  std::string out = line;
  // step.entry is the entry before the step, so these are the old flags.
  if (step.kind == BookStep::Kind::Flags) out += " (was " + flagsText(step.entry.flags) + ")";
  return out;
}

void ChangeLog::useFile(std::filesystem::path path) {
  // The same path again keeps the open file.
  if (path == path_) return;
  file_.close();
  path_ = std::move(path);
}

platform::FileResult ChangeLog::write(const BookTables& tables, const JournalChange& change) {
  std::string text;
  for (const BookStep& step : change.steps) text += changeLogLine(tables, change.when, change.what, step) + "\n";
  platform::FileResult r;
  if (!file_.isOpen()) r = file_.open(path_, std::nullopt, true);
  if (r.ok()) r = file_.append(text, false);
  // Once failed_ is set, later calls still try to write but report no error.
  if (r.ok() || failed_) return {};
  failed_ = true;
  return r;
}

}  // namespace book
