// The record-file layer on a client file of 32000 records with realistic
// names: re-indexing (with its progress box on a toolkit over a real clock),
// seeks, appends with their index adds, walks in key order and in record
// order, and the client field search.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/fake_clock.h"
#include "platform/real_clock.h"
#include "platform/scripted_terminal.h"
#include "records/client_search.h"
#include "records/record_files.h"
#include "ui/toolkit.h"

namespace {

constexpr int Clients = 32000;
constexpr int CityField = 5;
constexpr std::size_t CityOffset = 1 + 10 + 20 + 10 + 25;

const char* LastNames[] = {
    "Smith", "Johnson", "Williams", "Brown", "Jones", "Garcia", "Miller", "Davis", "Rodriguez", "Martinez",
    "Hernandez", "Lopez", "Gonzalez", "Wilson", "Anderson", "Thomas", "Taylor", "Moore", "Jackson", "Martin",
    "Lee", "Perez", "Thompson", "White", "Harris", "Sanchez", "Clark", "Ramirez", "Lewis", "Robinson",
    "Walker", "Young", "Allen", "King", "Wright", "Scott", "Torres", "Nguyen", "Hill", "Flores",
    "Green", "Adams", "Nelson", "Baker", "Hall", "Rivera", "Campbell", "Mitchell", "Carter", "Roberts",
    "Gomez", "Phillips", "Evans", "Turner", "Diaz", "Parker", "Cruz", "Edwards", "Collins", "Reyes",
    "Stewart", "Morris", "Morales", "Murphy", "Cook", "Rogers", "Gutierrez", "Ortiz", "Morgan", "Cooper",
    "Peterson", "Bailey", "Reed", "Kelly", "Howard", "Ramos", "Kim", "Cox", "Ward", "Richardson",
    "Watson", "Brooks", "Chavez", "Wood", "James", "Bennett", "Gray", "Mendoza", "Ruiz", "Hughes",
    "Price", "Alvarez", "Castillo", "Sanders", "Patel", "Myers", "Long", "Ross", "Foster", "Jimenez",
    "M\x81ller", "Schr\224der", "O'Brien", "McIntyre", "Van der Berg", "Fran\x87ois", "Nakamura", "Kowalski",
};
const char* FirstNames[] = {
    "James", "Mary", "John", "Patricia", "Robert", "Jennifer", "Michael", "Linda", "William", "Elizabeth",
    "David", "Barbara", "Richard", "Susan", "Joseph", "Jessica", "Thomas", "Sarah", "Charles", "Karen",
    "Christopher", "Nancy", "Daniel", "Lisa", "Matthew", "Betty", "Anthony", "Margaret", "Mark", "Sandra",
    "Donald", "Ashley", "Steven", "Kimberly", "Paul", "Emily", "Andrew", "Donna", "Joshua", "Michelle",
    "Kenneth", "Dorothy", "Kevin", "Carol", "Brian", "Amanda", "George", "Melissa", "Edward", "Deborah",
};

std::string padded(const std::string& s, std::size_t width) { return (s + std::string(width, ' ')).substr(0, width); }

// One office with the client file, built once for all benchmarks.
struct Office {
  std::filesystem::path dir;
  platform::FakeClock fakeClock;
  platform::ScriptedTerminal terminal{fakeClock};
  platform::RealClock clock;
  ui::Toolkit toolkit{terminal, clock};
  records::RecordFiles files;
  std::vector<std::string> seekTexts;
  std::vector<std::string> newClients;

  Office()
      : dir(std::filesystem::temp_directory_path() / ("rix-bench-records-" + std::to_string(std::random_device{}()))),
        files((std::filesystem::create_directories(dir), dir), toolkit, false) {
    std::mt19937 rng(88);
    auto randomClient = [&] {
      std::string r(519, ' ');
      r.replace(1, 10, padded(std::to_string(rng() % 1000000), 10));
      r.replace(11, 20, padded(LastNames[rng() % std::size(LastNames)], 20));
      r.replace(31, 10, padded(FirstNames[rng() % std::size(FirstNames)], 10));
      r.replace(41, 25, padded(std::to_string(rng() % 9999) + " Main Street", 25));
      return r;
    };
    files.CreateDataFile("CLIENTS");
    dbase::Handle h = files.OpenDataFile("CLIENTS");
    for (int i = 0; i < Clients; ++i) {
      double n = 0;
      std::string r = randomClient();
      // The one folder a field search finds is the last one.
      if (i == Clients - 1) r.replace(CityOffset, 15, padded("Tonawanda", 15));
      files.DbWrite(h, n, r);
    }
    files.DbClose(files.maintFile);
    files.RebuildIndex("CLIENTS");
    for (int i = 0; i < 10000; ++i) {
      std::string name = padded(LastNames[rng() % std::size(LastNames)], 20);
      name = dbase::UpperKey(name);
      seekTexts.push_back(i % 2 ? name.substr(0, 3) : name + dbase::UpperKey(FirstNames[rng() % std::size(FirstNames)]).substr(0, 4));
      newClients.push_back(randomClient());
    }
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
    o.files.RebuildIndex("CLIENTS");
    if (o.files.RecordFileStatus != 0) state.SkipWithError("rebuild failed");
  }
  state.SetItemsProcessed(state.iterations() * Clients);
}
BENCHMARK(BM_RebuildIndex)->Unit(benchmark::kMillisecond);

// The index of the client file built by the layer's operations alone (no
// progress box): as re-indexing did it before, each record read and its key
// added one at a time, and as it does it now, every key gathered through the
// block reader and the tree built from them sorted.
void BM_ClientIndexKeyByKey(benchmark::State& state) {
  Office& o = office();
  dbase::Handle file = 0;
  o.files.DbOpen(o.dir / "CLIENTS.DBF", file);
  dbase::CompiledKey key;
  o.files.NdxCompileKey(file, records::ClientKeyExpression, key);
  std::string keyText;
  for (auto _ : state) {
    dbase::Handle index = 0;
    o.files.NdxCreate(o.dir / "BENCH.NDX", "UCASE$(LASTNAME+LEFT$(FIRSTNAME,4))", 24, false, index);
    for (double n = 1; n <= Clients; ++n) {
      o.files.DbRead(file, n, o.files.RecordBuffer);
      o.files.NdxEvalKey(key, n, o.files.RecordBuffer, keyText);
      o.files.NdxAdd(index, keyText, n);
    }
    if (o.files.NdxClose(index) != 0) state.SkipWithError("index not written");
  }
  o.files.DbClose(file);
}
BENCHMARK(BM_ClientIndexKeyByKey)->Unit(benchmark::kMillisecond);

void BM_ClientIndexFromSortedKeys(benchmark::State& state) {
  Office& o = office();
  dbase::Handle file = 0;
  o.files.DbOpen(o.dir / "CLIENTS.DBF", file);
  dbase::CompiledKey key;
  o.files.NdxCompileKey(file, records::ClientKeyExpression, key);
  std::string keyText;
  std::string_view record;
  std::vector<std::uint32_t> dropped;
  for (auto _ : state) {
    dbase::Handle index = 0;
    o.files.NdxCreate(o.dir / "BENCH.NDX", "UCASE$(LASTNAME+LEFT$(FIRSTNAME,4))", 24, false, index);
    dbase::NdxEntries entries(24);
    entries.reserve(Clients);
    for (double n = 1; n <= Clients; ++n) {
      o.files.DbScan(file, n, record);
      o.files.NdxEvalKey(key, n, record, keyText);
      entries.add(keyText, static_cast<std::uint32_t>(n));
    }
    o.files.NdxBuild(index, entries, dropped);
    if (o.files.NdxClose(index) != 0) state.SkipWithError("index not written");
  }
  o.files.DbClose(file);
}
BENCHMARK(BM_ClientIndexFromSortedKeys)->Unit(benchmark::kMillisecond);

// The floor under any re-index: reading every record, taking its key and
// sorting the keys, with no index written.
void BM_ReadingAndSortingTheClientKeys(benchmark::State& state) {
  Office& o = office();
  dbase::Handle file = 0;
  o.files.DbOpen(o.dir / "CLIENTS.DBF", file);
  dbase::CompiledKey key;
  o.files.NdxCompileKey(file, records::ClientKeyExpression, key);
  std::string_view record;
  for (auto _ : state) {
    std::vector<std::pair<std::string, std::uint32_t>> keys(Clients);
    for (std::uint32_t n = 1; n <= Clients; ++n) {
      o.files.DbScan(file, n, record);
      o.files.NdxEvalKey(key, n, record, keys[n - 1].first);
      keys[n - 1].second = n;
    }
    std::sort(keys.begin(), keys.end());
    benchmark::DoNotOptimize(keys.data());
  }
  o.files.DbClose(file);
}
BENCHMARK(BM_ReadingAndSortingTheClientKeys)->Unit(benchmark::kMillisecond);

void BM_Seek(benchmark::State& state) {
  Office& o = office();
  o.files.OpenClientFiles();
  std::size_t i = 0;
  std::string key;
  double rec = 0;
  for (auto _ : state) {
    key = o.seekTexts[i++ % o.seekTexts.size()];
    benchmark::DoNotOptimize(o.files.NdxMove(o.files.clientIndex, key, rec, 0));
  }
  o.files.CloseClientFiles();
}
BENCHMARK(BM_Seek)->Unit(benchmark::kNanosecond);

void BM_WalkInKeyOrder(benchmark::State& state) {
  Office& o = office();
  o.files.OpenClientFiles();
  for (auto _ : state) {
    std::string key;
    double rec = 0;
    int n = 0;
    for (int rc = o.files.NdxMove(o.files.clientIndex, key, rec, -2); rc == 0;
         rc = o.files.NdxMove(o.files.clientIndex, key, rec, 1))
      ++n;
    if (n != Clients) state.SkipWithError("walk incomplete");
  }
  o.files.CloseClientFiles();
}
BENCHMARK(BM_WalkInKeyOrder)->Unit(benchmark::kMillisecond);

void BM_WalkInKeyOrderReadingRecords(benchmark::State& state) {
  Office& o = office();
  o.files.OpenClientFiles();
  for (auto _ : state) {
    std::string key;
    double rec = 0;
    for (int rc = o.files.NdxMove(o.files.clientIndex, key, rec, -2); rc == 0;
         rc = o.files.NdxMove(o.files.clientIndex, key, rec, 1))
      o.files.DbRead(o.files.clientFile, rec, o.files.RecordBuffer);
  }
  o.files.CloseClientFiles();
}
BENCHMARK(BM_WalkInKeyOrderReadingRecords)->Unit(benchmark::kMillisecond);

// 10000 appends, each with its index add, on copies of the 32000-client files.
void BM_TenThousandAppendsWithIndexAdds(benchmark::State& state) {
  Office& o = office();
  const auto dbf = o.dir / "CLIENTS.DBF", ndx = o.dir / "CLIENTS.NDX";
  const auto dbfCopy = o.dir / "APPEND.DBF", ndxCopy = o.dir / "APPEND.NDX";
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::copy_file(dbf, dbfCopy, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(ndx, ndxCopy, std::filesystem::copy_options::overwrite_existing);
    dbase::Handle file = 0, index = 0;
    o.files.DbOpen(dbfCopy, file);
    o.files.NdxOpen(ndxCopy, index);
    dbase::CompiledKey key;
    o.files.NdxCompileKey(file, records::ClientKeyExpression, key);
    state.ResumeTiming();
    std::string keyText;
    for (const std::string& client : o.newClients) {
      double n = 0;
      o.files.DbWrite(file, n, client);
      o.files.NdxEvalKey(key, n, client, keyText);
      if (o.files.NdxAdd(index, keyText, n) != 0) state.SkipWithError("add failed");
    }
    state.PauseTiming();
    o.files.DbClose(file);
    o.files.NdxClose(index);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_TenThousandAppendsWithIndexAdds)->Unit(benchmark::kMillisecond);

// Every record in record order, each read by itself (DbRead, which reads
// ahead while reading on) and through the block reader (DbScan).
void BM_WalkInRecordOrderReadingRecords(benchmark::State& state) {
  Office& o = office();
  o.files.OpenClientFiles();
  for (auto _ : state)
    for (double n = 1; n <= Clients; ++n)
      if (o.files.DbRead(o.files.clientFile, n, o.files.RecordBuffer) != 0) state.SkipWithError("read failed");
  o.files.CloseClientFiles();
}
BENCHMARK(BM_WalkInRecordOrderReadingRecords)->Unit(benchmark::kMillisecond);

void BM_ScanInRecordOrder(benchmark::State& state) {
  Office& o = office();
  o.files.OpenClientFiles();
  std::string_view record;
  for (auto _ : state)
    for (double n = 1; n <= Clients; ++n) {
      if (o.files.DbScan(o.files.clientFile, n, record) != 0) state.SkipWithError("scan failed");
      benchmark::DoNotOptimize(record.data());
    }
  o.files.CloseClientFiles();
}
BENCHMARK(BM_ScanInRecordOrder)->Unit(benchmark::kMillisecond);

// A CITY search that only the last folder matches, with the running number
// written for every record passed, as the search screen does: first as each
// record by DbRead and DbGetField, then through SearchClientField.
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
      o.files.DbRead(o.files.clientFile, n, o.files.RecordBuffer);
      o.files.DbGetField(o.files.clientFile, CityField, o.files.RecordBuffer, value);
      value = dbase::UpperKey(value);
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
    const double found = records::SearchClientField(o.files, o.files.clientFile, 1, Clients, CityField, "TONA",
                                                    [&](double n) { showPassed(o, n); });
    if (found != Clients) state.SkipWithError("search found the wrong folder");
  }
  o.files.CloseClientFiles();
}
BENCHMARK(BM_FieldSearchMatchingOnlyTheLastRecord)->Unit(benchmark::kMillisecond);

}  // namespace
