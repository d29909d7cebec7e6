// The maintenance file operations over full files: Remove deleted over 2000
// calendars of which half are marked deleted, and the provider listing of
// 16 providers to a listing file.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "maintenance/maint_file.h"
#include "maintenance/print_listing.h"
#include "maintenance/remove_deleted.h"
#include "platform/environment.h"
#include "platform/fake_clock.h"
#include "platform/scripted_terminal.h"
#include "records/record_files.h"
#include "ui/output_channel.h"
#include "record_rows.h"

namespace {

namespace fs = std::filesystem;

// Cuts as well as fills: a text longer than n loses its tail, so every field keeps its fixed width
// and the fields after it stay in place.
std::string pad(std::string s, std::size_t n) {
  s.resize(n, ' ');
  return s;
}

std::string bytesOf(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// An office directory with the maintenance environment over it.
struct Office {
  // The process id keeps two runs at the same time apart. Both benchmarks here share the name, one
  // after the other, as each Office removes the directory when it ends.
  fs::path dir = fs::temp_directory_path() / ("rix-bench-maint-" + std::to_string(::getpid()));
  platform::FakeClock clock;
  platform::ScriptedTerminal term{clock};
  ui::Toolkit tk{term, clock};
  // The comma expression creates the directory before the record files are given its path. Members
  // are built in the order declared, so dir and tk must stay above this one.
  records::RecordFiles files{(fs::create_directories(dir), dir), tk, false};
  ui::FormTable form;
  settings::RunState run;
  platform::Environment environment{{}};
  platform::Printer printer{environment, dir};
  clients::CurrentClient client;
  maintenance::MaintenanceEnv env{tk, files, form, run, printer, client};

  Office() { tk.InitScreenAndKeys(); }
  ~Office() { fs::remove_all(dir); }

  void write(const std::string& base, const std::vector<std::string>& records) {
    // Each record starts with its deletion flag. Appending leaves the index alone, so it is
    // rebuilt here once all records are in.
    rixbench::appendRecords(files, base, static_cast<int>(records.size()),
                            [&](int i) { return records[static_cast<std::size_t>(i)]; });
    files.RebuildIndex(base);
  }
  // The pair as the maintenance menu opens it for a screen.
  void open(const std::string& base) { files.fileOf(base).open(); }
};

void BM_RemoveDeleted2000CalendarsHalfDeleted(benchmark::State& state) {
  Office office;
  std::vector<std::string> calendars;
  for (int i = 0; i < 2000; ++i) {
    char yymm[8];
    // The month runs fastest, then the year, and the provider code changes every 1200 records, so
    // no provider and month pair repeats: record 1199 is P0 with 9912, record 1200 is P1 with
    // 0001.
    std::snprintf(yymm, sizeof yymm, "%02d%02d", i / 12 % 100, i % 12 + 1);
    // Odd records carry the deletion mark, which makes 1000 of the 2000. The flag, 4 characters of
    // code, 4 of month and 31 day codes give 40 characters.
    calendars.push_back(std::string(i % 2 ? "*" : " ") + pad("P" + std::to_string(i / 1200), 4) + yymm +
                        "1111100111110011111001111100111");
  }
  office.write("CALENDAR", calendars);
  // Removing the deleted records changes the files, so both are kept in memory as built and each
  // run starts from the same half-deleted state.
  const std::string data = bytesOf(office.dir / "CALENDAR.DBF");
  const std::string index = bytesOf(office.dir / "CALENDAR.NDX");
  for (auto _ : state) {
    state.PauseTiming();
    // Each stream is a temporary that closes at the end of its statement, so the bytes are written
    // out before the pair is opened below.
    std::ofstream(office.dir / "CALENDAR.DBF", std::ios::binary | std::ios::trunc) << data;
    std::ofstream(office.dir / "CALENDAR.NDX", std::ios::binary | std::ios::trunc) << index;
    office.open("CALENDAR");
    maintenance::MaintSession session(office.env, maintenance::CalendarFile());
    state.ResumeTiming();
    maintenance::RemoveDeleted(session);
    // Closing is timed with the removal, and it must come before the next run writes over the
    // files.
    office.files.CloseMaintenanceFiles();
  }
  // What the last run left: the undeleted half.
  state.counters["kept"] = office.files.recordsIn("CALENDAR").value_or(-1);
}
BENCHMARK(BM_RemoveDeleted2000CalendarsHalfDeleted)->Unit(benchmark::kMillisecond);

void BM_ProviderListing16ToFile(benchmark::State& state) {
  Office office;
  std::vector<std::string> providers;
  for (int p = 1; p <= 16; ++p) {
    // Flag, code, name, phone and a 9-character field come to 47 characters; the five 24-character
    // groups of hours bring the record to 167.
    std::string r = " " + pad("P" + std::to_string(p), 4) + pad("Dr. Provider " + std::to_string(p), 20) +
                    "(217)555-0101" + pad("Therapy", 9);
    for (int s = 0; s < 5; ++s) r += "08:00a12:00p01:00p05:00p";
    providers.push_back(r);
  }
  office.write("PROVIDER", providers);
  office.open("PROVIDER");
  maintenance::MaintSession session(office.env, maintenance::ProviderFile());
  const fs::path listing = office.dir / "LISTING.TXT";
  for (auto _ : state) {
    // A channel is made and closed in every run, so the time includes opening and closing the
    // listing file, while the session is set up once outside the loop.
    ui::OutputChannel out = ui::OutputChannel::toFile(listing, ui::WidePrintWidth);
    maintenance::writeListing(session, out);
    benchmark::DoNotOptimize(out.close());
  }
  office.files.CloseMaintenanceFiles();
}
BENCHMARK(BM_ProviderListing16ToFile)->Unit(benchmark::kMicrosecond);

}  // namespace
