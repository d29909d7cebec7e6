// The whole-book commands over a full office: the last/next update of
// 32000 clients against a book of 2798 entries (grouped by client once,
// beside the plain scan of the whole book per client), deleting 2000 old
// entries from a full book (archive written and book saved), and the export
// of a full book.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "app/client_dates.h"
#include "app/last_next_update.h"
#include "platform/fake_clock.h"
#include "platform/scripted_terminal.h"
#include "records/record_files.h"
#include "reports/archive_file.h"
#include "reports/delete_old.h"
#include "reports/export.h"
#include "ui/toolkit.h"
#include "record_rows.h"

namespace {

constexpr int Clients = 32000;
constexpr int Entries = 2798;  // a full book of 2800 less the terminator and one free place

std::string padded(const std::string& s, std::size_t width) { return (s + std::string(width, ' ')).substr(0, width); }

struct Office {
  std::filesystem::path dir;
  platform::FakeClock clock{{1994, 1, 10}, {10, 0, 0, 0}};
  platform::ScriptedTerminal term{clock};
  ui::Toolkit tk{term, clock};
  records::RecordFiles files;
  settings::RunState run;
  settings::ConfigSettings config;
  clients::CurrentClient client;
  ui::FormTable form;
  book::Store store{tk, run, dir};
  std::string fullBook;

  // first: the date of the book's first day; entries spread over 120 days.
  explicit Office(dates::PackedDate first)
      : dir(std::filesystem::temp_directory_path() / ("rix-bench-archive-" + std::to_string(std::random_device{}()))),
        files((std::filesystem::create_directories(dir), dir), tk, false) {
    tk.InitScreenAndKeys();
    run.workingDate = dates::packDate("01/10/94");
    config.exportType = "A";
    config.officeInfo[0] = "Harbor Street Clinic";
    std::mt19937 rng(14);
    rixbench::appendRecords(files, "CLIENTS", Clients, [&](int i) {
      std::string r(519, ' ');
      r.replace(1, 10, padded(std::to_string(100000 + i), 10));
      r.replace(11, 20, padded("CLIENT" + std::to_string(rng() % 5000), 20));
      return r;
    });
    const char* services[] = {" X1 Exam           12099213", " Y2 Follow-up       3090801"};
    rixbench::appendRecords(files, "SERVICES", 2, [&](int i) { return std::string(services[i]); });
    files.RebuildIndex("SERVICES");
    files.OpenClientFiles();

    std::vector<std::vector<std::string>> providers;
    for (int p = 1; p <= 16; ++p) providers.push_back({padded("P" + std::to_string(p), 4), "Provider"});
    store.setProviders(providers, 16);
    store.setServices({{"X1 ", "Exam", "120"}, {"Y2 ", "Follow-up", " 30"}});
    store.loadBookBytes("", 2800);
    while (store.apptsInBook() < Entries) {
      book::ApptEntry e;
      e.provider = static_cast<std::uint8_t>(1 + rng() % 16);
      e.date = *dates::addDays(first, static_cast<long>(rng() % 120));
      e.startTime = static_cast<std::int16_t>(8 * 60 + 15 * (rng() % 36));
      e.length = 30;
      e.clientRecord = static_cast<std::int16_t>(1 + rng() % Clients);
      e.packedName = book::packName("ANN", "CLIENT");
      e.service1 = static_cast<std::uint8_t>(rng() % 3);
      store.addAppt(e);
    }
    fullBook = store.bookBytes();
  }
  ~Office() {
    files.CloseAllRecordFiles();
    std::filesystem::remove_all(dir);
  }
};

// The day-to-day run: today moves by a week between runs, so the clients
// booked in the book change their dates each time and are written.
void BM_UpdateAllClients(benchmark::State& state) {
  Office office(dates::makeDate(1993, 12, 1));
  app::LastNextEnv env = app::lastNextEnvOf(office.tk, office.files, office.store, office.run, office.client, office.form);
  bool odd = false;
  for (auto _ : state) {
    office.run.workingDate = dates::packDate(odd ? "01/17/94" : "01/10/94");
    odd = !odd;
    benchmark::DoNotOptimize(app::updateAllClients(env, false));
  }
}
BENCHMARK(BM_UpdateAllClients)->Unit(benchmark::kMillisecond);

// The plain rule: every client read in record order and the whole book
// scanned for each (nothing written).
void BM_UpdatePerClientScan(benchmark::State& state) {
  Office office(dates::makeDate(1993, 12, 1));
  const dates::PackedDate today = dates::makeDate(1994, 1, 10);
  for (auto _ : state) {
    int settled = 0;
    office.files.clients.forEach(1, Clients, [&](const records::RecordView& raw) {
      const app::LastNext d = app::scanLastNext(office.store, raw.number(), dates::packRecordDate(raw.raw().substr(129, 8)),
                                                dates::packRecordDate(raw.raw().substr(137, 8)), today);
      settled += d.next != dates::NoDate;
      return true;
    });
    benchmark::DoNotOptimize(settled);
  }
}
BENCHMARK(BM_UpdatePerClientScan)->Unit(benchmark::kMillisecond);

// 2000 of the 2798 entries lie on or before the cut-off: they are archived
// to a text archive, removed, and the book is saved. Each run starts with
// no archive, as a text archive of the same date would keep growing.
void BM_DeleteOld2000(benchmark::State& state) {
  Office office(dates::makeDate(1993, 9, 12));
  // The cut-off that takes the oldest 2000 entries.
  std::vector<dates::PackedDate> all;
  for (int i = 1; i < office.store.apptCount(); ++i) all.push_back(office.store.entry(i).date);
  std::sort(all.begin(), all.end());
  const dates::PackedDate cutOff = all[1999];
  const std::filesystem::path archive = office.dir / (reports::archiveBaseName(cutOff) + ".ASC");
  reports::DeleteOldEnv env{office.tk, office.store, office.files, office.run, office.config, office.client};
  std::size_t removed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    office.store.loadBookBytes(office.fullBook, 2800);
    std::filesystem::remove(archive);
    state.ResumeTiming();
    reports::deleteThrough(env, cutOff);
    removed = static_cast<std::size_t>(Entries - office.store.apptsInBook());
  }
  state.counters["removed"] = static_cast<double>(removed);
  if (std::filesystem::file_size(archive) != removed * 57) state.SkipWithError("archive not of one run");
}
BENCHMARK(BM_DeleteOld2000)->Unit(benchmark::kMillisecond);

// Every entry from today on, with its client's data: EXPORT.DBF, EXPORT.ICS
// and EXPORT.CSV, all three made durable and renamed into place together;
// from the second run on, against the calendar the run before wrote.
void BM_ExportFullBook(benchmark::State& state) {
  Office office(dates::makeDate(1994, 1, 10));
  office.run.exportAtStart = true;
  reports::ExportEnv env{office.tk, office.store, office.files, office.run, office.config, office.client};
  int records = 0;
  for (auto _ : state) records = reports::exportAppointments(env).records;
  state.counters["records"] = records;
}
BENCHMARK(BM_ExportFullBook)->Unit(benchmark::kMillisecond);

}  // namespace
