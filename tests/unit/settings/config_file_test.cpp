/*
 * Checks how the text of RIX.CFG becomes a ConfigSettings, how loading it acts on the display and
 * the run, and how its password line is matched and stored. Most tests start from the same 26
 * lines, replace one by its number, join them into bytes and parse those in memory. The loading
 * tests write a real file into a temporary directory and also look at the toolkit and the run
 * state, which must stay untouched when the file is refused. The password tests need no file and
 * follow a clear text or a hash from the setting to the stored line and back.
 */
#include "platform/text_lines.h"
#include "settings/config_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "settings/password.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/password_hash.h"
#include "support/ui_fixture.h"
#include "support/temp_office.h"

namespace {

namespace fs = std::filesystem;
using settings::ConfigSettings;

// The 26 lines of a typical office file.
std::vector<std::string> officeLines() {
  return {"C",        "B:",       "10",      "08:30a",   "Doctor",   "Letter 1", "Letter 2",
          "Letter 3", "Letter 4", "Letter 5", "Letter 6", "Letter 7", "Letter 8", "Slip one",
          "Slip two", "3,10",     "9,40",    "1200",     "d",        "2",        "1A",
          "abc",      "Main St. Clinic", "12 Main St.", "Springfield, IL 62701", "(217)555-1212"};
}

// The end goes after the last line too, so the result never has an unended line. Tests that need
// one cut it off themselves.
std::string join(const std::vector<std::string>& lines, const char* end = "\r\n") {
  std::string out;
  for (const std::string& l : lines) out += l + end;
  return out;
}

// Takes the line number counted from 1 and parses the sample with that line replaced. The other 25
// lines stay valid, so a wrong result comes from the replaced text.
ConfigSettings parseWith(int lineNumber, const std::string& text) {
  std::vector<std::string> lines = officeLines();
  lines[static_cast<std::size_t>(lineNumber - 1)] = text;
  return settings::parseConfiguration(join(lines), 2800);
}

TEST(ConfigFile, ReadsEverySetting) {
  ConfigSettings s = settings::parseConfiguration(join(officeLines()), 2800);
  EXPECT_EQ(s.displayType, 'C');
  EXPECT_EQ(s.backupDrive, "B:");
  EXPECT_EQ(s.minIncrement, 10);
  // Times are kept as minutes after midnight: 08:30a is 8 * 60 + 30 = 510.
  EXPECT_EQ(s.normalStart, 510);
  EXPECT_EQ(s.providerTitle, "Doctor");
  EXPECT_EQ(s.corrTitle[0], "Letter 1");
  EXPECT_EQ(s.corrTitle[7], "Letter 8");
  EXPECT_EQ(s.slipMessage1, "Slip one");
  EXPECT_EQ(s.slipMessage2, "Slip two");
  EXPECT_EQ(s.slipReturnRow, 3);
  EXPECT_EQ(s.slipReturnCol, 10);
  EXPECT_EQ(s.slipAddressRow, 9);
  EXPECT_EQ(s.slipAddressCol, 40);
  EXPECT_EQ(s.maxAppts, 1200);
  // The file holds a small "d"; the letter is raised when it is read.
  EXPECT_EQ(s.exportType, "D");
  EXPECT_EQ(s.schedBlankLines, 2);
  EXPECT_EQ(s.schedNoteLines, "1A");
  // Three letters are filled up with blanks to six characters, the form in which a clear password
  // is kept.
  EXPECT_EQ(s.password, "abc   ");
  EXPECT_EQ(s.officeName(), "Main St. Clinic");
  EXPECT_EQ(s.officeStreet(), "12 Main St.");
  EXPECT_EQ(s.officeCityStateZip(), "Springfield, IL 62701");
  EXPECT_EQ(s.officePhone(), "(217)555-1212");
}

TEST(ConfigFile, ReadingRulesOfTextLines) {
  // The member pointer names the setting to look at, so one loop can check text fields of
  // different lines.
  struct Case {
    int line;
    std::string text;
    std::string ConfigSettings::*field;
    std::string expected;
  };
  const Case cases[] = {
      // Items end at a comma, drop leading blanks, and may be quoted.
      {5, "Dr., PhD", &ConfigSettings::providerTitle, "Dr."},
      {5, "   Therapist", &ConfigSettings::providerTitle, "Therapist"},
      {5, "\"Smith, Jones\" rest", &ConfigSettings::providerTitle, "Smith, Jones"},
      {5, "\"unclosed, quote", &ConfigSettings::providerTitle, "unclosed, quote"},
      {2, "", &ConfigSettings::backupDrive, ""},
      {19, "a", &ConfigSettings::exportType, "A"},
      {21, " 3", &ConfigSettings::schedNoteLines, "3"},
      // Whole lines keep commas and blanks.
      {14, "  Call us, please ", &ConfigSettings::slipMessage1, "  Call us, please "},
      // The password is padded or cut to six characters; a hash stays whole.
      {22, "", &ConfigSettings::password, "      "},
      {22, "   ", &ConfigSettings::password, "      "},
      {22, "abcdefgh", &ConfigSettings::password, "abcdef"},
      {22, "Ab1", &ConfigSettings::password, "Ab1   "},
      {22, "$y$j9T$abc$def", &ConfigSettings::password, "$y$j9T$abc$def"},
      // An older clear text may start with "$": too short to be a hash.
      {22, "$ab", &ConfigSettings::password, "$ab   "},
      {22, "$money", &ConfigSettings::password, "$money"},
      // Blanks after a short "$" text are its padding, not part of a hash.
      {22, "  $        ", &ConfigSettings::password, "$     "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("line " + std::to_string(c.line) + " [" + c.text + "]");
    EXPECT_EQ(parseWith(c.line, c.text).*c.field, c.expected);
  }
  EXPECT_EQ(parseWith(6, "Sent, received").corrTitle[0], "Sent, received");
}

TEST(ConfigFile, NumbersAreReadAndBroughtIntoRange) {
  struct Case {
    int line;
    std::string text;
    int ConfigSettings::*field;
    int expected;
  };
  const Case cases[] = {
      {3, "15", &ConfigSettings::minIncrement, 15},
      {3, "  5", &ConfigSettings::minIncrement, 5},
      // An increment of 0 would give a day with no steps.
      {3, "", &ConfigSettings::minIncrement, 1},
      {3, "0", &ConfigSettings::minIncrement, 1},
      {3, "ten", &ConfigSettings::minIncrement, 1},
      {3, "-15", &ConfigSettings::minIncrement, 1},
      {18, "2800", &ConfigSettings::maxAppts, 2800},
      {18, "2801", &ConfigSettings::maxAppts, 2800},
      {18, "99999999999999999999", &ConfigSettings::maxAppts, 2800},
      {18, "500,12", &ConfigSettings::maxAppts, 500},
      {18, "x", &ConfigSettings::maxAppts, 1},
      {18, "-40000", &ConfigSettings::maxAppts, 1},
      {20, "", &ConfigSettings::schedBlankLines, 0},
      {20, "3", &ConfigSettings::schedBlankLines, 3},
      {20, "-2", &ConfigSettings::schedBlankLines, 0},
      {16, "", &ConfigSettings::slipReturnRow, 0},
      {16, "", &ConfigSettings::slipReturnCol, 0},
      {16, "7", &ConfigSettings::slipReturnRow, 7},
      {16, "7", &ConfigSettings::slipReturnCol, 0},
      {16, ",12", &ConfigSettings::slipReturnRow, 0},
      {16, ",12", &ConfigSettings::slipReturnCol, 12},
      {17, "5,x", &ConfigSettings::slipAddressCol, 0},
      {17, "-5,-6", &ConfigSettings::slipAddressRow, 0},
      {17, "-5,-6", &ConfigSettings::slipAddressCol, 0},
      {4, "01:15p", &ConfigSettings::normalStart, 795},
      {4, "12:00a", &ConfigSettings::normalStart, 0},
      {4, "garbage", &ConfigSettings::normalStart, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("line " + std::to_string(c.line) + " [" + c.text + "]");
    EXPECT_EQ(parseWith(c.line, c.text).*c.field, c.expected);
  }
  // The ceiling is the run's capacity, not a number of this reader.
  std::vector<std::string> lines = officeLines();
  // 2000 would pass under the 2800 used elsewhere, so a result of 1500 can only come from the
  // capacity given in the call.
  lines[17] = "2000";
  EXPECT_EQ(settings::parseConfiguration(join(lines), 1500).maxAppts, 1500);
}

TEST(ConfigFile, LineCountsAndLineEnds) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string officeName;
    std::string officePhone;
  };
  std::vector<std::string> all = officeLines();
  // 22 lines, up to and including the password, are the fewest that are accepted. The office
  // information after them may be missing and then reads as empty; with 23 lines only the office
  // name is filled.
  std::vector<std::string> first22(all.begin(), all.begin() + 22);
  std::vector<std::string> first23(all.begin(), all.begin() + 23);
  std::string noFinalEnd = join(all);
  // Drops the two bytes of the last CR LF, which leaves the phone number as an unended line that
  // must still be read whole.
  noFinalEnd.resize(noFinalEnd.size() - 2);
  const Case cases[] = {
      {"CR LF", join(all), "Main St. Clinic", "(217)555-1212"},
      {"LF", join(all, "\n"), "Main St. Clinic", "(217)555-1212"},
      {"CR", join(all, "\r"), "Main St. Clinic", "(217)555-1212"},
      {"CR, LF and CR LF mixed", join(first22, "\r") + join({all[22], all[23]}, "\n") + join({all[24], all[25]}),
       "Main St. Clinic", "(217)555-1212"},
      {"last line unended", noFinalEnd, "Main St. Clinic", "(217)555-1212"},
      {"22 lines", join(first22), "", ""},
      {"23 lines", join(first23), "Main St. Clinic", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConfigSettings s = settings::parseConfiguration(c.bytes, 2800);
    EXPECT_EQ(s.officeName(), c.officeName);
    EXPECT_EQ(s.officePhone(), c.officePhone);
    EXPECT_EQ(s.providerTitle, "Doctor");  // no CR left on any value
    EXPECT_EQ(s.corrTitle[7], "Letter 8");
  }
}

TEST(ConfigFile, TooShortIsAFileFailure) {
  std::vector<std::string> all = officeLines();
  // The lists of 10 and 21 lines are well formed and only too short; 21 is just one below the
  // minimum. The 5000 characters show that lines are counted, not bytes.
  const std::string cases[] = {
      "",
      join(std::vector<std::string>(all.begin(), all.begin() + 10)),
      join(std::vector<std::string>(all.begin(), all.begin() + 21)),
      std::string(5000, 'x'),  // no line end at all: one line
  };
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(bytes.size());
    try {
      settings::parseConfiguration(bytes, 2800);
      // ADD_FAILURE lets the loop go on, so the remaining cases are still tried after one is
      // wrongly accepted.
      ADD_FAILURE() << "accepted a file that is too short";
    } catch (const platform::PlatformError& e) {
      EXPECT_EQ(e.code(), settings::ConfigTooShortError);
      EXPECT_EQ(e.fileName(), "RIX.CFG");
    }
  }
}

TEST(ConfigFile, BinaryJunkGivesValuesInRange) {
  // The fixed seed gives the same 200 files in every run, so a failure can be repeated.
  std::mt19937 rng(1234);
  for (int round = 0; round < 200; ++round) {
    std::string bytes;
    int size = 50 + static_cast<int>(rng() % 2000);
    for (int i = 0; i < size; ++i)
      bytes.push_back(static_cast<char>(rng() % 8 == 0 ? '\n' : rng() % 256));
    // The junk alone may hold too few line ends and be refused as too short. These 22 make sure
    // that each round gets as far as reading values.
    bytes += std::string(22, '\n');  // enough lines to be read
    ConfigSettings s = settings::parseConfiguration(bytes, 2800);
    ASSERT_GE(s.minIncrement, 1);
    ASSERT_GE(s.maxAppts, 1);
    ASSERT_LE(s.maxAppts, 2800);
    ASSERT_GE(s.normalStart, 0);
    // The last minute of a day is 23:59, or 1439, so 1440 is already out of range.
    ASSERT_LT(s.normalStart, 24 * 60);
    ASSERT_GE(s.schedBlankLines, 0);
    ASSERT_GE(s.slipReturnRow, 0);
    ASSERT_GE(s.slipAddressCol, 0);
    // Whatever the bytes, the password has one of two forms: a hash of any length or a clear text
    // of exactly six characters. Code that compares passwords may count on this.
    ASSERT_TRUE(settings::isPasswordHash(s.password) || s.password.size() == 6);
  }
}

TEST(ConfigFile, ShippedDefaultFile) {
  fs::path file = fs::path(RIX_SOURCE_DIR) / "data" / "RIX.CFG";
  std::string bytes = platform::readWholeFileOrThrow(file);
  std::vector<std::string> lines = platform::splitTextLines(bytes);
  ASSERT_EQ(lines.size(), 26u);
  // Written as the program writes it: every line CR LF ended.
  std::size_t crlf = 0;
  // Steps over both bytes of each pair found, so every CR LF is counted once. 26 pairs for 26
  // lines means that the last line is ended too.
  for (std::size_t p = bytes.find("\r\n"); p != std::string::npos; p = bytes.find("\r\n", p + 2))
    ++crlf;
  EXPECT_EQ(crlf, 26u);
  // The first LF must be the one in the first CR LF, so no bare LF comes before it.
  EXPECT_EQ(bytes.find('\n'), bytes.find("\r\n") + 1);
  ConfigSettings s = settings::parseConfiguration(bytes, 2800);
  EXPECT_EQ(s.displayType, 'A');
  EXPECT_GE(s.minIncrement, 5);
  EXPECT_FALSE(s.providerTitle.empty());
  EXPECT_EQ(s.maxAppts, 2800);
  // The shipped password line counts as blank, so a new office can be opened without one.
  EXPECT_FALSE(settings::passwordRequired(s));
  // A new office has no office information, so the first start asks for it.
  for (const std::string& info : s.officeInfo) EXPECT_EQ(info, "");
}

// Gives each loading test its own empty directory and a fresh run state, while the toolkit comes
// from UiRig. Nothing is written beforehand, so a test that needs a RIX.CFG calls writeConfig
// first.
class ConfigLoad : public ::testing::Test, public rixtest::UiRig {
 protected:
  void writeConfig(const std::string& bytes) {
    // Binary mode keeps the line ends as given. The stream is a temporary that closes at the end
    // of the statement, so the file is complete before it is loaded.
    std::ofstream(dir / "RIX.CFG", std::ios::binary) << bytes;
  }
  rixtest::TempOffice office;
  // Members are set up in the order they are declared, so office must stay above dir, which copies
  // its path.
  const fs::path dir = office.dir;
  settings::RunState run;
};

TEST_F(ConfigLoad, MissingFileIsAFileFailure) {
  try {
    settings::loadConfiguration(dir, tk, run);
    FAIL() << "no error for a missing RIX.CFG";
  } catch (const platform::PlatformError& e) {
    // The fatal screen shows BASIC's "File not found".
    EXPECT_EQ(e.code(), 53);
    // The BASIC number is what the user sees, and the system's own error is kept beside it.
    EXPECT_EQ(e.systemError(), ENOENT);
    EXPECT_EQ(e.fileName(), "RIX.CFG");
  }
}

TEST_F(ConfigLoad, AppliesDisplayTypeAndTitleLabel) {
  struct Case {
    std::string display;
    bool sample;
    bool colour;
    const char* label;
  };
  const Case cases[] = {
      {"C", false, true, ""},
      {"M", true, false, "** Sample data **"},
      {"x", false, false, ""},  // an unknown letter is monochrome
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.display);
    std::vector<std::string> lines = officeLines();
    lines[0] = c.display;
    writeConfig(join(lines));
    run.sampleMode = c.sample;
    // An old label is put in first, so the cases without sample data prove that loading clears it
    // and does not just leave it alone.
    run.titleLabel = "stale";
    ConfigSettings s = settings::loadConfiguration(dir, tk, run);
    // The letter is kept as read even when it is unknown; only the display falls back to
    // monochrome.
    EXPECT_EQ(s.displayType, c.display[0]);
    EXPECT_EQ(tk.ColourDisplay, c.colour);
    EXPECT_EQ(run.titleLabel, c.label);
  }
}

TEST_F(ConfigLoad, ShortFileChangesNothing) {
  // The first line asks for colour, but two lines are too few. The display is set to monochrome
  // beforehand, so it would show if the "C" were applied before the length was checked.
  writeConfig("C\r\nA:\r\n");
  tk.SetDisplayType('M');
  run.titleLabel = "kept";
  EXPECT_THROW(settings::loadConfiguration(dir, tk, run), platform::PlatformError);
  EXPECT_FALSE(tk.ColourDisplay);
  EXPECT_EQ(run.titleLabel, "kept");
}

TEST(ConfigPassword, Matching) {
  // The hash is made from the padded six characters, so an entry of "Ab1" only matches if it is
  // padded the same way before it is compared.
  const std::string hash = platform::hashPassword("Ab1   ");
  struct Case {
    std::string setting;
    std::string entry;
    bool matches;
  };
  // Case and each character count, and only trailing blanks are made up for: "$mone" becomes
  // "$mone " and does not match "$money". "$damaged" has eight characters and is not cut to six to
  // fit an entry, so "$damag" is refused.
  const Case cases[] = {
      {hash, "Ab1   ", true},   {hash, "Ab1", true},     {hash, "ab1   ", false},
      {hash, "Ab1  x", false},  {hash, "      ", false}, {"Ab1   ", "Ab1   ", true},
      {"Ab1   ", "AB1   ", false}, {"Ab1   ", "Ab1", true}, {"$damaged", "$damag", false},
      {"$money", "$money", true}, {"$ab   ", "$ab", true},  {"$money", "$mone", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting + " / [" + c.entry + "]");
    EXPECT_EQ(settings::passwordMatches(c.setting, c.entry), c.matches);
  }
  // Six blanks are the padded form of an empty password and mean that none is asked for.
  EXPECT_FALSE(settings::passwordRequired(std::string("      ")));
  EXPECT_TRUE(settings::passwordRequired(hash));
  EXPECT_TRUE(settings::passwordRequired(std::string("a     ")));
}

TEST(ConfigPassword, LinesToStoreNeverHoldTheClearText) {
  const std::string hash = platform::hashPassword("keep  ");
  // A line that is already a hash is stored as it is. Hashing it again would give a line that the
  // password no longer matches.
  EXPECT_EQ(settings::passwordLineToStore(hash), hash);
  // A blank password is stored as an empty line and not as a hash of blanks, so it is still seen
  // as no password when read back.
  EXPECT_EQ(settings::passwordLineToStore("      "), "");
  EXPECT_EQ(settings::passwordLineForTyped("      "), "");
  // "old   " is a padded setting, as read from an older file, and "new" is what a user types, so
  // each goes through its own function.
  for (const std::string& clear : {std::string("old   "), std::string("new")}) {
    SCOPED_TRACE(clear);
    std::string line = clear == "old   " ? settings::passwordLineToStore(clear)
                                       : settings::passwordLineForTyped(clear);
    EXPECT_TRUE(settings::isPasswordHash(line)) << line;
    // passwordSetting turns the stored line into the setting, and the clear text must match that.
    // This closes the circle from storing to the next check.
    EXPECT_TRUE(settings::passwordMatches(settings::passwordSetting(line), clear));
  }
}

}  // namespace
