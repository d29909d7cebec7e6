// The overview and the printed schedule over a full office: 16 providers,
// a full book of 2798 entries.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "book/overview/overview_screens.h"
#include "full_book.h"
#include "platform/fake_clock.h"
#include "platform/scripted_terminal.h"
#include "reports/schedule_page.h"
#include "ui/output_channel.h"
#include "ui/toolkit.h"

namespace {

const dates::PackedDate Aug8 = dates::makeDate(1988, 8, 8);

struct FullBook {
  book::BookTables tables;
  FullBook() { rixbench::fillFullBook(tables, Aug8, 9); }
};

// A schedule with an address line, two note lines and a blank line under
// each appointment.
reports::ScheduleLayout busyLayout() {
  settings::ConfigSettings config;
  config.minIncrement = 15;
  config.normalStart = 8 * 60;
  config.schedNoteLines = "2A";
  config.schedBlankLines = 1;
  return reports::scheduleLayout(config);
}

book::ClientRecord sampleFolder() {
  book::ClientRecord folder;
  folder.fields.assign(35, std::string(10, ' '));
  folder.fields[3] = "12 ELM ST";
  folder.fields[7] = "(217)555-0101";
  folder.fields[13] = "19500320";
  folder.fields[32] = "Allergic to penicillin";
  return folder;
}

const std::string Office = "Lakeside Clinic";

// The all-providers overview's columns for one day, both pages, drawn into
// the page model.
void BM_OverviewAllProviders(benchmark::State& state) {
  FullBook office;
  platform::FakeClock clock;
  platform::ScriptedTerminal term{clock};
  ui::Toolkit tk{term, clock};
  for (auto _ : state) {
    for (const book::OverviewPage* page : {&book::OverviewDayPage, &book::OverviewEveningPage}) {
      for (int p = 1; p <= office.tables.providerCount(); ++p) {
        const int start = page == &book::OverviewEveningPage ? book::eveningStartIndex(office.tables, p, Aug8) : 0;
        book::drawOverviewColumn(tk, p, book::markColumn(office.tables, p, Aug8, *page, start), *page);
      }
    }
    benchmark::DoNotOptimize(tk.page());
  }
}
BENCHMARK(BM_OverviewAllProviders);

// Every provider's schedule of the day to a listing file, with address and
// note lines; the client folders come from memory.
void BM_ScheduleAllProvidersToFile(benchmark::State& state) {
  FullBook office;
  const reports::ScheduleLayout layout = busyLayout();
  const book::ClientRecord folder = sampleFolder();
  const reports::ScheduleInput in{office.tables, layout, Office, Aug8, "19880808",
                                  [&folder](int) { return &folder; }, nullptr};
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("rix-bench-schedule-" + std::to_string(::getpid()) + ".txt");
  for (auto _ : state) {
    ui::OutputChannel out = ui::OutputChannel::toFile(file);
    for (int p = 1; p <= office.tables.providerCount(); ++p) reports::printProviderSchedule(out, in, p);
    benchmark::DoNotOptimize(out.close());
  }
  std::filesystem::remove(file);
}
BENCHMARK(BM_ScheduleAllProvidersToFile)->Unit(benchmark::kMicrosecond);

// The same listing formatted only, without the file write.
void BM_ScheduleAllProvidersFormatted(benchmark::State& state) {
  FullBook office;
  const reports::ScheduleLayout layout = busyLayout();
  const book::ClientRecord folder = sampleFolder();
  const reports::ScheduleInput in{office.tables, layout, Office, Aug8, "19880808",
                                  [&folder](int) { return &folder; }, nullptr};
  std::string text;
  for (auto _ : state) {
    text.clear();
    ui::OutputChannel out = ui::OutputChannel::toText(text);
    for (int p = 1; p <= office.tables.providerCount(); ++p) reports::printProviderSchedule(out, in, p);
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ScheduleAllProvidersFormatted)->Unit(benchmark::kMicrosecond);

}  // namespace
