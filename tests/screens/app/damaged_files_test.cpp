// Damaged files at start-up: a damaged or stale index is rebuilt from its
// data file, a cut data file or book is used as far as its whole records go
// and said once; every case reaches the menu, and no file but the rebuilt
// index is changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "office_fixture.h"
#include "support/damaged_files.h"

namespace {

namespace fs = std::filesystem;
using ui::keys::Enter;

std::map<std::string, std::string> snapshot(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& f : fs::directory_iterator(dir))
    if (f.is_regular_file()) files[f.path().filename().string()] = rixtest::slurp(f.path());
  return files;
}

std::uint32_t get32(const std::string& s, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(s[at + std::size_t(i)]);
  return v;
}

constexpr int CaseCount = 13;

class DamagedFiles : public rixtest::OfficeRun, public ::testing::WithParamInterface<int> {};

TEST_P(DamagedFiles, ReachesTheMenuRepairedOrSaid) {
  const std::vector<rixtest::DamageCase> cases = rixtest::damagedFileCases(dir);
  ASSERT_EQ(cases.size(), std::size_t(CaseCount));
  {
    const rixtest::DamageCase& c = cases[std::size_t(GetParam())];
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

using EmptyBook = rixtest::OfficeRun;

TEST_F(EmptyBook, IsSaidWithWhereThePreviousOneIs) {
  fs::copy_file(dir / "APPTS.SCH", dir / "APPTS.BAK");
  rixtest::spit(dir / "APPTS.SCH", "");
  term.press(Enter);  // date
  term.press(Enter);  // office-information reminder
  term.press(Enter);  // the empty book
  term.type("s");
  term.type("qe");
  EXPECT_EQ(run(""), 0);
  EXPECT_EQ(term.keysLeft(), 0u);
  EXPECT_TRUE(term.seen("APPTS.SCH is empty: APPTS.BAK holds the previous book"));
}

}  // namespace
