// The export's calendar and spreadsheet texts for a full book of 2798
// appointments, the calendar against a previous export of the same book
// (every event looked up, none changed) and against one whose every
// appointment moved (every event cancelled and written new).
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "full_book.h"
#include "reports/export_calendar.h"
#include "reports/export_csv.h"

namespace {

// The rows' texts are views: of string literals here, which outlive them.
std::vector<reports::ExportedAppointment> fullExport() {
  book::BookTables t;
  rixbench::fillFullBook(t, dates::makeDate(1988, 8, 8), 9);
  const char* const fields[] = {"DR1 ", "19880808", "0900", " 45", "ABBOTT,MARGARET    ", "EST", "99213", "LAB", "80050", " "};
  std::vector<reports::ExportedAppointment> rows;
  for (int i = 1; i < t.apptCount(); ++i) {
    const book::ApptEntry& e = t.entry(i);
    if (e.isBlock()) continue;
    reports::ExportedAppointment a;
    a.entry = e;
    for (std::size_t f = 0; f < a.fields.size(); ++f) a.fields.set(f, fields[f]);
    a.fields.set(1, dates::recordDate(e.date));
    a.fields.set(2, dates::minutesToHHMM(e.startTime));
    for (std::string_view& f : a.client) f = "          ";
    a.client[reports::ClientLastName - 1] = "Abbott              ";
    a.client[reports::ClientFirstName - 1] = "Margaret  ";
    a.client[reports::ClientAddress - 1] = "1420 SW Elm St, Apt. 4   ";
    a.providerName = "Dr. Ames       ";
    a.serviceNames = {"Estimate", "Laboratory"};
    rows.push_back(a);
  }
  return rows;
}

// The whole calendar and the whole sheet of these rows, as the export
// writes them row by row.
std::string calendarText(const std::vector<reports::ExportedAppointment>& rows, const reports::CalendarContext& context,
                         const reports::PreviousEvents& previous) {
  reports::CalendarWriter calendar(context, previous, rows.size());
  for (const reports::ExportedAppointment& a : rows) calendar.add(a);
  return calendar.finish();
}

std::string csvText(const std::vector<reports::ExportedAppointment>& rows, std::string_view office) {
  reports::SheetWriter sheet(office, rows.size());
  for (const reports::ExportedAppointment& a : rows) sheet.add(a);
  return sheet.finish();
}

reports::CalendarContext context() {
  reports::CalendarContext c;
  c.officeInfo = {"Harbor Street Clinic", "12 Harbor Street", "Portland, ME 04101", "(207)555-0100"};
  c.officeId = "0123456789abcdef0123456789abcdef";
  c.stampUtc = 1798000000;
  c.today = dates::makeDate(1988, 8, 1);
  return c;
}

void BM_ExportCalendarUnchanged(benchmark::State& state) {
  const auto rows = fullExport();
  const reports::PreviousEvents previous = *reports::readPreviousCalendar(calendarText(rows, context(), {}));
  std::size_t size = 0;
  for (auto _ : state) {
    std::string old = calendarText(rows, context(), previous);
    size = old.size();
    const auto again = reports::readPreviousCalendar(std::move(old));
    benchmark::DoNotOptimize(again);
  }
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_ExportCalendarUnchanged)->Unit(benchmark::kMillisecond);

void BM_ExportCalendarAllMoved(benchmark::State& state) {
  auto rows = fullExport();
  const reports::PreviousEvents previous = *reports::readPreviousCalendar(calendarText(rows, context(), {}));
  for (auto& r : rows) {
    r.entry.startTime = static_cast<std::int16_t>(r.entry.startTime + 5);
    r.fields.set(2, dates::minutesToHHMM(r.entry.startTime));
  }
  for (auto _ : state) benchmark::DoNotOptimize(calendarText(rows, context(), previous));
}
BENCHMARK(BM_ExportCalendarAllMoved)->Unit(benchmark::kMillisecond);

void BM_ExportSheet(benchmark::State& state) {
  const auto rows = fullExport();
  for (auto _ : state) benchmark::DoNotOptimize(csvText(rows, "Harbor Street Clinic"));
}
BENCHMARK(BM_ExportSheet)->Unit(benchmark::kMillisecond);

}  // namespace
