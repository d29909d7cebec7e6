// A record file whose header is damaged while its index is present: the
// start shows the file's record-file box (or repairs the index), and never
// ends without a word.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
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

// The damaged file, the damage, and whether its index is there beside it.
class DamagedHeader : public rixtest::OfficeRun,
                      public ::testing::WithParamInterface<std::tuple<const char*, int, bool>> {};

// What a file or folder holds, to see that nothing replaced it.
std::string contentOf(const fs::path& p) {
  if (fs::is_directory(p)) return "a directory";
  if (fs::is_fifo(p)) return "a FIFO";
  return fs::exists(p) ? rixtest::slurp(p) : "absent";
}

TEST_P(DamagedHeader, ShowsItsBoxOrRepairs) {
  const auto [file, damage, withIndex] = GetParam();
  const HeaderDamage& d = Damages[damage];
  SCOPED_TRACE(std::string(file) + " " + d.what + (withIndex ? ", index there" : ", no index"));
  const std::string index = std::string(file).substr(0, std::string(file).find('.')) + ".NDX";
  ASSERT_TRUE(fs::exists(dir / index)) << "the office has the index";
  if (!withIndex) fs::remove(dir / index);
  d.damage(dir / file);
  const std::string damaged = contentOf(dir / file), indexBefore = contentOf(dir / index);
  term.press(Enter);  // date
  term.press(Enter);  // office-information reminder
  term.press(Enter);  // the damaged file's box
  term.type("s");     // no last/next update, when the run goes on
  term.type("qe");
  const int code = run("");
  EXPECT_FALSE(term.seen("BC7 ERROR")) << "the failure screen";
  const bool boxed = term.seen("FILE: " + std::string(file)) || term.seen(std::string(file) + " is not a file.");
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

INSTANTIATE_TEST_SUITE_P(Files, DamagedHeader,
                         ::testing::Combine(::testing::Values("CLIENTS.DBF", "SERVICES.DBF", "PROVIDER.DBF", "CALENDAR.DBF"),
                                            ::testing::Range(0, int(std::size(Damages))), ::testing::Bool()));

}  // namespace
