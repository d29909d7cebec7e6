// Damaged files at start-up: a damaged or stale index is rebuilt from its
// data file, a cut data file or book is used as far as its whole records go
// and said once; every case reaches the menu, and no file but the rebuilt
// index is changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>

#include "office_fixture.h"
#include "records/record_files.h"
#include "support/ui_fixture.h"

namespace {

namespace fs = std::filesystem;
using ui::keys::Enter;

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void spit(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes; }

std::map<std::string, std::string> snapshot(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& f : fs::directory_iterator(dir))
    if (f.is_regular_file()) files[f.path().filename().string()] = slurp(f.path());
  return files;
}

std::uint32_t get32(const std::string& s, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(s[at + std::size_t(i)]);
  return v;
}

constexpr int CaseCount = 13;

class DamagedFiles : public rixtest::OfficeRun, public ::testing::WithParamInterface<int> {
 protected:
  void cut(const std::string& name, std::size_t length) {
    std::string bytes = slurp(dir / name);
    bytes.resize(length);
    spit(dir / name, bytes);
  }
  void randomBytes(const std::string& name, std::size_t from) {
    std::string bytes = slurp(dir / name);
    std::mt19937 rng(7);
    for (std::size_t i = from; i < bytes.size(); ++i) bytes[i] = static_cast<char>(rng());
    spit(dir / name, bytes);
  }
  // An index of SERVICES.DBF with three records more than the office's: what
  // a copy from another day would leave.
  void staleServicesIndex() {
    const fs::path other = dir / "stale";
    fs::create_directories(other);
    fs::copy_file(dir / "SERVICES.DBF", other / "SERVICES.DBF");
    rixtest::UiRig ui;
    records::RecordFiles files(other, ui.tk, false);
    files.OpenDataFile("SERVICES");
    std::string record;
    files.DbRead(files.maintFile, 1, record);
    for (char c : {'X', 'Y', 'Z'}) {
      record[1] = c;
      double n = 0;
      files.DbWrite(files.maintFile, n, record);
    }
    files.DbClose(files.maintFile);
    files.RebuildIndex("SERVICES");
    fs::copy_file(other / "SERVICES.NDX", dir / "SERVICES.NDX", fs::copy_options::overwrite_existing);
    fs::remove_all(other);
  }
};

TEST_P(DamagedFiles, ReachesTheMenuRepairedOrSaid) {
  const std::size_t clientRecord = 519;
  const std::size_t clientHeader = 32 + 32 * 35 + 1;
  struct Case {
    const char* what;
    std::function<void()> damage;
    const char* rebuilt;  // the index that is built again, or ""
    const char* says;     // a box the user is shown, or ""
  };
  const Case cases[] = {
      {"client index cut to its header", [&] { cut("CLIENTS.NDX", 512); }, "CLIENTS.NDX", ""},
      {"client index root past the end",
       [&] {
         std::string b = slurp(dir / "CLIENTS.NDX");
         b[0] = '\x40';
         b[1] = '\x1F';
         spit(dir / "CLIENTS.NDX", b);
       },
       "CLIENTS.NDX", ""},
      {"client index cut at an odd length", [&] { cut("CLIENTS.NDX", 700); }, "CLIENTS.NDX", ""},
      {"client index of random bytes after its header", [&] { randomBytes("CLIENTS.NDX", 512); }, "CLIENTS.NDX", ""},
      {"client index of random bytes", [&] { randomBytes("CLIENTS.NDX", 0); }, "CLIENTS.NDX", ""},
      {"client index empty", [&] { cut("CLIENTS.NDX", 0); }, "CLIENTS.NDX", ""},
      {"service index cut at an odd length", [&] { cut("SERVICES.NDX", 1000); }, "SERVICES.NDX", ""},
      {"service index of random bytes", [&] { randomBytes("SERVICES.NDX", 0); }, "SERVICES.NDX", ""},
      {"service index of another file", [&] { fs::copy_file(dir / "PROVIDER.NDX", dir / "SERVICES.NDX",
                                                            fs::copy_options::overwrite_existing); },
       "SERVICES.NDX", ""},
      {"stale service index", [&] { staleServicesIndex(); }, "SERVICES.NDX", ""},
      {"client file cut after a whole record", [&] { cut("CLIENTS.DBF", clientHeader + 3 * clientRecord); },
       "CLIENTS.NDX", ""},
      {"client file cut inside a record", [&] { cut("CLIENTS.DBF", clientHeader + 3 * clientRecord + 100); },
       "CLIENTS.NDX", "Data file: CLIENTS.DBF ends in a partial record"},
      {"book cut inside a record", [&] { cut("APPTS.SCH", slurp(dir / "APPTS.SCH").size() - 5); }, "",
       "APPTS.SCH ends in a partial record"},
  };
  static_assert(std::size(cases) == CaseCount);
  {
    const Case& c = cases[GetParam()];
    SCOPED_TRACE(c.what);
    c.damage();
    const auto before = snapshot(dir);
    term.press(Enter);  // date
    term.press(Enter);  // office-information reminder
    if (*c.says) term.press(Enter);
    term.type("s");  // the last/next update: "Skip for now"
    term.type("qe");
    EXPECT_EQ(run(""), 0);
    EXPECT_EQ(term.keysLeft(), 0u);
    EXPECT_TRUE(term.seen("first letter; F1=help")) << "the menu bar";
    if (*c.says) {
      EXPECT_TRUE(term.seen(c.says));
    }
    const auto after = snapshot(dir);
    for (const auto& [name, bytes] : before) {
      ASSERT_TRUE(after.count(name)) << name;
      if (name == c.rebuilt) {
        const std::string& index = after.at(name);
        ASSERT_GE(index.size(), 1024u) << name;
        EXPECT_LT(get32(index, 0), index.size() / 512) << name << ": root inside the file";
      } else {
        EXPECT_TRUE(after.at(name) == bytes) << name << " changed";
      }
    }
    if (*c.rebuilt) {
      EXPECT_NE(after.at(c.rebuilt), before.at(c.rebuilt));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedFiles, ::testing::Range(0, CaseCount));

}  // namespace
