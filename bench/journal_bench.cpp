// The journal: a start that applies a journal of 2800 changes (a full
// book's worth of bookings made since the last save) over the loaded book,
// and one journaled booking, with the durable writes (flushes) it costs.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "book/store/store.h"
#include "platform/fake_clock.h"
#include "platform/files.h"
#include "platform/scripted_terminal.h"
#include "settings/run_state.h"
#include "ui/toolkit.h"

namespace fs = std::filesystem;

namespace {

constexpr int Providers = 16;

struct Office {
  fs::path dir = fs::temp_directory_path() / ("rix-journal-bench-" + std::to_string(::getpid()));
  platform::FakeClock clock;
  platform::ScriptedTerminal term{clock};
  ui::Toolkit tk{term, clock};
  settings::RunState run;

  Office() {
    fs::remove_all(dir);
    fs::create_directories(dir);
    tk.InitScreenAndKeys();
    platform::writeFileAtomically(dir / "APPTS.SCH", std::string(23, '\0'));
  }
  ~Office() { fs::remove_all(dir); }

  bool load(book::Store& s) {
    return s.loadTablesFrom(
        [](book::Store::ReferenceFile f, book::Store::ReferenceRecords& got) {
          for (int p = 1; p <= Providers; ++p) {
            const std::string code = "P" + std::to_string(10 + p) + " ";
            if (f == book::Store::ReferenceFile::Provider) {
              got.rows.push_back({code, "Provider"});
              got.rows.back().resize(24, "");
            } else if (f == book::Store::ReferenceFile::Calendar) {
              got.rows.push_back({code, "8808"});
              got.rows.back().resize(33, "1");
            }
          }
          if (f == book::Store::ReferenceFile::Services) got.rows.push_back({"OV ", "Office visit", " 30"});
          got.fileRecords = static_cast<double>(got.rows.size());
          return true;
        },
        2800);
  }
};

book::ApptEntry booking(std::mt19937& rng) {
  book::ApptEntry e;
  e.provider = static_cast<std::uint8_t>(1 + rng() % Providers);
  e.date = dates::makeDate(1988, 8, static_cast<int>(1 + rng() % 28));
  e.startTime = static_cast<std::int16_t>(8 * 60 + 15 * static_cast<int>(rng() % 36));
  e.length = 15;
  e.packedName = book::packName("JOHN", "SMITH");
  e.clientRecord = static_cast<std::int16_t>(1 + rng() % 32000);
  e.service1 = 1;
  return e;
}

// 2798 bookings at random places (the book's capacity) and two flag changes.
void BM_StartApplyingA2800ChangeJournal(benchmark::State& state) {
  Office office;
  {
    book::Store s{office.tk, office.run, office.dir};
    office.load(s);
    std::mt19937 rng(28);
    while (s.apptsInBook() < 2798) s.addAppt(booking(rng));
    s.flipApptFlags(1, book::NoShowFlag);
    s.flipApptFlags(2, book::PrintLaterFlag);
  }
  const auto journal = fs::file_size(office.dir / "APPTS.JNL");
  for (auto _ : state) {
    book::Store s{office.tk, office.run, office.dir};
    office.load(s);
    benchmark::DoNotOptimize(s.apptCount());
    if (s.apptsInBook() != 2798) state.SkipWithError("the journal was not applied");
  }
  state.counters["journal_bytes"] = static_cast<double>(journal);
}
BENCHMARK(BM_StartApplyingA2800ChangeJournal)->Unit(benchmark::kMillisecond);

// One booking made and journaled; flushes counts the durable writes each
// costs (the journal's record and its flush; the change log is appended
// unflushed).
void BM_JournaledBooking(benchmark::State& state) {
  Office office;
  book::Store s{office.tk, office.run, office.dir};
  office.load(s);
  std::mt19937 rng(1);
  int flushes = 0;
  s.fileCallHook = [&](std::string_view call) { flushes += call == "flush" ? 1 : 0; };
  s.addAppt(booking(rng));  // the journal exists from here on
  flushes = 0;
  int bookings = 0;
  for (auto _ : state) {
    if (s.apptsFull()) {
      state.PauseTiming();
      s.saveBook();
      s.createEmptyBook(2800);
      s.saveBook();
      flushes = 0;
      bookings = 0;
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(s.addAppt(booking(rng)));
    ++bookings;
  }
  state.counters["flushes_per_booking"] = bookings ? static_cast<double>(flushes) / bookings : 0;
}
BENCHMARK(BM_JournaledBooking)->Unit(benchmark::kMicrosecond);

}  // namespace
