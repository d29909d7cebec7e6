#pragma once
// The ways an office's files get damaged, as a table shared by the tests of
// the program's start (it must reach the menu) and of the office check (it
// must find each one). Each case damages a copy of the sample set under the
// office's own names in `dir`.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "records/record_files.h"
#include "support/ui_fixture.h"

namespace rixtest {

struct DamageCase {
  const char* what;
  std::function<void()> damage;
  const char* rebuilt;  // the index the program builds again at its start, or ""
  const char* says;     // a box the program shows at its start, or ""
  const char* file;     // the file the damage is in
};

inline std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void spit(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::vector<DamageCase> damagedFileCases(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  auto cut = [dir](const std::string& name, std::size_t length) {
    std::string bytes = slurp(dir / name);
    bytes.resize(length);
    spit(dir / name, bytes);
  };
  auto randomBytes = [dir](const std::string& name, std::size_t from) {
    std::string bytes = slurp(dir / name);
    std::mt19937 rng(7);
    for (std::size_t i = from; i < bytes.size(); ++i) bytes[i] = static_cast<char>(rng());
    spit(dir / name, bytes);
  };
  // An index of SERVICES.DBF with three records more than the office's: what
  // a copy from another day would leave.
  auto staleServicesIndex = [dir] {
    const fs::path other = dir / "stale";
    fs::create_directories(other);
    fs::copy_file(dir / "SERVICES.DBF", other / "SERVICES.DBF");
    rixtest::UiRig ui;
    {
      records::RecordFiles files(other, ui.tk, false);
      files.services.openData();
      records::Record record = files.services.read(1).record;
      for (const char* c : {"X", "Y", "Z"}) {
        record.set("SERV_CODE", c + record.field("SERV_CODE").substr(1));
        files.services.add(record);
      }
      files.services.close();
      files.RebuildIndex("SERVICES");
    }
    fs::copy_file(other / "SERVICES.NDX", dir / "SERVICES.NDX", fs::copy_options::overwrite_existing);
    fs::remove_all(other);
  };
  const std::size_t clientRecord = 519;
  const std::size_t clientHeader = 32 + 32 * 35 + 1;
  return {
      {"client index cut to its header", [=] { cut("CLIENTS.NDX", 512); }, "CLIENTS.NDX", "", "CLIENTS.NDX"},
      {"client index root past the end",
       [=] {
         std::string b = slurp(dir / "CLIENTS.NDX");
         b[0] = '\x40';
         b[1] = '\x1F';
         spit(dir / "CLIENTS.NDX", b);
       },
       "CLIENTS.NDX", "", "CLIENTS.NDX"},
      {"client index cut at an odd length", [=] { cut("CLIENTS.NDX", 700); }, "CLIENTS.NDX", "", "CLIENTS.NDX"},
      {"client index of random bytes after its header", [=] { randomBytes("CLIENTS.NDX", 512); }, "CLIENTS.NDX", "",
       "CLIENTS.NDX"},
      {"client index of random bytes", [=] { randomBytes("CLIENTS.NDX", 0); }, "CLIENTS.NDX", "", "CLIENTS.NDX"},
      {"client index empty", [=] { cut("CLIENTS.NDX", 0); }, "CLIENTS.NDX", "", "CLIENTS.NDX"},
      {"service index cut at an odd length", [=] { cut("SERVICES.NDX", 1000); }, "SERVICES.NDX", "", "SERVICES.NDX"},
      {"service index of random bytes", [=] { randomBytes("SERVICES.NDX", 0); }, "SERVICES.NDX", "", "SERVICES.NDX"},
      {"service index of another file",
       [=] { fs::copy_file(dir / "PROVIDER.NDX", dir / "SERVICES.NDX", fs::copy_options::overwrite_existing); },
       "SERVICES.NDX", "", "SERVICES.NDX"},
      {"stale service index", staleServicesIndex, "SERVICES.NDX", "", "SERVICES.NDX"},
      {"client file cut after a whole record", [=] { cut("CLIENTS.DBF", clientHeader + 3 * clientRecord); },
       "CLIENTS.NDX", "", "CLIENTS.DBF"},
      {"client file cut inside a record", [=] { cut("CLIENTS.DBF", clientHeader + 3 * clientRecord + 100); },
       "CLIENTS.NDX", "Data file: CLIENTS.DBF ends in a partial record", "CLIENTS.DBF"},
      {"book cut inside a record", [=] { cut("APPTS.SCH", slurp(dir / "APPTS.SCH").size() - 5); }, "",
       "APPTS.SCH ends in a partial record", "APPTS.SCH"},
  };
}

}  // namespace rixtest
