// The paged settings editor over a real file in a temporary directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "support/ui_fixture.h"
#include "ui/forms/form_table.h"
#include "ui/forms/settings_list.h"
#include "support/temp_office.h"

namespace {

using platform::Key;
namespace keys = platform::keys;
namespace fs = std::filesystem;

// The bytes 18 and 19 hex are the up and down arrows of code page 437. With more than one page,
// the paging keys are shown in front of this text.
const std::string Status = "\x18,\x19=select  ENTER=accept  F10=save  Esc=quit";

// Line n of the file belongs to row n of the form. A test calls layout() and writeFile() first and
// queues its keys, then run() reads, edits and perhaps rewrites the file.
class SettingsList : public rixtest::UiFixture {
 protected:
  // Only the path is set here. The file does not exist until a test writes it, which the
  // missing-file case relies on.
  SettingsList() {
    file = (dir / "RIX.CFG").string();
  }

  // Rows laid out as the configuration editor does: 21 a page on rows 3-23.
  void layout(int count) {
    form.resize(count);
    for (int i = 1; i <= count; ++i) {
      ui::FormField& f = form[i];
      // Rows 3 to 23 are used again for each page: setting 21 gives 20 % 21 + 3 = 23, setting 22
      // gives 0 + 3 = 3, and setting 26 gives row 7.
      f.row = (i - 1) % 21 + 3;
      f.column = 1;
      f.label = "Setting " + std::to_string(i);
      f.maxLength = 20;
      f.type = "C";
      f.inputColumn = 39;
    }
  }
  // Binary mode keeps CR LF and lone LF as given; text mode would translate line ends on Windows
  // and spoil the byte comparisons.
  void writeFile(const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }
  std::string readFile() const {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static std::string numberedLines(int n) {
    std::string out;
    for (int i = 1; i <= n; ++i) out += "value " + std::to_string(i) + "\r\n";
    return out;
  }
  bool run(int count, const ui::SettingsListHooks& hooks = {}) {
    return ui::EditSettingsList(tk, form, file, count, hooks);
  }

  // Has to stay above `dir`: members are initialised in the order of declaration, and `dir` is
  // read from `office`.
  rixtest::TempOffice office;
  const fs::path dir = office.dir;
  std::string file;
  ui::FormTable form;
};

// `firstShown` is 1 or 22, the first setting of either page; `tones` and `bells` count the two
// kinds of refusal apart.
struct Paging {
  const char* what;
  std::vector<Key> keys;
  int firstShown;  // the setting on row 3 at the end
  int tones;
  int bells;
};

// 26 settings make one full page and a second of five rows. Paging past either end is refused with
// a tone and stays on the page, while a key such as F2 rings the bell instead. Esc then leaves
// without saving.
TEST_F(SettingsList, PagesOf21Rows) {
  const Paging cases[] = {
      {"PgDn shows rows 22-26", {keys::PgDn}, 22, 0, 0},
      {"a second PgDn sounds a tone", {keys::PgDn, keys::PgDn}, 22, 1, 0},
      {"PgUp returns to rows 1-21", {keys::PgDn, keys::PgUp}, 1, 0, 0},
      {"PgUp on the first page sounds a tone", {keys::PgUp}, 1, 1, 0},
      {"another leaving key rings the bell and edits the page again", {keys::F2}, 1, 0, 1},
  };
  for (const Paging& c : cases) {
    SCOPED_TRACE(c.what);
    // The terminal is shared by the cases and adds up its sounds, so each case has to start from
    // none.
    term.clearSounds();
    layout(26);
    writeFile(numberedLines(26));
    for (Key k : c.keys) term.press(k);
    term.press(keys::Esc);
    EXPECT_FALSE(run(26));
    // The value must start at column 39: "Setting 1" is 9 characters plus 29 blanks, "Setting 22"
    // is 10 plus 28.
    EXPECT_EQ(rowText(3), "Setting " + std::to_string(c.firstShown) +
                              std::string(c.firstShown < 10 ? 29 : 28, ' ') + "value " + std::to_string(c.firstShown));
    if (c.firstShown == 22) {
      EXPECT_EQ(text(7, 1, 10), "Setting 26");
      // Row 8 held setting 6 on the first page, so it is empty only if turning the page clears the
      // old rows.
      EXPECT_EQ(rowText(8), "");
    } else {
      EXPECT_EQ(text(23, 1, 10), "Setting 21");
    }
    EXPECT_EQ(attr(3, 1), ui::MakeAttribute(11, 1));
    EXPECT_NE(rowText(25).find("PgUp,PgDn=more  " + Status), std::string::npos);
    EXPECT_EQ(term.toneCount(1000, 2), c.tones);
    EXPECT_EQ(term.bellCount(), c.bells);
    EXPECT_EQ(readFile(), numberedLines(26));  // Esc writes nothing
    EXPECT_EQ(term.keysLeft(), 0u);
  }
}

TEST_F(SettingsList, F10RewritesEveryLineTrimmed) {
  layout(26);
  std::string original = numberedLines(26);
  const std::string longLine = "a line longer than its field, kept";
  original.replace(original.find("value 5\r\n"), 9, longLine + "\r\n");
  writeFile(original);
  term.type("NEW");
  term.press(keys::F10);
  EXPECT_TRUE(run(26));

  std::string expected = original;
  // Typing overwrites from the start of the field and keeps the rest: "value 1" becomes "NEWue 1".
  expected.replace(0, 3, "NEW");
  EXPECT_EQ(readFile(), expected);
  EXPECT_NE(rowText(13).find("Saving.."), std::string::npos);  // the box stays up
  EXPECT_FALSE(fs::exists(dir / "RIX.TMP"));
}

// The three lines fill settings 1 to 3, and the other 23 are blank. Saving writes all 26 lines,
// each ended by CR LF whatever the line ends read.
TEST_F(SettingsList, AShortFileEndsInBlankValues) {
  layout(26);
  writeFile("one\ntwo\r\nthree");  // LF or CR LF, last line unterminated
  term.press(keys::F10);
  EXPECT_TRUE(run(26));
  std::string expected = "one\r\ntwo\r\nthree\r\n";
  for (int i = 4; i <= 26; ++i) expected += "\r\n";
  EXPECT_EQ(readFile(), expected);
}

// afterRead may change the form before it is shown, and beforeWrite the lines before they reach
// the file. Together they show a mask on the screen while the stored line is put back on saving.
TEST_F(SettingsList, HooksSeeTheValuesReadAndTheLinesWritten) {
  layout(3);
  writeFile("first\r\n$y$secret\r\nthird\r\n");
  ui::SettingsListHooks hooks;
  hooks.afterRead = [](ui::FormTable& f) { f[2].value = "******"; };
  hooks.beforeWrite = [](std::vector<std::string>& lines) {
    // A failed ASSERT leaves only this lambda, not the test, but it does keep lines[1] from being
    // read out of range.
    ASSERT_EQ(lines.size(), 3u);
    if (lines[1] == "******") lines[1] = "$y$secret";
  };
  term.press(keys::F10);
  EXPECT_TRUE(run(3, hooks));
  EXPECT_EQ(text(4, 39, 6), "******");
  EXPECT_EQ(readFile(), "first\r\n$y$secret\r\nthird\r\n");
  // Three settings fit one page: no paging keys on the status line.
  EXPECT_EQ(rowText(25).find("PgUp"), std::string::npos);
  EXPECT_NE(rowText(25).find(Status), std::string::npos);
}

// No file is written beforehand. A file that is absent throws and is not treated as one with blank
// values.
TEST_F(SettingsList, AMissingFileIsAnUnexpectedFailure) {
  layout(3);
  EXPECT_THROW(run(3), platform::PlatformError);
}

}  // namespace
