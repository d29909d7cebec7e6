/*
 * Lists free appointment times: the options become one query, book::findOpenings answers it from
 * the loaded tables, and the answer is printed as JSON or as columns of text. The office is loaded
 * before the service and provider codes are looked up, because both lookups need its tables. An
 * option that is turned down leaves through refused() with the usage exit code, while a load
 * problem returns 2 and a full appointment table returns 1. Finding no opening still counts as
 * success and returns 0.
 */
#include "openings_command.h"

#include <cstdlib>

#include "book/booking/booking_rules.h"
#include "book/openings/openings.h"
#include "book/openings/openings_screen.h"
#include "dates/dates.h"
#include "tool_text.h"
#include "office_reader.h"

namespace office {

namespace {

int refused(const ToolStreams& io, const std::string& why) {
  io.err << "rix-office openings: " << why << "\n";
  return UsageExitCode;
}

}  // namespace

int runOpenings(const Arguments& a, const ToolStreams& io, platform::Clock& clock) {
  const std::optional<std::string> length = a.value("--length"), service = a.value("--service");
  // Equal means both given or neither, and either way the command is refused: exactly one of the
  // two has to supply the length.
  if (length.has_value() == service.has_value()) return refused(io, "give --length N or --service CODE");
  const bool sample = a.has("--sample");
  const LoadedOffice office = loadOffice(a.dir, sample, clock);
  if (!office.problem.empty()) {
    io.err << "rix-office openings: " << office.problem << "\n";
    return 2;
  }
  const book::BookTables& tables = office.tables;
  book::OpeningsQuery query;
  if (service) {
    // The length is the service's, as the openings box and F7 take it.
    const int row = book::findService(tables, *service);
    // Row 0 means no match, so it must be refused before the row is used as an index.
    if (row == 0) return refused(io, "no service " + *service);
    query.length = std::atoi(tables.ServiceTable[std::size_t(row)].lengthText.c_str());
  } else {
    query.length = std::atoi(length->c_str());
    // atoi gives 0 for text that does not begin with a number, so the lower bound turns that input
    // away as well.
    if (query.length < 1 || query.length > 255) return refused(io, "--length takes 1 ... 255 minutes");
  }
  if (const auto provider = a.value("--provider")) {
    query.provider = book::findProviderCode(tables, *provider);
    // A negative number means the code was not found. Without --provider the query keeps the
    // default it was built with.
    if (query.provider < 0) return refused(io, "no provider " + *provider);
  }
  if (const auto from = a.value("--from")) {
    if (!dates::isValidDate(*from)) return refused(io, *from + " is not a date (MM/DD/YY)");
    query.from = dates::packDate(*from);
  } else {
    const platform::CivilDate today = clock.systemDate();
    query.from = dates::makeDate(today.year, today.month, today.day);
  }
  if (const auto count = a.value("--count")) {
    query.count = std::atoi(count->c_str());
    if (query.count < 1 || query.count > 1000) return refused(io, "--count takes 1 ... 1000");
  }
  if (tables.apptsFull()) {
    io.err << "rix-office openings: Appts full\n";
    return 1;
  }
  const std::vector<book::Opening> found = book::findOpenings(tables, query);
  if (a.has("--json")) {
    io.out << "{\"length\":" << query.length << ",\"openings\":[";
    for (std::size_t i = 0; i < found.size(); ++i) {
      const book::Opening& o = found[i];
      io.out << (i ? "," : "") << "{\"provider\":" << jsonString(trimBlanks(tables.providerEntry(o.provider).code))
             << ",\"name\":" << jsonString(trimBlanks(tables.providerEntry(o.provider).name))
             << ",\"date\":" << jsonString(dates::screenDate(o.date))
             << ",\"time\":" << jsonString(dates::minutesToHHMM(o.time)) << "}";
    }
    io.out << "]}\n";
    return 0;
  }
  if (found.empty()) io.out << "No openings found\n";
  for (const book::Opening& o : found) {
    const book::ProviderEntry& p = tables.providerEntry(o.provider);
    std::string name = p.name;
    // Pads or cuts the copy to 15 characters, so the date column lines up whatever the length of
    // the name.
    name.resize(15, ' ');
    io.out << p.code << "  " << name << "  " << dates::dayName(dates::dayOfWeek(o.date)) << " "
           << dates::screenDate(o.date) << "  " << trimBlanks(dates::minutesToDisplayTime(o.time)) << "\n";
  }
  return 0;
}

}  // namespace office
