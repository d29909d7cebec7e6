/*
 * Gathers one day's appointments, adds each client's name and phone numbers from the client file,
 * and prints them as JSON, CSV or plain text. runReminders settles the day first, so a mistyped
 * date is refused before the office is loaded; it then hands the loaded tables to remindersOf,
 * which walks the providers and their entries and returns finished strings. All three output forms
 * print that same list. The --sample flag has to choose both the tables and the client file,
 * because an entry refers to its client by record number.
 */
#include "reminders.h"

#include "dates/dates.h"
#include "reports/export_csv.h"
#include "tool_text.h"
#include "office_files.h"
#include "office_reader.h"

namespace office {

namespace {

// The separator goes in only once there is text before it, so {"PHY", "LAB"} with a blank gives
// "PHY LAB" and an empty list gives an empty string.
std::string joined(const std::vector<std::string>& parts, const char* between) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : between) + p;
  return out;
}

}  // namespace

std::vector<Reminder> remindersOf(const book::BookTables& tables, dates::PackedDate day,
                                  const std::filesystem::path& clientFile) {
  FieldReader clients(clientFile);
  std::vector<Reminder> out;
  for (int p = 1; p <= tables.providerCount(); ++p) {
    const book::DayRange range = tables.computeDayRange(p, day);
    // A last entry of 0 marks a day with nothing booked for this provider.
    if (range.dayLast == 0) continue;
    for (int i = range.dayFirst; i <= range.dayLast; ++i) {
      const book::ApptEntry& e = tables.entry(i);
      if (e.isBlock()) continue;
      Reminder r;
      r.time = trimBlanks(dates::minutesToDisplayTime(e.startTime));
      r.provider = trimBlanks(tables.providerEntry(p).name);
      const auto n = static_cast<std::uint32_t>(e.clientRecord);
      const std::string first = clients.field(n, "FIRSTNAME"), last = clients.field(n, "LASTNAME");
      // The last name decides: when the client file yields none, the name packed in the entry
      // itself is used, so the reminder still says who is coming.
      r.client = last.empty() ? trimBlanks(book::unpackName(e.packedName)) : trimBlanks(first + " " + last);
      r.homePhone = clients.field(n, "H_PHONE");
      r.workPhone = clients.field(n, "W_PHONE");
      for (int s : {int(e.service1), int(e.service2)})
        if (s > 0 && s <= tables.serviceCount()) r.services.push_back(trimBlanks(tables.ServiceTable[std::size_t(s)].code));
      out.push_back(std::move(r));
    }
  }
  return out;
}

int runReminders(const Arguments& a, const ToolStreams& io, platform::Clock& clock) {
  dates::PackedDate day{};
  if (const auto typed = a.value("--date")) {
    if (!dates::isValidDate(*typed)) {
      io.err << "rix-office reminders: " << *typed << " is not a date (MM/DD/YY)\n";
      return UsageExitCode;
    }
    day = dates::packDate(*typed);
  } else {
    const platform::CivilDate today = clock.systemDate();
    // Without --date the list is for the day after the system date, since reminders go out the day
    // before.
    day = *dates::nextDay(dates::makeDate(today.year, today.month, today.day));
  }
  const bool sample = a.has("--sample");
  const LoadedOffice office = loadOffice(a.dir, sample, clock);
  if (!office.problem.empty()) {
    io.err << "rix-office reminders: " << office.problem << "\n";
    return 2;
  }
  const std::vector<Reminder> list = remindersOf(office.tables, day, a.dir / dataFileName("CLIENTS", sample));
  const std::string date = dates::screenDate(day);
  // JSON is tested first, so it wins when --csv is given too.
  if (a.has("--json")) {
    io.out << "{\"date\":" << jsonString(date) << ",\"appointments\":[";
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Reminder& r = list[i];
      io.out << (i ? "," : "") << "{\"time\":" << jsonString(r.time) << ",\"provider\":" << jsonString(r.provider)
             << ",\"client\":" << jsonString(r.client) << ",\"home_phone\":" << jsonString(r.homePhone)
             << ",\"work_phone\":" << jsonString(r.workPhone) << ",\"services\":[";
      for (std::size_t s = 0; s < r.services.size(); ++s) io.out << (s ? "," : "") << jsonString(r.services[s]);
      io.out << "]}";
    }
    io.out << "]}\n";
  } else if (a.has("--csv")) {
    io.out << "date,time,provider,client,home_phone,work_phone,services\r\n";
    using reports::csvField;  // quoted only where a comma, a quote or a line end needs it
    for (const Reminder& r : list)
      io.out << date << "," << csvField(r.time) << "," << csvField(r.provider) << "," << csvField(r.client) << ","
             << csvField(r.homePhone) << "," << csvField(r.workPhone) << "," << csvField(joined(r.services, " "))
             << "\r\n";
  } else {
    io.out << "Appointments on " << trimBlanks(dates::longDate(day)) << ": " << list.size() << "\n";
    for (const Reminder& r : list)
      io.out << r.time << "  " << r.provider << "  " << r.client << "  " << r.homePhone
             << (r.workPhone.empty() ? "" : "  work " + r.workPhone) << (r.services.empty() ? "" : "  " + joined(r.services, " "))
             << "\n";
  }
  return 0;
}

}  // namespace office
