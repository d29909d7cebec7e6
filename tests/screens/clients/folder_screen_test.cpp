// The folder screen: its pages, browsing in name order, saving with the
// index entry moved, blanking, the two "Lose" questions, dates as stored,
// New Folder and its limits.
#include "clients/folder_screen.h"

#include <filesystem>

#include "clients/folder_record.h"
#include "screens/clients/clients_fixture.h"
#include "ui/forms/form_editor.h"

namespace {

namespace keys = platform::keys;
using rixtest::named;

// Each test is a script: keys and pictures are queued first, viewEdit or NewFolders then runs the
// screen, which uses them up in that order, and the expectations read what is left in the
// pictures, the form, the client file and its index. Nothing happens on the screen before that
// call, so a key or snap moved within the script changes what a later picture shows. A script
// needs no closing Esc, since viewEdit also returns when the keys run out.
struct FolderScreen : rixtest::ClientsFixture {
  void SetUp() override { snapOnF1(); }
  // The record number chooses the folder shown first; 0 stands for no current client.
  void viewEdit(int record) {
    client.record = record;
    clients::ViewEditFolders(env, search);
  }
  // Keys that put the form on row r of the Biographical page from row 1.
  void down(int times) {
    // One Down is one field, not one screen line: last and first name share a line but are rows 2
    // and 3. So down(1) reaches the last name, down(4) the city and down(13) the birth date.
    for (int i = 0; i < times; ++i) term.press(keys::Down);
  }
  std::filesystem::path dbf() const { return office / "CLIENTS.DBF"; }
};

// Three Rights lead through the three tabs and back to the first, which is why picture 3 shows
// CITY: in the same place as picture 0. snapText takes the picture, the row, the column and the
// length, rows and columns counted from 1.
TEST_F(FolderScreen, PagesShowTheirRowsTabsAndHeadings) {
  config.corrTitle[0] = "Intake form";
  open({{{"LASTNAME", "Brown"}, {"FIRSTNAME", "Ann"}, {"CITY", "Boston"}, {"KEY_DATE", "19940321"},
         {"C1_SENT", "19940401"}, {"NOTES_1", "Prefers mornings"}}});
  snap();
  term.press(keys::Right);
  snap();
  term.press(keys::Right);
  snap();
  term.press(keys::Right);
  snap();
  viewEdit(1);
  ASSERT_EQ(snaps.size(), 4u);
  EXPECT_EQ(snapText(0, 1, 1, 24), "RIX / FOLDER / VIEW-EDIT");
  EXPECT_EQ(snapText(0, 1, 42, 39), "Client: Ann Brown                      ");
  EXPECT_EQ(snapText(0, 2, 1, 48), "\xDE Biographical \xDD Correspondence\xDD     Note      \xDD");
  EXPECT_EQ(snapText(0, 5, 9, 31), "CLIENT NUMBER:                 ");
  EXPECT_EQ(snapText(0, 6, 9, 52), "NAME (LAST FIRST):  Brown               , Ann       ");
  EXPECT_EQ(snapText(0, 8, 9, 30), "CITY:               Boston    ");
  EXPECT_EQ(snapText(0, 17, 9, 28), "KEY DATE:           03/21/94");
  EXPECT_EQ(snapText(0, 18, 9, 28), "BIRTH DATE:           /  /  ");
  EXPECT_EQ(snapRow(0, 25), "  \x1B\x1A=select  Enter=begin edit  PgUp,PgDn,F4=chg client  F5=search  Esc=exit");
  // The current tab in grey on black, the others black on grey.
  EXPECT_EQ(attr(2, 5), 0x07);
  EXPECT_EQ(attr(2, 20), 0x70);
  EXPECT_EQ(snapText(1, 5, 15, 55), "TITLE                              SENT        RECEIVED");
  EXPECT_EQ(snapText(1, 6, 8, 63), std::string(63, '\xCD'));
  EXPECT_EQ(snapText(1, 8, 8, 48), "Intake form                             04/01/94");
  EXPECT_EQ(snapText(1, 8, 62, 8), "  /  /  ");
  // The first letter stands on row 8, so row 15 is the eighth, whose title was not set and shows
  // the default.
  EXPECT_EQ(snapText(1, 15, 8, 8), "Letter 8");
  EXPECT_EQ(snapText(2, 5, 5, 23), "Notes: Prefers mornings");
  EXPECT_EQ(snapText(3, 8, 9, 5), "CITY:");
}

// Adams sorts between the same neighbours as BROWN did, so the pictures alone would not tell a
// moved index entry from a stale one. The index walk does: three entries, ADAMS leading to record
// 2 and no BROWN left.
TEST_F(FolderScreen, ARenamedFolderMovesInNameOrder) {
  open({named("ABBOT", "Al"), named("BROWN", "Bo"), named("CARTER", "Cy")});
  term.press(keys::Enter);
  down(1);
  term.type("Adams");
  term.press({keys::F10, keys::PgUp});
  snap();
  term.press(keys::PgDn);
  snap();
  term.press(keys::PgDn);
  snap();
  viewEdit(2);
  EXPECT_EQ(trim(stored(2, "LASTNAME")), "Adams");
  // A key is the last name in 20 columns and the first four letters of the first name, all in
  // upper case.
  EXPECT_EQ(indexWalk(), (std::vector<std::pair<std::string, int>>{
                             {"ABBOT               AL  ", 1}, {"ADAMS               BO  ", 2}, {"CARTER              CY  ", 3}}));
  ASSERT_EQ(snaps.size(), 3u);
  EXPECT_EQ(snapText(0, 1, 50, 8), "Al ABBOT");
  EXPECT_EQ(snapText(1, 1, 50, 8), "Bo Adams");
  EXPECT_EQ(snapText(2, 1, 50, 9), "Cy CARTER");
}

// Only four letters of the first name go into the key, so John and Johnathan Smith both have SMITH
// with JOHN. Paging has to go entry by entry: a step to the next greater key would jump from John
// straight to Tim Taylor.
TEST_F(FolderScreen, EqualKeysBothStayAndPgDnGoesPastThem) {
  open({named("SMITH", "John"), named("SMITH", "Johnathan"), named("TAYLOR", "Tim")});
  for (int i = 0; i < 3; ++i) {
    snap();
    term.press(keys::PgDn);
  }
  snap();
  viewEdit(1);
  std::vector<std::string> shown;
  // Column 50 is where the name begins, after the eight characters of "Client: " at column 42.
  for (std::size_t i = 0; i < snaps.size(); ++i) shown.push_back(trim(snapText(i, 1, 50, 20)));
  EXPECT_EQ(shown, (std::vector<std::string>{"John SMITH", "Johnathan SMITH", "Tim TAYLOR", "Tim TAYLOR"}));
  EXPECT_EQ(term.toneCount(1000, 2), 1);  // past the last
  EXPECT_EQ(indexWalk().size(), 3u);
}

// Passing an end must not leave the place in the index beyond the folder shown. After Home and
// PgUp the screen still shows ABBOT, so PgDn has to give BROWN; if the place stood before the
// first entry, PgDn would give ABBOT again. The second case is the same at CARTER.
TEST_F(FolderScreen, AMoveAfterTheToneAtEitherEndGoesOnFromTheFolderShown) {
  open({named("ABBOT", "Al"), named("BROWN", "Bo"), named("CARTER", "Cy")});
  struct Case {
    platform::Key toEnd, past, back;
  } cases[] = {{keys::Home, keys::PgUp, keys::PgDn}, {keys::End, keys::PgDn, keys::PgUp}};
  for (const Case& c : cases) {
    snaps.clear();
    term.press({c.toEnd, c.past, c.back});
    snap();
    term.press(keys::Esc);
    viewEdit(1);
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_EQ(snapText(0, 1, 50, 8), "Bo BROWN") << "after the tone at the " << (c.toEnd == keys::Home ? "first" : "last");
  }
}

// The longer line takes 34 characters and "Client: Al ABBOT" 16, so 18 old characters would stay
// behind if the rest of the 39 columns were not blanked.
TEST_F(FolderScreen, TheClientLineKeepsNothingOfALongerNameBefore) {
  open({named("ABBOT", "Al"), named("KLMNOPQRSTUVWXYZ", "Johnathan")});
  term.press(keys::PgUp);
  snap();
  term.press(keys::Esc);
  viewEdit(2);
  ASSERT_EQ(snaps.size(), 1u);
  EXPECT_EQ(snapText(0, 1, 42, 39), "Client: Al ABBOT" + std::string(23, ' '));
}

// Deleting blanks the record but keeps its place in the file, so the count stays 2 and no other
// folder changes its number. The index entry stays too, with a key of 24 blanks, and blanks sort
// before letters: Home therefore shows the blanked folder and not ABBOT.
TEST_F(FolderScreen, F6BlanksTheFolderWhichHomeThenFindsFirst) {
  open({named("ABBOT", "Al"), named("BROWN", "Bo")});
  term.press({keys::Enter, keys::F6});
  snap();
  term.type("y");
  snap();
  term.press(keys::PgDn);
  term.press(keys::Home);
  snap();
  viewEdit(2);
  EXPECT_EQ(snapText(0, 18, 52, 19), "Delete this folder?");
  EXPECT_EQ(trim(snapText(1, 1, 42, 39)), "Client:");
  EXPECT_EQ(trim(snapText(2, 1, 42, 39)), "Client:");
  const std::string blank = rixtest::clientRecord({});
  EXPECT_EQ(files.clients.read(2).record.raw(), blank);
  EXPECT_EQ(files.clients.count(), 2);
  EXPECT_EQ(indexWalk().front(), (std::pair<std::string, int>{std::string(24, ' '), 2}));
}

// The question is whether to lose the changes, so "y" brings Boston back and "n" writes Tonawanda.
// Both the file and the screen after the answer are checked.
TEST_F(FolderScreen, LoseChangesYesRestoresAndNoSaves) {
  struct Case {
    const char* answer;
    const char* stored;
  };
  for (const Case& c : {Case{"y", "Boston"}, Case{"n", "Tonawanda"}}) {
    open({{{"LASTNAME", "Brown"}, {"CITY", "Boston"}}});
    term.press(keys::Enter);
    down(4);
    term.type("Tonawanda");
    term.press({keys::Enter, keys::Esc});
    snap();
    term.type(c.answer);
    snap();
    viewEdit(1);
    // Pictures add up over the two passes, so each pass looks at the last two: the question, then
    // the screen after the answer.
    EXPECT_EQ(snapText(snaps.size() - 2, 18, 62, 13), "Lose changes?") << c.answer;
    EXPECT_EQ(trim(stored(1, "CITY")), c.stored) << c.answer;
    EXPECT_EQ(trim(snapText(snaps.size() - 1, 8, 29, 15)), c.stored) << c.answer;
    // The files are closed before they are removed, and the index goes with the data because its
    // entries point to records of that file. The second pass then starts again from Boston.
    files.CloseAllRecordFiles();
    std::filesystem::remove(office / "CLIENTS.DBF");
    std::filesystem::remove(office / "CLIENTS.NDX");
  }
}

// Fields show MM/DD/YY but the file holds YYYYMMDD. A save must not turn every shown date back
// into a stored one: "19      " is no date and would not survive that, so an untouched field keeps
// its stored text.
TEST_F(FolderScreen, DatesAreStoredWithTheirCenturyAndShownBack) {
  open({{{"LASTNAME", "Brown"}, {"BIRTH_DATE", "19500101"}, {"LAST_APPT", "19      "}}});
  term.press(keys::Enter);
  down(7);
  // The three blanks fill the area code; the brackets and the dash belong to the field and are not
  // typed.
  term.type("   5551212");  // the home phone: the birth date is not touched
  term.press(keys::Enter);
  down(4);
  term.type("032194");  // the key date
  term.press(keys::F10);
  viewEdit(1);
  EXPECT_EQ(stored(1, "BIRTH_DATE"), "19500101");
  EXPECT_EQ(stored(1, "KEY_DATE"), "19940321");
  EXPECT_EQ(stored(1, "LAST_APPT"), "19      ");  // untouched, kept as it was
  EXPECT_EQ(stored(1, "NEXT_APPT"), "        ");
  EXPECT_EQ(stored(1, "H_PHONE"), "(   )555-1212");
  EXPECT_EQ(form[clients::row::KeyDate].value, "03/21/94");
  EXPECT_EQ(form[clients::row::BirthDate].value, "01/01/50");
}

// Today is 12/22/26 here. By the rule in the name, 50 is 1950, since 2050 is still to come, while
// 20 is 2020, already past. Only the second date is read from the file, because the second save
// writes over the first.
TEST_F(FolderScreen, ATypedBirthDateTakesTheLatestCenturyNotAfterToday) {
  open({named("Brown")});
  term.press(keys::Enter);
  down(13);
  term.type("010150");
  // Enter leaves the field, F10 saves and the second Enter begins a new edit on row 1, so the same
  // 13 Downs reach the birth date again.
  term.press({keys::Enter, keys::F10, keys::Enter});
  down(13);
  term.type("010120");
  term.press({keys::Enter, keys::F10});
  snap();
  viewEdit(1);
  EXPECT_EQ(stored(1, "BIRTH_DATE"), "20200101");
  ASSERT_EQ(snaps.size(), 1u);
  EXPECT_EQ(snapText(0, 18, 29, 8), "01/01/20");
  // The first save is seen in the duplicate values of the form.
  EXPECT_EQ(tk.DuplicateValues.at(clients::row::BirthDate - 1), "01/01/20");
}

// Two Downs reach the first name, so the last name stays empty when F10 is pressed. The refusal
// keeps what was typed, and leaving then asks first; the result 0 is the number of folders made.
TEST_F(FolderScreen, NewFolderWithoutALastNameIsRefusedAndKeepsTheForm) {
  open({named("ABBOT")});
  term.press(keys::Down);
  down(1);
  term.type("Ann");
  term.press(keys::F10);
  snap();
  term.press(keys::Enter);  // the message waits for a key
  snap();
  term.press({keys::Esc});
  snap();
  term.type("y");
  EXPECT_EQ(clients::NewFolders(env), 0);
  EXPECT_EQ(snapText(0, 20, 60, 16), "No name entered!");
  EXPECT_EQ(snapText(1, 6, 51, 10), "Ann       ");
  EXPECT_EQ(snapText(2, 18, 62, 13), "Lose entries?");
  EXPECT_EQ(files.clients.count(), 1);
  EXPECT_GE(term.bellCount(), 1);
  // 32 bytes of header, 35 field descriptions of 32, one byte to end them, one record of 519 and
  // the end mark make 1673: the refused folder added nothing.
  EXPECT_EQ(std::filesystem::file_size(dbf()), 32 + 35 * 32 + 1 + 519u + 1);
}

// After F10 the form is empty again and back on the client number, hence the second Tab. Esc on
// that untouched form leaves without a question, and the result counts the two folders made, not
// the three in the file.
TEST_F(FolderScreen, NewFoldersAreAddedOneAfterAnotherAndTheLastBecomesCurrent) {
  open({named("MILLER")});
  term.press(keys::Tab);
  term.type("M\x81ller");
  term.press({keys::Enter});
  term.type("J\x94rg");
  term.press({keys::F10, keys::Tab});
  // The literal is cut in two because b and e are hex digits and would be read as part of the
  // escape.
  term.type("\x8E" "berg");
  term.press({keys::F10, keys::Esc});
  EXPECT_EQ(clients::NewFolders(env), 2);
  EXPECT_EQ(files.clients.count(), 3);
  EXPECT_EQ(client.record, 3);
  EXPECT_EQ(trim(client.lastName), "\x8E" "berg");
  EXPECT_EQ(trim(stored(2, "LASTNAME")), "M\x81ller");
  EXPECT_EQ(trim(stored(2, "FIRSTNAME")), "J\x94rg");
  EXPECT_EQ(indexWalk().size(), 3u);
  // The header count is on disk: another reader sees all three.
  dbase::RecordLayer other{[] { return platform::CivilDate{2026, 12, 22}; }};
  dbase::Handle h = 0;
  // Without an open file the handle is of no use to the calls below, so a failure ends the test
  // here.
  ASSERT_EQ(other.DbOpen(dbf(), h), 0);
  dbase::DbFileInfo info;
  other.DbInfo(h, info);
  EXPECT_EQ(info.recordCount, 3);
  other.DbClose(h);
}

// New Folder uses the same form as the current client, so leaving it has to put BROWN back into
// the form as well as keep the record number.
TEST_F(FolderScreen, EscWithoutTypingLeavesNewFolderAndKeepsTheClientBefore) {
  open({named("ABBOT"), named("BROWN")});
  client.record = 2;
  term.press(keys::Esc);
  EXPECT_EQ(clients::NewFolders(env), 0);
  EXPECT_EQ(client.record, 2);
  EXPECT_EQ(trim(form[clients::row::LastName].value), "BROWN");
}

TEST_F(FolderScreen, AfterAnotherFormAndFileASavedFolderIsStill519Bytes) {
  open({named("Brown")});
  // What maintenance does meanwhile: another file opened, the form table
  // loaded with another form.
  files.services.openData();
  files.CloseMaintenanceFiles();
  // Loading this one-line form replaces the client rows in the shared table, so SetUpClientForm
  // has to lay them out again before a folder is edited and saved.
  const ui::FormLayoutLine other[] = {{3, 1, "Code:", 1, 3, "C", "", 0}};
  form.load(other);
  clients::SetUpClientForm(form, config);
  term.press(keys::Enter);
  down(4);
  term.type("Boston");
  term.press(keys::F10);
  viewEdit(1);
  EXPECT_EQ(trim(stored(1, "CITY")), "Boston");
  files.CloseClientFiles();
  EXPECT_EQ(std::filesystem::file_size(dbf()), 32 + 35 * 32 + 1 + 519u + 1);
}

// The five tones match the five refused bytes. Of the 200 letters only the 20 that fit the field
// are kept, and the record keeps its length.
TEST_F(FolderScreen, ControlCharactersAndOverlongNamesNeverReachTheFile) {
  open({named("Brown")});
  term.press(keys::Enter);
  down(1);
  term.type(std::string("\x01\x02\x1a\x7f\xdb", 5));
  term.type(std::string(200, 'W'));
  term.press(keys::F10);
  viewEdit(1);
  EXPECT_EQ(stored(1, "LASTNAME"), std::string(20, 'W'));
  EXPECT_EQ(term.toneCount(1000, 4), 5);
  EXPECT_EQ(std::filesystem::file_size(dbf()), 32 + 35 * 32 + 1 + 519u + 1);
}

TEST_F(FolderScreen, AClientFileOf32000FoldersRefusesNewFolders) {
  // The file is written whole: 32000 folders one by one would take long.
  files.CreateDataFile("CLIENTS");
  std::string bytes = rixtest::fileBytes(dbf());
  bytes.pop_back();  // the end mark goes after the records
  const std::uint32_t count = 32000;
  // The record count stands in bytes 4 to 7 of the header, lowest byte first: 32000 is 7D00 in
  // hex, so they become 00 7D 00 00. It must agree with the records appended below.
  for (int i = 0; i < 4; ++i) bytes[4 + i] = static_cast<char>((count >> (8 * i)) & 0xFF);
  bytes.reserve(bytes.size() + count * 519 + 1);
  for (std::uint32_t n = 0; n < count; ++n) bytes += rixtest::clientRecord(named("CLIENT" + std::to_string(n)));
  bytes += '\x1A';
  rixtest::writeBytes(dbf(), bytes);
  files.OpenClientFiles();
  clients::SetUpClientForm(form, config);
  ASSERT_EQ(files.clients.count(), 32000);
  term.press(keys::Enter);
  EXPECT_EQ(clients::NewFolders(env), 0);
  EXPECT_TRUE(presentedRowText(13).find("Maximum Folders created") != std::string::npos);
  EXPECT_EQ(files.clients.count(), 32000);
  files.CloseClientFiles();
  // Comparing all bytes shows that the refusal changed neither the header nor a record.
  EXPECT_EQ(rixtest::fileBytes(dbf()), bytes);
}

// With record 0 the screen asks for a client first. The single Esc gives up that question and
// leaves the screen too; no second one is needed.
TEST_F(FolderScreen, WithoutAClientViewEditAsksForOneAndEscLeaves) {
  open({named("Brown")});
  term.press(keys::Esc);
  viewEdit(0);
  EXPECT_EQ(client.record, 0);
  EXPECT_EQ(term.keysLeft(), 0u);
}

}  // namespace
