// The office's client file of 32000 folders with realistic names:
// re-indexing (with its progress box on a toolkit over a real clock) and the
// client field search. The formats alone are measured in dbase_bench.cpp.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "client_names.h"
#include "platform/fake_clock.h"
#include "platform/real_clock.h"
#include "platform/scripted_terminal.h"
#include "records/client_search.h"
#include "records/record_files.h"
#include "ui/toolkit.h"
#include "record_rows.h"

namespace {

using rixbench::padded;

constexpr int Clients = 32000;
constexpr int CityField = 5;
constexpr std::size_t CityOffset = 1 + 10 + 20 + 10 + 25;

// One office with the client file, built once for all benchmarks.
struct Office {
  std::filesystem::path dir;
  platform::FakeClock fakeClock;
  platform::ScriptedTerminal terminal{fakeClock};
  platform::RealClock clock;
  ui::Toolkit toolkit{terminal, clock};
  records::RecordFiles files;

  Office()
      : dir(std::filesystem::temp_directory_path() / ("rix-bench-records-" + std::to_string(std::random_device{}()))),
        files((std::filesystem::create_directories(dir), dir), toolkit, false) {
    std::mt19937 rng(88);
    rixbench::appendRecords(files, "CLIENTS", Clients, [&](int i) {
      std::string r = rixbench::randomClient(rng);
      // The one folder a field search finds is the last one.
      if (i == Clients - 1) r.replace(CityOffset, 15, padded("Tonawanda", 15));
      return r;
    });
    files.RebuildIndex("CLIENTS");
  }
  ~Office() {
    files.CloseAllRecordFiles();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

Office& office() {
  static Office o;
  return o;
}

void BM_RebuildIndex(benchmark::State& state) {
  Office& o = office();
  for (auto _ : state) {
    if (!o.files.RebuildIndex("CLIENTS")) state.SkipWithError("rebuild failed");
  }
  state.SetItemsProcessed(state.iterations() * Clients);
}
BENCHMARK(BM_RebuildIndex)->Unit(benchmark::kMillisecond);

// A CITY search that only the last folder matches, with the running number
// written for every record passed, as the search screen does: first as each
// record read on its own, then through SearchClientField.
void showPassed(Office& o, double n) {
  o.toolkit.PutText(std::to_string(static_cast<long long>(n)), 12, 69, 0x70);
  o.toolkit.presentThrottled();
}

void BM_FieldSearchMatchingOnlyTheLastRecordReadingEach(benchmark::State& state) {
  Office& o = office();
  o.files.OpenClientFiles();
  std::string value;
  for (auto _ : state) {
    double found = 0;
    for (double n = 1; n <= Clients && found == 0; ++n) {
      value = dbase::UpperKey(o.files.clients.read(n).record.field(CityField));
      if (value.find("TONA") != std::string::npos)
        found = n;
      else
        showPassed(o, n);
    }
    if (found != Clients) state.SkipWithError("search found the wrong folder");
  }
  o.files.CloseClientFiles();
}
BENCHMARK(BM_FieldSearchMatchingOnlyTheLastRecordReadingEach)->Unit(benchmark::kMillisecond);

void BM_FieldSearchMatchingOnlyTheLastRecord(benchmark::State& state) {
  Office& o = office();
  o.files.OpenClientFiles();
  for (auto _ : state) {
    const double found = records::SearchClientField(o.files.clients, 1, Clients, CityField, "TONA",
                                                    [&](double n) { showPassed(o, n); });
    if (found != Clients) state.SkipWithError("search found the wrong folder");
  }
  o.files.CloseClientFiles();
}
BENCHMARK(BM_FieldSearchMatchingOnlyTheLastRecord)->Unit(benchmark::kMillisecond);

// Every folder in name order, as a screen walking the client file reads
// them: first each read as a record of its own (a copy), then viewed in
// place with the next ones fetched ahead.
void BM_WalkInKeyOrderReadingEachRecord(benchmark::State& state) {
  Office& o = office();
  o.files.OpenClientFiles();
  std::vector<double> order;
  for (auto _ : state) {
    if (!o.files.clients.numbersInKeyOrder(order)) state.SkipWithError("walk failed");
    std::size_t bytes = 0;
    for (double n : order) bytes += o.files.clients.read(n).record.raw().size();
    if (bytes != std::size_t(Clients) * 519) state.SkipWithError("walk incomplete");
  }
  o.files.CloseClientFiles();
}
BENCHMARK(BM_WalkInKeyOrderReadingEachRecord)->Unit(benchmark::kMillisecond);

void BM_WalkInKeyOrderViewingEachRecord(benchmark::State& state) {
  Office& o = office();
  o.files.OpenClientFiles();
  std::string buffer;
  for (auto _ : state) {
    std::size_t bytes = 0;
    const bool walked = o.files.clients.forEachInKeyOrder([&](const records::RecordView& r) {
      // Each record copied out whole, as the record layer's own read does.
      buffer.assign(r.raw());
      bytes += buffer.size();
      return true;
    });
    if (!walked || bytes != std::size_t(Clients) * 519) state.SkipWithError("walk incomplete");
  }
  o.files.CloseClientFiles();
}
BENCHMARK(BM_WalkInKeyOrderViewingEachRecord)->Unit(benchmark::kMillisecond);

}  // namespace
