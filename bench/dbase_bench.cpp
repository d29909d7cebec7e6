// The file formats alone, on a client-shaped file of 32000 records (519
// bytes each) with realistic names: index building key by key and from
// sorted keys, seeks, walks in key order and in record order, and appends
// with their index adds. Links only the dbase layer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "client_names.h"
#include "dbase/record_layer.h"

namespace {

using rixbench::FirstNames;
using rixbench::LastNames;
using rixbench::padded;

constexpr int Clients = 32000;
constexpr std::string_view KeyExpression = "UCASE$(LASTNAME+LEFT$(FIRSTNAME,4))";
constexpr int KeyLength = 24;

// One folder holding the data file and its index, built once for all benchmarks.
struct Files {
  std::filesystem::path dir;
  dbase::RecordLayer layer{[] { return platform::CivilDate{1988, 8, 8}; }};
  std::string buffer;
  std::vector<std::string> seekTexts;
  std::vector<std::string> newClients;

  Files() : dir(std::filesystem::temp_directory_path() / ("rix-bench-dbase-" + std::to_string(std::random_device{}()))) {
    std::filesystem::create_directories(dir);
    std::mt19937 rng(88);
    // A fixture that could not be built would measure nothing: stop instead.
    auto must = [](int rc) {
      if (rc != 0) std::abort();
    };
    dbase::Handle file = 0;
    must(layer.DbCreate(dir / "CLIENTS.DBF", 3, file));
    must(layer.DbAddField(file, "REG_NUMBER", 'C', 10, 0));
    must(layer.DbAddField(file, "LASTNAME", 'C', 20, 0));
    must(layer.DbAddField(file, "FIRSTNAME", 'C', 10, 0));
    must(layer.DbAddField(file, "ADDRESS", 'C', 25, 0));
    must(layer.DbAddField(file, "OTHER1", 'C', 254, 0));
    must(layer.DbAddField(file, "OTHER2", 'C', 199, 0));
    must(layer.DbEndCreate(file));
    for (int i = 0; i < Clients; ++i) {
      double n = 0;
      must(layer.DbWrite(file, n, rixbench::randomClient(rng)));
    }
    std::vector<std::uint32_t> dropped;
    must(buildIndex(file, dir / "CLIENTS.NDX", dropped));
    must(layer.DbClose(file));
    for (int i = 0; i < 10000; ++i) {
      std::string name = dbase::UpperKey(padded(LastNames[rng() % std::size(LastNames)], 20));
      seekTexts.push_back(i % 2 ? name.substr(0, 3) : name + dbase::UpperKey(FirstNames[rng() % std::size(FirstNames)]).substr(0, 4));
      newClients.push_back(rixbench::randomClient(rng));
    }
  }
  ~Files() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // Every key gathered through the block reader, the tree built from them sorted.
  int buildIndex(dbase::Handle file, const std::filesystem::path& ndx, std::vector<std::uint32_t>& dropped) {
    dbase::CompiledKey key;
    layer.NdxCompileKey(file, KeyExpression, key);
    dbase::Handle index = 0;
    layer.NdxCreate(ndx, KeyExpression, KeyLength, false, index);
    dbase::NdxEntries entries(KeyLength);
    entries.reserve(Clients);
    std::string keyText;
    std::string_view record;
    for (double n = 1; n <= Clients; ++n) {
      layer.DbScan(file, n, record);
      layer.NdxEvalKey(key, n, record, keyText);
      entries.add(keyText, static_cast<std::uint32_t>(n));
    }
    layer.NdxBuild(index, entries, dropped);
    return layer.NdxClose(index);
  }

  // The data file and its index opened for one benchmark.
  struct Open {
    Files& f;
    dbase::Handle file = 0, index = 0;
    explicit Open(Files& files) : f(files) {
      f.layer.DbOpen(f.dir / "CLIENTS.DBF", file);
      f.layer.NdxOpen(f.dir / "CLIENTS.NDX", index);
    }
    ~Open() {
      f.layer.NdxClose(index);
      f.layer.DbClose(file);
    }
  };
};

Files& files() {
  static Files f;
  return f;
}

// The index built by the layer's operations: each record read and its key
// added one at a time, and every key gathered then the tree built sorted.
void BM_ClientIndexKeyByKey(benchmark::State& state) {
  Files& f = files();
  dbase::Handle file = 0;
  f.layer.DbOpen(f.dir / "CLIENTS.DBF", file);
  dbase::CompiledKey key;
  f.layer.NdxCompileKey(file, KeyExpression, key);
  std::string keyText;
  for (auto _ : state) {
    dbase::Handle index = 0;
    f.layer.NdxCreate(f.dir / "BENCH.NDX", KeyExpression, KeyLength, false, index);
    for (double n = 1; n <= Clients; ++n) {
      f.layer.DbRead(file, n, f.buffer);
      f.layer.NdxEvalKey(key, n, f.buffer, keyText);
      f.layer.NdxAdd(index, keyText, n);
    }
    if (f.layer.NdxClose(index) != 0) state.SkipWithError("index not written");
  }
  f.layer.DbClose(file);
}
BENCHMARK(BM_ClientIndexKeyByKey)->Unit(benchmark::kMillisecond);

void BM_ClientIndexFromSortedKeys(benchmark::State& state) {
  Files& f = files();
  dbase::Handle file = 0;
  f.layer.DbOpen(f.dir / "CLIENTS.DBF", file);
  std::vector<std::uint32_t> dropped;
  for (auto _ : state)
    if (f.buildIndex(file, f.dir / "BENCH.NDX", dropped) != 0) state.SkipWithError("index not written");
  f.layer.DbClose(file);
}
BENCHMARK(BM_ClientIndexFromSortedKeys)->Unit(benchmark::kMillisecond);

// The floor under any re-index: reading every record, taking its key and
// sorting the keys, with no index written.
void BM_ReadingAndSortingTheClientKeys(benchmark::State& state) {
  Files& f = files();
  dbase::Handle file = 0;
  f.layer.DbOpen(f.dir / "CLIENTS.DBF", file);
  dbase::CompiledKey key;
  f.layer.NdxCompileKey(file, KeyExpression, key);
  std::string_view record;
  for (auto _ : state) {
    std::vector<std::pair<std::string, std::uint32_t>> keys(Clients);
    for (std::uint32_t n = 1; n <= Clients; ++n) {
      f.layer.DbScan(file, n, record);
      f.layer.NdxEvalKey(key, n, record, keys[n - 1].first);
      keys[n - 1].second = n;
    }
    std::sort(keys.begin(), keys.end());
    benchmark::DoNotOptimize(keys.data());
  }
  f.layer.DbClose(file);
}
BENCHMARK(BM_ReadingAndSortingTheClientKeys)->Unit(benchmark::kMillisecond);

// Three-letter and full keys mixed.
void BM_Seek(benchmark::State& state) {
  Files& f = files();
  Files::Open open(f);
  std::size_t i = 0;
  std::string key;
  double rec = 0;
  for (auto _ : state) {
    key = f.seekTexts[i++ % f.seekTexts.size()];
    benchmark::DoNotOptimize(f.layer.NdxMove(open.index, key, rec, 0));
  }
}
BENCHMARK(BM_Seek)->Unit(benchmark::kNanosecond);

void BM_WalkInKeyOrder(benchmark::State& state) {
  Files& f = files();
  Files::Open open(f);
  for (auto _ : state) {
    std::string key;
    double rec = 0;
    int n = 0;
    for (int rc = f.layer.NdxMove(open.index, key, rec, -2); rc == 0; rc = f.layer.NdxMove(open.index, key, rec, 1))
      ++n;
    if (n != Clients) state.SkipWithError("walk incomplete");
  }
}
BENCHMARK(BM_WalkInKeyOrder)->Unit(benchmark::kMillisecond);

void BM_WalkInKeyOrderReadingRecords(benchmark::State& state) {
  Files& f = files();
  Files::Open open(f);
  for (auto _ : state) {
    std::string key;
    double rec = 0;
    for (int rc = f.layer.NdxMove(open.index, key, rec, -2); rc == 0; rc = f.layer.NdxMove(open.index, key, rec, 1))
      f.layer.DbRead(open.file, rec, f.buffer);
  }
}
BENCHMARK(BM_WalkInKeyOrderReadingRecords)->Unit(benchmark::kMillisecond);

// 10000 appends, each with its index add, on copies of the 32000-record files.
void BM_TenThousandAppendsWithIndexAdds(benchmark::State& state) {
  Files& f = files();
  const auto dbf = f.dir / "CLIENTS.DBF", ndx = f.dir / "CLIENTS.NDX";
  const auto dbfCopy = f.dir / "APPEND.DBF", ndxCopy = f.dir / "APPEND.NDX";
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::copy_file(dbf, dbfCopy, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(ndx, ndxCopy, std::filesystem::copy_options::overwrite_existing);
    dbase::Handle file = 0, index = 0;
    f.layer.DbOpen(dbfCopy, file);
    f.layer.NdxOpen(ndxCopy, index);
    dbase::CompiledKey key;
    f.layer.NdxCompileKey(file, KeyExpression, key);
    state.ResumeTiming();
    std::string keyText;
    for (const std::string& client : f.newClients) {
      double n = 0;
      f.layer.DbWrite(file, n, client);
      f.layer.NdxEvalKey(key, n, client, keyText);
      if (f.layer.NdxAdd(index, keyText, n) != 0) state.SkipWithError("add failed");
    }
    state.PauseTiming();
    f.layer.DbClose(file);
    f.layer.NdxClose(index);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_TenThousandAppendsWithIndexAdds)->Unit(benchmark::kMillisecond);

// Every record in record order, each read by itself (DbRead, which reads
// ahead while reading on) and through the block reader (DbScan).
void BM_WalkInRecordOrderReadingRecords(benchmark::State& state) {
  Files& f = files();
  Files::Open open(f);
  for (auto _ : state)
    for (double n = 1; n <= Clients; ++n)
      if (f.layer.DbRead(open.file, n, f.buffer) != 0) state.SkipWithError("read failed");
}
BENCHMARK(BM_WalkInRecordOrderReadingRecords)->Unit(benchmark::kMillisecond);

void BM_ScanInRecordOrder(benchmark::State& state) {
  Files& f = files();
  Files::Open open(f);
  std::string_view record;
  for (auto _ : state)
    for (double n = 1; n <= Clients; ++n) {
      if (f.layer.DbScan(open.file, n, record) != 0) state.SkipWithError("scan failed");
      benchmark::DoNotOptimize(record.data());
    }
}
BENCHMARK(BM_ScanInRecordOrder)->Unit(benchmark::kMillisecond);

}  // namespace
