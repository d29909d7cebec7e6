// Start-up with a full office (16 providers, 32000 clients, 2798
// appointments) up to the main menu: the tables loaded and the client files
// opened, as the start-up does before the menu.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/program.h"
#include "settings/run_state.h"
#include "platform/environment.h"
#include "book/store/store.h"
#include "platform/fake_clock.h"
#include "platform/files.h"
#include "platform/scripted_terminal.h"
#include "records/record_files.h"
#include "ui/toolkit.h"

namespace fs = std::filesystem;

namespace {

struct Office {
  fs::path dir = fs::temp_directory_path() / ("rix-book-bench-" + std::to_string(::getpid()));
  platform::FakeClock clock;
  platform::ScriptedTerminal term{clock};
  ui::Toolkit tk{term, clock};
  settings::RunState run;

  // Appends records to a new file of the base name, fields by number.
  template <typename Fill>
  void makeFile(records::RecordFiles& files, const std::string& base, int count, Fill fill) {
    records::RecordFile file{files, base};
    file.openData();
    for (int r = 1; r <= count; ++r) {
      records::Record record = file.blank();
      fill(r, [&](int field, const std::string& value) { record.set(field, value); });
      file.add(record);
    }
    file.close();
  }

  Office() {
    fs::remove_all(dir);
    fs::create_directories(dir);
    tk.InitScreenAndKeys();
    records::RecordFiles files(dir, tk, false);
    const char* times[4] = {"08:00a", "12:00p", "01:00p", "05:00p"};
    makeFile(files, "PROVIDER", 16, [&](int r, auto put) {
      put(1, "P" + std::to_string(10 + r));
      put(2, "Provider " + std::to_string(r));
      for (int f = 5; f <= 24; ++f) put(f, times[(f - 5) % 4]);
    });
    makeFile(files, "CALENDAR", 16 * 12, [&](int r, auto put) {
      put(1, "P" + std::to_string(10 + (r - 1) % 16 + 1));
      put(2, "88" + std::string((r - 1) / 16 + 1 < 10 ? "0" : "") + std::to_string((r - 1) / 16 + 1));
      for (int f = 3; f <= 33; ++f) put(f, std::to_string(1 + f % 5));
    });
    makeFile(files, "SERVICES", 40, [&](int r, auto put) {
      put(1, "S" + std::to_string(10 + r));
      put(2, "Service " + std::to_string(r));
      put(3, std::to_string(15 + r % 4 * 15));
      put(4, "992" + std::to_string(10 + r));
    });
    const char* last[] = {"SMITH", "JOHNSON", "WILLIAMS", "BROWN", "JONES", "GARCIA", "MILLER", "DAVIS"};
    makeFile(files, "CLIENTS", 32000, [&](int r, auto put) {
      put(1, std::to_string(r));
      put(2, std::string(last[r % 8]) + std::to_string(r / 8));
      put(3, "ANNE");
    });
    files.OpenClientFiles();  // builds the client index once
    files.CloseAllRecordFiles();
    book::BookTables t;
    t.ProviderTable.assign(17, book::ProviderEntry{});
    t.createEmptyBook(2800);
    t.computeProviderRanges();
    for (int i = 0; i < 2798; ++i) {
      book::ApptEntry e;
      e.provider = static_cast<std::uint8_t>(1 + i % 16);
      e.date = dates::makeDate(1988, 8, 1 + (i / 16) % 28);
      e.startTime = static_cast<std::int16_t>(480 + (i / 448) * 30);
      e.length = 30;
      e.clientRecord = static_cast<std::int16_t>(1 + i);
      t.addAppt(e);
    }
    platform::writeFileAtomically(dir / "APPTS.SCH", t.bookBytes());
  }
  ~Office() { fs::remove_all(dir); }
};

void BM_StartupToMenu(benchmark::State& state) {
  Office office;
  for (auto _ : state) {
    records::RecordFiles files(office.dir, office.tk, false);
    book::Store store(office.tk, office.run, office.dir);
    if (!store.loadTables(files, 2800)) state.SkipWithError("loadTables failed");
    if (!files.OpenClientFiles()) state.SkipWithError("OpenClientFiles failed");
    if (store.apptsInBook() != 2798 || store.providerCount() != 16) state.SkipWithError("wrong office");
    benchmark::DoNotOptimize(&store.entry(1));
    files.CloseAllRecordFiles();
  }
}
BENCHMARK(BM_StartupToMenu)->Unit(benchmark::kMillisecond);

// The whole program over the same office, from the command line to the menu
// and out again by Quit / Exit no backup: configuration, title screen (its
// growth pauses cost nothing on the fake clock), tables, client files and the
// menu bar. "/F" skips the date question and the farewell, which only wait.
void BM_ProgramStartupToMenuAndQuit(benchmark::State& state) {
  Office office;
  std::string config;
  for (int line = 1; line <= 26; ++line) {
    static const char* lines[] = {"A", "A:", "15", "09:00a", "Provider", "", "", "", "", "", "", "", "",
                                  "", "", "2,5", "9,40", "2800", "D", "1", "2", "", "Bench Office",
                                  "", "", ""};
    config += std::string(lines[line - 1]) + "\r\n";
  }
  platform::writeFileAtomically(office.dir / "RIX.CFG", config);
  platform::Environment environment{{}};
  for (auto _ : state) {
    platform::FakeClock clock;
    platform::ScriptedTerminal term{clock, platform::ScriptedTerminal::WhenEmpty::Fail};
    term.type("qe");
    app::Program program(office.dir, term, clock, environment, "/F");
    if (program.run() != 0 || term.keysLeft() != 0) state.SkipWithError("the run did not reach the menu");
    benchmark::DoNotOptimize(&program.bookStore().entry(1));
  }
}
BENCHMARK(BM_ProgramStartupToMenuAndQuit)->Unit(benchmark::kMillisecond);

}  // namespace
