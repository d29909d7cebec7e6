// A record file read at start whose header is damaged, with its index there
// or not, and an index damaged beside its whole file: the start shows the
// file's record-file box and ends, or uses what it can (the whole records,
// an index rebuilt) and goes on; it never ends without a word, never on the
// failure screen, and never replaces the damaged file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "office_fixture.h"
#include "records/record_file_error.h"
#include "support/damaged_files.h"

namespace {

namespace fs = std::filesystem;
using ui::keys::Enter;

struct HeaderDamage {
  const char* what;
  void (*damage)(const fs::path& file);
};

void cutTo(const fs::path& file, std::size_t size) {
  std::string bytes = rixtest::slurp(file);
  bytes.resize(size);
  rixtest::spit(file, bytes);
}

void setBytes(const fs::path& file, std::size_t at, std::string_view with) {
  std::string bytes = rixtest::slurp(file);
  bytes.replace(at, with.size(), with);
  rixtest::spit(file, bytes);
}

const HeaderDamage Damages[] = {
    {"cut to 20 bytes", [](const fs::path& f) { cutTo(f, 20); }},
    {"cut to 200 bytes", [](const fs::path& f) { cutTo(f, 200); }},
    {"zero bytes", [](const fs::path& f) { cutTo(f, 0); }},
    {"header length 0xFFFF", [](const fs::path& f) { setBytes(f, 8, "\xFF\xFF"); }},
    {"record length 100", [](const fs::path& f) { setBytes(f, 10, std::string("\x64\x00", 2)); }},
    {"version byte 0", [](const fs::path& f) { setBytes(f, 0, std::string(1, '\0')); }},
    {"first field width 0", [](const fs::path& f) { setBytes(f, 32 + 16, std::string(1, '\0')); }},
    {"no descriptor end", [](const fs::path& f) {
       std::string bytes = rixtest::slurp(f);
       for (std::size_t i = 32; i < bytes.size(); ++i)
         if (bytes[i] == '\x0D') bytes[i] = ' ';
       rixtest::spit(f, bytes);
     }},
    {"a directory", [](const fs::path& f) {
       fs::remove(f);
       fs::create_directory(f);
     }},
    {"a FIFO", [](const fs::path& f) {
       fs::remove(f);
       ::mkfifo(f.c_str(), 0600);
     }},
};

// What a file or folder holds, to see that nothing replaced it.
std::string contentOf(const fs::path& p) {
  if (fs::is_directory(p)) return "a directory";
  if (fs::is_fifo(p)) return "a FIFO";
  return fs::exists(p) ? rixtest::slurp(p) : "absent";
}

// Answers the start as it asks, each question once: a record file's box
// with Enter, the last/next update with "Skip for now", the menu bar with
// Quit / Exit. A damaged file may bring a box or not, and the run may end
// on it or go on.
void answerAsAsked(rixtest::RecordingTerminal& term) {
  auto answered = std::make_shared<std::set<std::string>>();
  term.onPresent = [&term, answered](const platform::Page& page) {
    std::string text;
    for (const auto& cell : page) text.push_back(static_cast<char>(cell.ch));
    for (const auto& [asks, keys] : {std::pair{" has occurred ", "\r"}, std::pair{" is not a file.", "\r"},
                                     std::pair{"ends in a partial record", "\r"}, std::pair{"Skip for now", "s"},
                                     std::pair{"first letter; F1=help", "qe"}})
      if (text.find(asks) != std::string::npos && answered->insert(asks).second) term.type(keys);
  };
}

// A start of the office with a damaged file: the exit code, after no
// failure screen.
struct DamagedStart : rixtest::OfficeRun {
  int start() {
    term.press(Enter);  // date
    term.press(Enter);  // office-information reminder
    answerAsAsked(term);
    const int code = run("");
    EXPECT_FALSE(term.seen("BC7 ERROR")) << "the failure screen";
    return code;
  }
  // The record-file box that names the file was shown.
  bool saidItsBox(const std::string& name) const {
    return term.seen("FILE: " + name) || term.seen(name + " is not a file.");
  }
};

// The damaged file, the damage, and whether its index is there beside it.
class DamagedHeader : public DamagedStart, public ::testing::WithParamInterface<std::tuple<const char*, int, bool>> {};

TEST_P(DamagedHeader, ShowsItsBoxOrRepairs) {
  const auto [file, damage, withIndex] = GetParam();
  const HeaderDamage& d = Damages[damage];
  SCOPED_TRACE(std::string(file) + " " + d.what + (withIndex ? ", index there" : ", no index"));
  const std::string index = std::string(file).substr(0, std::string(file).find('.')) + ".NDX";
  ASSERT_TRUE(fs::exists(dir / index)) << "the office has the index";
  if (!withIndex) fs::remove(dir / index);
  d.damage(dir / file);
  const std::string damaged = contentOf(dir / file), indexBefore = contentOf(dir / index);
  const int code = start();
  const bool boxed = saidItsBox(file);
  const bool repaired = term.seen("Data file: " + std::string(file) + " ends in a partial record");
  if (repaired) {
    // The records before the cut are used, the index built for them.
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(term.seen("first letter; F1=help")) << "the menu bar";
    EXPECT_EQ(term.keysLeft(), 0u);
  } else {
    // The run ends on the file's own box, which names it.
    EXPECT_TRUE(boxed) << "ended without its box, exit " << code;
    EXPECT_EQ(code, records::RecordFileErrorExitCode);
    EXPECT_FALSE(term.seen("first letter; F1=help")) << "went on past a file it cannot read";
    EXPECT_EQ(contentOf(dir / index), indexBefore) << "the index of a file that cannot be read was replaced";
  }
  EXPECT_EQ(contentOf(dir / file), damaged) << "the damaged file was replaced";
}

// An index damaged beside its whole data file: rebuilt from the records,
// or, where nothing can be put in its place, its own box.
const HeaderDamage IndexDamages[] = {
    {"cut to 20 bytes", [](const fs::path& f) { cutTo(f, 20); }},
    {"zero bytes", [](const fs::path& f) { cutTo(f, 0); }},
    {"key length 0", [](const fs::path& f) { setBytes(f, 12, std::string(2, '\0')); }},
    {"root block 0", [](const fs::path& f) { setBytes(f, 0, std::string(4, '\0')); }},
    {"a directory", Damages[8].damage},
    {"a FIFO", Damages[9].damage},
};

class DamagedIndex : public DamagedStart, public ::testing::WithParamInterface<std::tuple<const char*, int>> {};

TEST_P(DamagedIndex, IsRebuiltOrShowsItsBox) {
  const auto [index, damage] = GetParam();
  const HeaderDamage& d = IndexDamages[damage];
  SCOPED_TRACE(std::string(index) + " " + d.what);
  const std::string file = std::string(index).substr(0, std::string(index).find('.')) + ".DBF";
  d.damage(dir / index);
  const std::string data = contentOf(dir / file), indexBefore = contentOf(dir / index);
  const int code = start();
  EXPECT_EQ(contentOf(dir / file), data) << "the data file changed";
  const std::string now = contentOf(dir / index);
  if (code == 0) {
    // Rebuilt from the records, or not needed at start (the providers and
    // calendars are read in record order; maintenance opens their index).
    EXPECT_TRUE(term.seen("first letter; F1=help")) << "the menu bar";
    EXPECT_EQ(term.keysLeft(), 0u);
    if (now != indexBefore) {
      EXPECT_TRUE(fs::is_regular_file(dir / index));
      EXPECT_GE(now.size(), 1024u) << "a header and a root block";
    }
  } else {
    // Nothing can be put in its place: its own box, and the run ends.
    EXPECT_EQ(code, records::RecordFileErrorExitCode);
    EXPECT_TRUE(saidItsBox(index)) << "ended without its box";
    EXPECT_EQ(now, indexBefore);
  }
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedIndex,
                         ::testing::Combine(::testing::Values("CLIENTS.NDX", "SERVICES.NDX", "PROVIDER.NDX", "CALENDAR.NDX"),
                                            ::testing::Range(0, int(std::size(IndexDamages)))));

INSTANTIATE_TEST_SUITE_P(Files, DamagedHeader,
                         ::testing::Combine(::testing::Values("CLIENTS.DBF", "SERVICES.DBF", "PROVIDER.DBF", "CALENDAR.DBF"),
                                            ::testing::Range(0, int(std::size(Damages))), ::testing::Bool()));

}  // namespace
