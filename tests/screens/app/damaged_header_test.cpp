// A record file whose header is damaged while its index is present: the
// start shows the file's record-file box (or repairs the index), and never
// ends without a word.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "office_fixture.h"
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

class DamagedHeader : public rixtest::OfficeRun,
                      public ::testing::WithParamInterface<std::tuple<const char*, int>> {};

TEST_P(DamagedHeader, ShowsItsBoxOrRepairs) {
  const auto [file, damage] = GetParam();
  const HeaderDamage& d = Damages[damage];
  SCOPED_TRACE(std::string(file) + " " + d.what);
  const std::string index = std::string(file).substr(0, std::string(file).find('.')) + ".NDX";
  ASSERT_TRUE(fs::exists(dir / index)) << "the index is there beside the damaged file";
  d.damage(dir / file);
  term.press(Enter);  // date
  term.press(Enter);  // office-information reminder
  // The boxes a damaged file may bring, each closed with a key; what is
  // left of the script is not needed when the run ends on the first one.
  for (int i = 0; i < 6; ++i) term.press(Enter);
  term.type("sqe");
  const int code = run("");
  // Either the file's own box was shown (naming the file), or the run
  // repaired what it could and went on to the menu.
  const bool said = term.seen(file) || term.seen("NOT A VALID DBF FILE");
  EXPECT_TRUE(said || (code == 0 && term.seen("first letter; F1=help"))) << "ended without a word, exit " << code;
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedHeader,
                         ::testing::Combine(::testing::Values("CLIENTS.DBF", "SERVICES.DBF", "PROVIDER.DBF"),
                                            ::testing::Range(0, int(std::size(Damages)))));

}  // namespace
