// rix-office check on a full office: 32000 client folders with their index,
// the sample office's providers, calendars and services, a full book of 2798
// entries, and the sample set beside them (the check reads both sets).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "client_names.h"
#include "full_book.h"
#include "office_check.h"
#include "platform/fake_clock.h"
#include "platform/files.h"
#include "platform/scripted_terminal.h"
#include "records/record_files.h"
#include "sample_office.h"
#include "ui/toolkit.h"
#include "record_rows.h"

namespace {

constexpr int Clients = 32000;

struct FullOffice {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("rix-bench-office-" + std::to_string(std::random_device{}()));

  FullOffice() {
    std::filesystem::create_directories(dir);
    makeSampleOffice(dir);
    // The sample set is copied to the live extensions, .DBS to .DBF and .NDS to .NDX. CLIENTS is
    // left out because its live file is generated below, and a copy would put the sample's folders
    // ahead of the 32000. Copies made during the walk don't match the extension looked for, so
    // they are passed over.
    for (const auto& [from, to] : {std::pair{".DBS", ".DBF"}, std::pair{".NDS", ".NDX"}})
      for (const auto& file : std::filesystem::directory_iterator(dir))
        if (file.path().extension() == from && file.path().stem() != "CLIENTS")
          std::filesystem::copy_file(file.path(), std::filesystem::path(file.path()).replace_extension(to));
    platform::FakeClock clock;
    platform::ScriptedTerminal terminal{clock};
    ui::Toolkit toolkit{terminal, clock};
    records::RecordFiles files(dir, toolkit, false);
    // A fixed seed gives the same folders in every run, so timings can be compared.
    std::mt19937 rng(88);
    rixbench::appendRecords(files, "CLIENTS", Clients, [&](int) { return rixbench::randomClient(rng); });
    files.RebuildIndex("CLIENTS");
    book::BookTables book;
    // The bookings carry client record numbers up to 2798, all within the 32000 folders.
    rixbench::fillFullBook(book, dates::makeDate(1988, 8, 8), 1);
    platform::writeFileAtomicallyOrThrow(dir / "APPTS.SCH", book.bookBytes());
  }
  ~FullOffice() {
    // With an error code a failed removal is ignored; an exception leaving a destructor would end
    // the program.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

void BM_CheckFullOffice(benchmark::State& state) {
  // Static, because the library may call this function several times while it settles the
  // iteration count; the office is built on the first call, outside the timed loop.
  static FullOffice office;
  for (auto _ : state) {
    const office::CheckResult r = office::checkOffice(office.dir);
    if (r.exitCode() != 0) state.SkipWithError("the full office is not sound");
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_CheckFullOffice)->Unit(benchmark::kMillisecond);

}  // namespace
