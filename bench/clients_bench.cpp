// The client screens over a client file of 32000 folders: the find-client
// box from three letters to the client picked, the folder search over the
// whole file through the screen (matching only the last folder), and the
// client listing written to a disk file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "clients/client_form.h"
#include "clients/client_listing.h"
#include "clients/client_picker.h"
#include "clients/client_search.h"
#include "platform/fake_clock.h"
#include "platform/scripted_terminal.h"
#include "records/record_files.h"
#include "ui/toolkit.h"
#include "record_rows.h"

namespace {

namespace keys = platform::keys;
constexpr int Clients = 32000;

const char* LastNames[] = {"Smith", "Johnson", "Williams", "Brown", "Jones", "Garcia", "Miller", "Davis",
                           "Rodriguez", "Martinez", "Wilson", "Anderson", "Taylor", "Thomas", "Moore", "Jackson",
                           "Martin", "Lee", "Thompson", "White", "Harris", "Clark", "Lewis", "Robinson", "Walker",
                           "Young", "Allen", "King", "Wright", "Scott", "Hill", "Green", "Adams", "Baker",
                           "M\x81ller", "Schr\x94" "der", "O'Brien", "Van der Berg", "Fran\x87ois", "Nakamura"};
const char* FirstNames[] = {"James", "Mary", "John", "Patricia", "Robert", "Jennifer", "Michael", "Linda",
                            "William", "Elizabeth", "David", "Barbara", "Richard", "Susan", "Joseph", "Jessica"};

std::string padded(const std::string& s, std::size_t width) { return (s + std::string(width, ' ')).substr(0, width); }

// Where the client file's pages are when the benchmark starts: as the
// 32000 appends that made it left them, or put out of the page cache so that
// the program reads the file from the disk, as at the start of a day.
enum class Cached { AsAppended, FromTheDisk };

struct Office {
  std::filesystem::path dir;
  platform::FakeClock clock{{2026, 12, 22}, {10, 0, 0, 0}};
  platform::ScriptedTerminal term{clock};
  ui::Toolkit tk{term, clock};
  records::RecordFiles files;
  ui::FormTable form;
  settings::RunState run;
  settings::ConfigSettings config;
  clients::CurrentClient client;
  clients::SearchState search;
  platform::Environment environment{{}};
  platform::Printer printer{environment, dir};

  explicit Office(Cached cached)
      : dir(std::filesystem::temp_directory_path() / ("rix-bench-clients-" + std::to_string(std::random_device{}()))),
        files((std::filesystem::create_directories(dir), dir), tk, false) {
    tk.InitScreenAndKeys();
    run.workingDate = dates::packDate("12/22/26");
    std::mt19937 rng(88);
    rixbench::appendRecords(files, "CLIENTS", Clients, [&](int i) {
      std::string r(519, ' ');
      r.replace(1, 10, padded(std::to_string(rng() % 1000000), 10));
      r.replace(11, 20, padded(LastNames[rng() % std::size(LastNames)], 20));
      r.replace(31, 10, padded(FirstNames[rng() % std::size(FirstNames)], 10));
      r.replace(66, 15, padded(i == Clients - 1 ? "Tonawanda" : "Portland", 15));
      r.replace(93, 13, "(503)555-" + std::to_string(1000 + rng() % 9000));
      r.replace(129, 8, "20260" + std::to_string(1 + rng() % 9) + "15");
      return r;
    });
    files.OpenClientFiles();
    if (cached == Cached::FromTheDisk) rixbench::readFromTheDisk(dir / "CLIENTS.DBF");
    clients::SetUpClientForm(form, config);
  }
  ~Office() {
    files.CloseAllRecordFiles();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  clients::FolderEnv env() { return {tk, files, form, run, client}; }
};

Office& office() {
  static Office o(Cached::AsAppended);
  return o;
}

// Three letters typed, the box shows the first client with them, Enter
// picks it and loads the folder.
void BM_PickerThreeLettersToClient(benchmark::State& state) {
  Office& o = office();
  const char* texts[] = {"smi", "mar", "van", "nak", "jon", "fra"};
  std::size_t i = 0;
  for (auto _ : state) {
    o.client.record = 0;
    o.term.type(texts[i++ % std::size(texts)]);
    o.term.press({keys::Enter, keys::Enter});
    if (!clients::FindClientPicker(o.env(), 10, 56)) state.SkipWithError("nothing picked");
  }
}
BENCHMARK(BM_PickerThreeLettersToClient)->Unit(benchmark::kMicrosecond);

// F5 on CITY for a text only the last folder holds.
void BM_FolderSearchMatchingOnlyTheLastFolder(benchmark::State& state) {
  Office& o = office();
  for (auto _ : state) {
    o.client.record = 1;
    for (int d = 0; d < 5; ++d) o.term.press(keys::Down);
    o.term.press(keys::Enter);
    o.term.type("tona");
    o.term.press(keys::Enter);
    if (!clients::SearchClients(o.env(), o.search) || o.client.record != Clients)
      state.SkipWithError("not found at the end");
  }
}
BENCHMARK(BM_FolderSearchMatchingOnlyTheLastFolder)->Unit(benchmark::kMillisecond);

// List clients to a disk file: every folder in name order.
void listToAFile(benchmark::State& state, Office& o) {
  for (auto _ : state) {
    o.term.type("dLIST.TXT");
    o.term.press(keys::Enter);
    o.term.pause(1);  // the key after "Done..." is not one that stops the listing
    o.term.press(keys::Enter);
    clients::ClientListing({o.tk, o.files, o.run, o.printer});
  }
  if (std::filesystem::file_size(o.dir / "LIST.TXT") < 32000u * 70) state.SkipWithError("listing short");
}

// The client file read from the disk by the listing itself.
void BM_ListingToAFile(benchmark::State& state) {
  static Office o(Cached::FromTheDisk);
  listToAFile(state, o);
}
BENCHMARK(BM_ListingToAFile)->Unit(benchmark::kMillisecond);

// The client file still in the pieces its appends left in the page cache:
// every folder added since the machine started.
void BM_ListingToAFileJustAppended(benchmark::State& state) { listToAFile(state, office()); }
BENCHMARK(BM_ListingToAFileJustAppended)->Unit(benchmark::kMillisecond);

}  // namespace
