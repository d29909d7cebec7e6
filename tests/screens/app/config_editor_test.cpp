/*
 * Drives the configuration editor from a scripted keyboard and checks three results against each
 * other: the screen, the bytes of RIX.CFG and the settings in memory. A test writes a 26-line
 * file, loads it, queues its keys and then runs the editor, which takes the keys until F10 saves
 * or Esc leaves. The keys have to be queued first, because the editor call returns only when the
 * editor closes. Screen and form keep their last state after that, so the checks read them
 * afterwards. The saving tests also cover failed writes, killed saves, password hashing and
 * damaged input.
 */
#include "platform/text_lines.h"
#include "app/config_editor.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <thread>
#include <fstream>
#include <string>
#include <vector>

#include "settings/config_file.h"
#include "settings/password.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/password_hash.h"
#include "support/child_process.h"
#include "support/test_office.h"

namespace {

namespace fs = std::filesystem;
namespace keys = platform::keys;
using platform::Key;

// The order is the file format: entry i here is line i+1 of RIX.CFG and field i+1 of the form.
// Tests index it directly, so index 17 is "Max appts" and index 21 the password, which is empty
// here. Inserting a line would shift both.
std::vector<std::string> officeLines() {
  return {"C",        "B:",       "10",      "08:30a",   "Doctor",   "Letter 1", "Letter 2",
          "Letter 3", "Letter 4", "Letter 5", "Letter 6", "Letter 7", "Letter 8", "Slip one",
          "Slip two", "3,10",     "9,40",    "1200",     "D",        "2",        "1A",
          "",         "Main St. Clinic", "12 Main St.", "Springfield, IL 62701", "(217)555-1212"};
}

// Every line, the last one included, ends in CR LF. Byte comparisons with a saved file depend on
// that final line end.
std::string join(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

// Each test starts from the office that TestOffice supplies and adds a known RIX.CFG. Several
// tests loop over cases within one fixture, so they call writeConfig again per case to reset both
// the file and the loaded settings.
class ConfigEditor : public ::testing::Test, public rixtest::TestOffice {
 protected:

  void writeConfig(const std::vector<std::string>& lines) {
    original = join(lines);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the next one loads the file. Binary mode keeps the CR LF pairs as written.
    std::ofstream(dir / "RIX.CFG", std::ios::binary) << original;
    config = settings::loadConfiguration(dir, tk, run);
  }
  // Reads the disk afresh on each call, so it shows what was really saved and not what the
  // settings in memory say.
  std::string fileBytes() const { return platform::readWholeFileOrThrow(dir / "RIX.CFG"); }
  std::vector<std::string> fileLines() const { return platform::splitTextLines(fileBytes()); }

  // Returns true when the editor saved and false when it was left with Esc. Keys pressed on the
  // terminal before this call are still queued and come ahead of the script, so a test can queue a
  // long sequence first and end it here.
  bool edit(std::initializer_list<Key> script) {
    term.press(script);
    return app::editConfiguration({tk, form, dir, run, config});
  }

  // The bytes last written by writeConfig; a test that expects no change compares the file with
  // them.
  std::string original;
};

std::vector<Key> typed(std::string_view text) {
  std::vector<Key> out;
  // Going through an unsigned byte keeps characters above 0x7F from turning into negative values
  // where char is signed.
  for (char c : text) out.push_back(platform::charKey(static_cast<std::uint8_t>(c)));
  return out;
}

TEST_F(ConfigEditor, FirstPageShowsLines1To21) {
  writeConfig(officeLines());
  EXPECT_FALSE(edit({keys::Esc}));
  EXPECT_EQ(text(1, 31, 18), "EDIT CONFIGURATION");
  struct Row {
    int row;
    const char* label;
    const char* value;
  };
  const Row rows[] = {
      {3, "Display type (A,B,C,M,S):", "C"},
      {4, "Backup drive (A:,B:)", "B:"},
      {5, "Minimum time increment(minutes):", "10"},
      {6, "Normal start time (HH:MMa):", "08:30a"},
      {7, "Provider title:", "Doctor"},
      {8, "Correspondence title #1:", "Letter 1"},
      {15, "Correspondence title #8:", "Letter 8"},
      {16, "Appt slip message - Line #1:", "Slip one"},
      {17, "Appt slip message - Line #2:", "Slip two"},
      {18, "Appt slip return  Row,Col:", "3,10"},
      {19, "Appt slip address Row,Col:", "9,40"},
      {20, "Max appts (2800 limit):", "1200"},
      {21, "Export file type (A/D):", "D"},
      {22, "Blank lines on provider sched(1-3):", "2"},
      {23, "Note lines on  provider sched(1-3A):", "1A"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.row);
    EXPECT_EQ(text(r.row, 1, static_cast<int>(std::string_view(r.label).size())), r.label);
    // Values start in column 39, which is offset 38 in the row. The row text carries no trailing
    // blanks, so this also proves that nothing follows the value.
    EXPECT_EQ(rowText(r.row).substr(38), r.value);
  }
  EXPECT_EQ(rowText(24), "");
  EXPECT_NE(rowText(25).find("PgUp,PgDn=more  \x18,\x19=select  ENTER=accept  F10=save  Esc=quit"),
            std::string::npos)
      << rowText(25);
}

TEST_F(ConfigEditor, FieldsOfTheSettingsTable) {
  // Each field's checks come from this table; a changed length or allowed
  // list would let the editor save a value the loader or a report misreads.
  struct Field {
    const char* label;
    int minLength, maxLength;
    const char* type;
    const char* allowed;
  };
  const Field fields[] = {
      {"Display type (A,B,C,M,S):", 1, 1, "C*", "ABCMS"},
      {"Backup drive (A:,B:)", 0, 2, "C", "AB:"},
      {"Minimum time increment(minutes):", 1, 2, "N", ""},
      {"Normal start time (HH:MMa):", 6, 6, "T", ""},
      {"Provider title:", 1, 10, "C", ""},
      {"Correspondence title #1:", 0, 40, "C", ""},
      {"Correspondence title #2:", 0, 40, "C", ""},
      {"Correspondence title #3:", 0, 40, "C", ""},
      {"Correspondence title #4:", 0, 40, "C", ""},
      {"Correspondence title #5:", 0, 40, "C", ""},
      {"Correspondence title #6:", 0, 40, "C", ""},
      {"Correspondence title #7:", 0, 40, "C", ""},
      {"Correspondence title #8:", 0, 40, "C", ""},
      {"Appt slip message - Line #1:", 0, 40, "C", ""},
      {"Appt slip message - Line #2:", 0, 40, "C", ""},
      {"Appt slip return  Row,Col:", 0, 5, "C", "0123456789,"},
      {"Appt slip address Row,Col:", 0, 5, "C", "0123456789,"},
      {"Max appts (2800 limit):", 1, 4, "N", ""},
      {"Export file type (A/D):", 0, 1, "C", "AD"},
      {"Blank lines on provider sched(1-3):", 0, 1, "C", " 123"},
      {"Note lines on  provider sched(1-3A):", 0, 2, "C", " 123A"},
      {"Password:", 0, 6, "C", ""},
      {"Office name    :", 0, 30, "C", ""},
      {"Street address :", 0, 30, "C", ""},
      {"City, State ZIP:", 0, 30, "C", ""},
      {"Office phone   :", 13, 13, "P", ""},
  };
  writeConfig(officeLines());
  edit({keys::Esc});
  // Fatal on purpose: the loop below indexes the table by the form's size and would run past its
  // end if the form had more fields.
  ASSERT_EQ(form.size(), static_cast<int>(std::size(fields)));
  for (int i = 1; i <= form.size(); ++i) {
    const Field& f = fields[i - 1];
    SCOPED_TRACE(f.label);
    EXPECT_EQ(form[i].label, f.label);
    // Form fields count from 1 and a page holds 21, starting on row 3. Field 21 gives 20 % 21 + 3
    // = 23, the last row of page 1; field 22 gives 21 % 21 + 3 = 3, the top of page 2.
    EXPECT_EQ(form[i].screenRow(), (i - 1) % 21 + 3);
    EXPECT_EQ(form[i].labelColumn(), 1);
    EXPECT_EQ(form[i].valueColumn(), 39);
    EXPECT_EQ(form[i].minLength, f.minLength);
    EXPECT_EQ(form[i].maxLength, f.maxLength);
    EXPECT_EQ(form[i].type, f.type);
    EXPECT_EQ(form[i].allowed, f.allowed);
  }
}

TEST_F(ConfigEditor, Paging) {
  struct Case {
    const char* name;
    std::vector<Key> script;
    const char* row3;
    int tones;
  };
  const Case cases[] = {
      {"PgDn shows lines 22-26", {keys::PgDn}, "Password:", 0},
      {"a second PgDn sounds a tone", {keys::PgDn, keys::PgDn}, "Password:", 1},
      {"PgUp comes back", {keys::PgDn, keys::PgUp}, "Display type (A,B,C,M,S):", 0},
      {"PgUp on page 1 sounds a tone", {keys::PgUp}, "Display type (A,B,C,M,S):", 1},
      {"PgDn from a lower row", {keys::Enter, keys::Enter, keys::PgDn}, "Password:", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeConfig(officeLines());
    // The terminal is shared by all the cases, so tones from an earlier one would otherwise be
    // counted again.
    term.clearSounds();
    for (Key k : c.script) term.press(k);
    EXPECT_FALSE(edit({keys::Esc}));
    // Compares only the start of the row, since the display type's row also shows its value
    // further right.
    EXPECT_EQ(rowText(3).substr(0, std::string_view(c.row3).size()), c.row3);
    EXPECT_EQ(term.toneCount(1000, 2), c.tones);
    EXPECT_EQ(fileBytes(), original);
  }
  // Page 2 as it was left by the first case.
  writeConfig(officeLines());
  edit({keys::PgDn, keys::Esc});
  EXPECT_EQ(rowText(3), "Password:");  // no password: a blank field
  EXPECT_EQ(rowText(4), "Office name    :" + std::string(22, ' ') + "Main St. Clinic");
  EXPECT_EQ(rowText(5), "Street address :" + std::string(22, ' ') + "12 Main St.");
  EXPECT_EQ(rowText(6), "City, State ZIP:" + std::string(22, ' ') + "Springfield, IL 62701");
  EXPECT_EQ(rowText(7), "Office phone   :" + std::string(22, ' ') + "(217)555-1212");
  EXPECT_EQ(rowText(8), "");
}

TEST_F(ConfigEditor, F10RewritesTheFileAndReloads) {
  writeConfig(officeLines());
  // Display type M, then five fields down the provider title gets a comma.
  std::vector<Key> script = typed("M");
  for (int i = 0; i < 4; ++i) script.push_back(keys::Enter);
  for (Key k : typed("Dr., PhD")) script.push_back(k);
  script.push_back(keys::F10);
  // The keys are pressed one by one because edit() accepts only a braced list, not a vector built
  // at run time.
  for (Key k : script) term.press(k);
  EXPECT_TRUE(app::editConfiguration({tk, form, dir, run, config}));

  std::vector<std::string> expected = officeLines();
  expected[0] = "M";
  expected[4] = "Dr., PhD";  // stored whole
  EXPECT_EQ(fileBytes(), join(expected));
  EXPECT_FALSE(fs::exists(dir / "RIX.TMP"));
  // Reloaded: the item stops at the comma, and the display type is applied.
  EXPECT_EQ(config.displayType, 'M');
  EXPECT_EQ(config.providerTitle, "Dr.");
  EXPECT_FALSE(tk.ColourDisplay);
  bool savingShown = false;
  // Looks through all 25 rows, so the test does not depend on where the message appears.
  for (int r = 1; r <= 25; ++r) savingShown |= rowText(r).find("Saving..") != std::string::npos;
  EXPECT_TRUE(savingShown);
}

// A save that cannot be written is said with its number; RIX.CFG and the
// settings in use stay as they were, and the editor stays open with what
// was typed, so F10 works once the obstacle is gone (cleared here while the
// error box waits).
TEST_F(ConfigEditor, FailedSaveKeepsTheEditorOpenUntilTheSaveWorks) {
  // Each case names an obstacle, how to put it in place, how to clear it, and the message the
  // error box must show.
  const rixtest::SaveObstacle cases[] = {
      {"full disk", [](rixtest::FullDisk& disk) { disk.fill(); }, [](rixtest::FullDisk& disk) { disk.free(); },
       "Error 61 - RIX.CFG not saved"},
      {"folder not writable",
       [this](rixtest::FullDisk&) {
         // Permission bits do not stop root from writing, so the process must give up its
         // privileges before the folder's write bit has any effect.
         rixtest::runAsUnprivileged(dir);
         fs::permissions(dir, fs::perms::owner_write, fs::perm_options::remove);
       },
       [this](rixtest::FullDisk&) { fs::permissions(dir, fs::perms::owner_write, fs::perm_options::add); },
       "Error 70 - RIX.CFG cannot be written"},
      {"side name taken", [this](rixtest::FullDisk&) { fs::create_directories(dir / "RIX.TMP" / "busy"); },
       [this](rixtest::FullDisk&) { fs::remove_all(dir / "RIX.TMP"); }, "Error 75 - RIX.CFG not saved"},
  };
  for (const rixtest::SaveObstacle& c : cases) {
    SCOPED_TRACE(c.what);
    // A child process keeps the dropped privileges of the second case away from the cases and
    // tests that follow.
    rixtest::inChild([&] {
      rixtest::FullDisk disk(dir);
      writeConfig(officeLines());
      // Set up only after RIX.CFG is written, because a full disk or a locked folder would get in
      // the way of that too.
      c.put(disk);
      for (Key k : typed("M")) term.press(k);
      term.press(keys::F10);
      term.pause(10);  // the error box waits; the obstacle goes meanwhile
      term.press(keys::Enter);
      // This second F10 comes without retyping the M, so the "M" found in the file at the end
      // proves that the editor kept the typed value through the failure.
      term.press(keys::F10);
      // Fires at 5, inside the pause of 10: the first F10 has failed and its box is up, and Enter
      // has not yet closed it. The old file and settings are checked at that moment, then the
      // obstacle goes, so the second F10 can succeed.
      tk.setTimer("clear", tk.now() + 5, [&] {
        EXPECT_NE(presentedRowText(13).find(c.message), std::string::npos) << presentedRowText(13);
        EXPECT_EQ(fileBytes(), original);
        EXPECT_EQ(config.displayType, 'C');
        c.clear(disk);
      });
      EXPECT_TRUE(app::editConfiguration({tk, form, dir, run, config}));
      // Had the first F10 closed the editor, the Enter and the second F10 would still be queued.
      EXPECT_EQ(term.keysLeft(), 0u);
      EXPECT_EQ(fileLines().at(0), "M");
      EXPECT_EQ(config.displayType, 'M');
    });
  }
}

// The editor killed at random moments while it saves: RIX.CFG is always a
// whole file, the one before or one the editor saved.
TEST_F(ConfigEditor, KilledSaveAlwaysLeavesAWholeFile) {
  std::vector<std::string> lines = officeLines();
  writeConfig(lines);
  const std::string withC = original;
  lines[0] = "M";
  const std::string withM = join(lines);
  rixtest::killRepeatedSaves(
      rixtest::killRounds(200), 5, 3000,
      [&](int) { std::ofstream(dir / "RIX.CFG", std::ios::binary | std::ios::trunc) << withC; },
      [&](int i) {
        // Alternates between the two display types, so successive saves write different content.
        // The two permitted files differ only in their first byte.
        for (Key k : typed(i % 2 == 0 ? "M" : "C")) term.press(k);
        term.press(keys::F10);
        app::editConfiguration({tk, form, dir, run, config});
      },
      [&](int, int) {
        const std::string now = fileBytes();
        // A file cut short or mixed with other data equals neither string, so comparing whole
        // contents catches both.
        ASSERT_TRUE(now == withC || now == withM) << now.size() << " bytes";
      });
}

// "Max appts" is saved as the number the program will use, and shown so.
TEST_F(ConfigEditor, MaxApptsIsSavedWithinTheLimit) {
  // Typing overwrites the field's four places.
  for (auto [typedValue, saved] : {std::pair{"5000", "2800"}, {"0   ", "   1"}, {"2800", "2800"}, {"150 ", " 150"}}) {
    SCOPED_TRACE(typedValue);
    writeConfig(officeLines());
    // Seventeen Downs lead from field 1 to field 18, "Max appts", on row 20.
    for (int i = 1; i < 18; ++i) term.press(keys::Down);
    // The trailing blanks matter: "150" typed over "1200" without one would leave the last 0
    // standing and give 1500.
    for (Key k : typed(typedValue)) term.press(k);
    term.press(keys::Enter);
    ASSERT_TRUE(edit({keys::F10}));
    // The saved number is limited to 1 through 2800 and right-aligned in four places: 5000 becomes
    // "2800", 0 becomes "   1", and 150 becomes " 150".
    EXPECT_EQ(fileLines().at(17), saved);
    EXPECT_EQ(text(20, 39, 4), saved);
    EXPECT_EQ(config.maxAppts, std::stoi(saved));
  }
}

TEST_F(ConfigEditor, EscChangesNothing) {
  struct Case {
    const char* name;
    std::vector<Key> script;
  };
  const Case cases[] = {
      {"typed and accepted on page 1", {platform::charKey('M'), keys::Enter, keys::Esc}},
      {"password blanked on page 2",
       {keys::PgDn, keys::Del, keys::Del, keys::Del, keys::Del, keys::Del, keys::Del, keys::Enter,
        keys::Esc}},
  };
  std::vector<std::string> lines = officeLines();
  // With a real hash on the password line, the match below would fail if blanking the field had
  // reached the settings before Esc.
  lines[21] = platform::hashPassword("secret");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeConfig(lines);
    for (Key k : c.script) term.press(k);
    EXPECT_FALSE(app::editConfiguration({tk, form, dir, run, config}));
    EXPECT_EQ(fileBytes(), original);
    EXPECT_EQ(config.displayType, 'C');
    EXPECT_TRUE(settings::passwordMatches(config, "secret"));
    // Display type M switches colour off when it is applied, so this shows that the accepted M
    // never took effect.
    EXPECT_TRUE(tk.ColourDisplay);
  }
}

TEST_F(ConfigEditor, PasswordLine) {
  // The password field has six places and a shorter entry is filled with blanks, hence the two
  // after "old1".
  const std::string oldHash = platform::hashPassword("old1  ");
  const Key del = keys::Del;
  struct Case {
    const char* name;
    std::string stored;       // line 22 before
    std::vector<Key> script;  // after PgDn, on the password field
    const char* shown;        // the field as page 2 first shows it
    const char* passes;       // entry that must pass afterwards; nullptr: no password
    bool keepsOldHash;
  };
  // The stars stand for a stored password and are not its text. The first character typed replaces
  // them all, even after moving right: "xy" gives "xy    ", not "xy****". Left untouched they keep
  // the hash, but six stars typed into an empty field are a password of their own. The "$ab" case
  // makes sure a leading $ alone is not taken for a hash.
  const Case cases[] = {
      {"untouched hash stays", oldHash, {}, "******", "old1  ", true},
      {"older clear text is hashed", "abc", {}, "******", "abc   ", false},
      {"older clear text starting with $", "$ab", {}, "******", "$ab   ", false},
      {"blanked removes it", oldHash, {del, del, del, del, del, del}, "******", nullptr, false},
      {"typed over a hash", oldHash, {del, del, del, del, del, del, platform::charKey('x'),
                                      platform::charKey('Y'), platform::charKey('z')},
       "******", "xYz   ", false},
      {"typed over the stars", oldHash, typed("xy"), "******", "xy    ", false},
      {"typed over the stars after moving in the field", oldHash,
       {keys::Right, keys::Right, platform::charKey('q')}, "******", "q     ", false},
      {"typed where none was", "", typed("new1"), "", "new1  ", false},
      {"six stars typed where none was", "", typed("******"), "", "******", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = officeLines();
    lines[21] = c.stored;
    writeConfig(lines);
    term.press(keys::PgDn);
    for (Key k : c.script) term.press(k);
    term.press(keys::F10);
    ASSERT_TRUE(app::editConfiguration({tk, form, dir, run, config}));
    // What was typed showed only as stars.
    EXPECT_EQ(text(3, 39, 6).find_first_not_of("* "), std::string::npos) << text(3, 39, 6);

    const std::string line22 = fileLines().at(21);
    if (c.passes == nullptr) {
      EXPECT_EQ(line22, "");
      EXPECT_FALSE(settings::passwordRequired(config));
    } else {
      EXPECT_TRUE(settings::isPasswordHash(line22)) << line22;
      EXPECT_TRUE(settings::passwordMatches(config, c.passes));
      // Compares the stored line itself, as a password hashed anew could still match the same
      // entry. Only the untouched case may keep the old line.
      EXPECT_EQ(line22 == oldHash, c.keepsOldHash);
      EXPECT_FALSE(settings::passwordMatches(config, "      "));
    }
    // Every other line is written back as it was.
    std::vector<std::string> rest = fileLines();
    // The password line was checked above and may have changed, so it is put back before the other
    // 25 are compared.
    rest[21] = lines[21];
    EXPECT_EQ(rest, lines);
  }
  // What page 2 shows before any change.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("shown: ") + c.name);
    std::vector<std::string> lines = officeLines();
    lines[21] = c.stored;
    writeConfig(lines);
    edit({keys::PgDn, keys::Esc});
    // Six stars appear whatever the length of the stored password: "abc" has three characters and
    // still shows six.
    EXPECT_EQ(text(3, 39, 6), std::string(c.shown) + std::string(6 - std::strlen(c.shown), ' '));
  }
}

TEST_F(ConfigEditor, ShortFileIsPaddedWithBlankLines) {
  // A file of 22 lines (no office information yet) is saved with all 26.
  std::vector<std::string> lines = officeLines();
  // Keeps everything up to and including the empty password line and drops the four office lines.
  lines.resize(22);
  writeConfig(lines);
  EXPECT_TRUE(edit({keys::F10}));
  std::vector<std::string> expected = lines;
  // The four added entries are empty strings, each written as a bare CR LF. The office phone may
  // therefore be saved blank when nobody edits it, although its field asks for 13 characters.
  expected.resize(26);
  EXPECT_EQ(fileLines(), expected);
  EXPECT_EQ(fileBytes(), join(expected));
}

TEST_F(ConfigEditor, DamagedFileIsShownAndSavedWithoutLoss) {
  // Bytes no editor field would accept, values far too long, numbers beyond
  // 16 bits: the editor shows what it can and F10 writes every line back.
  std::vector<std::string> lines = officeLines();
  lines[0] = "\xFF";
  lines[2] = "99999999999";
  lines[4] = std::string(500, 'x');
  // The length is passed because the text holds a zero byte, where a plain C string would end
  // after "Let".
  lines[5] = std::string("Let\0ter\x1A", 8);
  lines[15] = "\x1A,\x7F";
  lines[17] = "-99999999999999";
  lines[21] = "\xFE\xFF";
  lines[22] = std::string(300, 'y');
  writeConfig(lines);
  EXPECT_FALSE(edit({keys::Esc}));
  EXPECT_EQ(fileBytes(), original);
  // The screen shows 40 of the 500 characters, more than the field's limit of 10. The full text
  // still has to survive the save below.
  EXPECT_EQ(rowText(7), "Provider title:" + std::string(23, ' ') + std::string(40, 'x'));

  // No field is edited before F10, so values the fields could not hold must be written from the
  // original lines and not from what the screen shows.
  ASSERT_TRUE(edit({keys::F10}));
  std::vector<std::string> written = fileLines();
  ASSERT_EQ(written.size(), lines.size());
  // The two odd bytes are not a hash, so they count as an older clear-text password and are hashed
  // on saving like any other.
  EXPECT_TRUE(settings::isPasswordHash(written[21])) << written[21];
  EXPECT_TRUE(settings::passwordMatches(config, "\xFE\xFF"));
  written[21] = lines[21];
  // "Max appts" is saved as the number the program uses.
  EXPECT_EQ(written[17], "   1");
  // The password and "Max appts" are the two lines a save may rewrite; with both put back, the
  // rest must match exactly.
  written[17] = lines[17];
  EXPECT_EQ(written, lines);
  // 99999999999 is held at the top of the 16-bit range in memory while the file keeps all its
  // digits. The negative "Max appts" rises to the lower limit of 1.
  EXPECT_EQ(config.minIncrement, 32767);
  EXPECT_EQ(config.maxAppts, 1);
  EXPECT_EQ(config.officeName(), lines[22]);
}

}  // namespace
