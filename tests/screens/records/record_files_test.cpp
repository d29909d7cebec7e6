// The program's record-file routines over a temporary office: missing
// files created, missing indexes rebuilt, older layouts re-shaped, sample
// names, the "already exists" refusal, closing.
#include <gtest/gtest.h>

#include "records/record_files.h"
#include "records/schemas.h"
#include "platform/errors.h"
#include "screens/records/record_files_fixture.h"
#include "support/child_process.h"

namespace {

using rixtest::indexOnDisk;
using rixtest::padded;
using dbase::Handle;
namespace st = dbase::status;
using rixtest::RecordFilesTest;

// Each row runs from a base name to its letter, from the letter to its fields, and checks the
// record length twice: once summed from the field widths, once as stored in the kind. The two must
// change together when a field is widened. CLIENEW and PROVNEW must give the same letters as
// CLIENTS and PROVIDER, so a side copy gets the same layout.
TEST(Schemas, KindsLettersAndRecordLengths) {
  struct Case {
    const char* base;
    char letter;
    std::size_t fields;
    int recordLength;
  };
  const Case cases[] = {{"CLIENTS", 'L', 35, 519}, {"CLIENEW", 'L', 35, 519}, {"CALENDAR", 'A', 33, 40},
                        {"PROVIDER", 'R', 24, 167}, {"PROVNEW", 'R', 24, 167}, {"SERVICES", 'E', 4, 27},
                        {"AD123188", 'D', 10, 56}, {"EXPORT", 'X', 21, 199}};
  for (const Case& c : cases) {
    EXPECT_EQ(records::FileKindLetter(c.base), c.letter) << c.base;
    const auto rows = records::SchemaOf(c.letter);
    EXPECT_EQ(rows.size(), c.fields) << c.base;
    // Starts at 1 for the deletion flag byte that stands before the first field. For SERVICES: 1 +
    // 3 + 15 + 3 + 5 = 27.
    int length = 1;
    for (const auto& f : rows) length += f.width;
    EXPECT_EQ(length, c.recordLength) << c.base;
    EXPECT_EQ(records::KindOf(c.letter)->recordLength, c.recordLength) << c.base;
  }
  // Spot checks of positions in the repeated groups. Providers have four plain fields and then
  // four per schedule, so END5P is at 4 + 4 * 4 + 3 = 23. In the calendar D1 follows two fields,
  // which puts D31 at 32.
  const auto p = records::SchemaOf('R');
  EXPECT_EQ(p[4].name, "START1A");
  EXPECT_EQ(p[7].name, "END1P");
  EXPECT_EQ(p[23].name, "END5P");
  EXPECT_EQ(records::SchemaOf('A')[32].name, "D31");
  EXPECT_EQ(records::SchemaOf('L')[34].name, "NOTES_3");
  EXPECT_EQ(records::SchemaOf('L')[16].name, "C1_SENT");
  EXPECT_EQ(records::SchemaOf('X')[10].name, "OFFICE");
  // An unknown letter gives an empty schema.
  EXPECT_TRUE(records::SchemaOf('Q').empty());
}

// Every kind's fields as "NAME TYPE WIDTH", in file order, and its index.
TEST(Schemas, FieldsAndIndexOfEveryKind) {
  // "name type width " for n = 1 ... last, "#" in the names standing for n.
  auto numbered = [](int last, std::initializer_list<const char*> fields) {
    std::string out;
    // The number is the outer loop, so the names of a group stay together: C1_SENT, C1_RCVD,
    // C2_SENT and so on. Each f is a copy, which leaves the pattern intact for the next number. A
    // pattern without "#" would make replace throw, since find returns npos.
    for (int n = 1; n <= last; ++n)
      for (std::string f : fields) out += f.replace(f.find('#'), 1, std::to_string(n)) + " ";
    return out;
  };
  // Shared by 'D' and 'X': an export record begins with the same ten fields as an appointment
  // record, and OFFICE follows at index 10.
  const std::string appointment =
      "PROVIDER C4 DATE D8 TIME C4 LENGTH N3 NAME C19 SERV_CODE1 C3 HCFA_CODE1 C5 SERV_CODE2 C3 HCFA_CODE2 C5 "
      "NO_SHOW C1 ";
  struct Case {
    char letter;
    std::string fields;
    const char* expression;
    int keyLength;
    bool unique;
  };
  // The key length is the sum of the parts of the expression: 20 + 4 = 24 for 'L', 4 + 4 + 1 = 9
  // for 'A', 3 + 5 = 8 for 'E'. 'D' and 'X' have an empty expression and length 0, and no index.
  const Case cases[] = {
      {'L',
       "REG_NUMBER C10 LASTNAME C20 FIRSTNAME C10 ADDRESS C25 CITY C15 STATE C2 ZIP C10 H_PHONE C13 W_PHONE C13 "
       "REFERRAL C10 LAST_APPT D8 NEXT_APPT D8 KEY_DATE D8 BIRTH_DATE D8 CLASSIF_1 C25 CLASSIF_2 C25 " +
           numbered(8, {"C#_SENT D8", "C#_RCVD D8"}) + "NOTES_1 C60 NOTES_2 C60 NOTES_3 C60 ",
       "UCASE$(LASTNAME+LEFT$(FIRSTNAME,4))", 24, false},
      {'A', "PROVIDER C4 YYMM C4 " + numbered(31, {"D# N1"}), "UCASE$(PROVIDER)+YYMM+LEFT$(RECORD(),1)", 9, true},
      {'R', "CODE C4 NAME C20 PHONE C13 SPECIALTY C9 " + numbered(5, {"START#A C6", "END#A C6", "START#P C6", "END#P C6"}),
       "UCASE$(CODE)", 4, true},
      {'E', "SERV_CODE C3 DESCRIPTON C15 LENGTH N3 HCFA_CODE C5 ", "UCASE$(SERV_CODE+HCFA_CODE)", 8, true},
      {'D', appointment, "", 0, false},
      {'X',
       appointment +
           "OFFICE C15 REG_NUMBER C10 H_PHONE C13 W_PHONE C13 REFERRAL C10 LAST_APPT D8 NEXT_APPT D8 KEY_DATE D8 "
           "BIRTH_DATE D8 CLASSIF_1 C25 CLASSIF_2 C25 ",
       "", 0, false},
  };
  for (const Case& c : cases) {
    std::string fields;
    for (const auto& f : records::SchemaOf(c.letter)) fields += f.name + " " + f.type + std::to_string(f.width) + " ";
    EXPECT_EQ(fields, c.fields) << c.letter;
    const records::FileKind* kind = records::KindOf(c.letter);
    // Stops the test here, because the next lines read through the pointer.
    ASSERT_NE(kind, nullptr) << c.letter;
    EXPECT_EQ(kind->expression, c.expression) << c.letter;
    EXPECT_EQ(kind->keyLength, c.keyLength) << c.letter;
    EXPECT_EQ(kind->unique, c.unique) << c.letter;
  }
}

// Opening with nothing on disk has to create both the data file and its index, and must leave the
// other three files closed. The index is then looked at from outside, and closing must drop the
// handles but keep the files.
TEST_F(RecordFilesTest, MissingClientFilesAreCreatedEmpty) {
  ASSERT_TRUE(files.OpenClientFiles());
  EXPECT_TRUE(files.clients.isOpen());
  EXPECT_TRUE(files.clients.hasIndex());
  EXPECT_FALSE(files.providers.isOpen() || files.services.isOpen() || files.calendars.isOpen());
  EXPECT_EQ(files.clients.count(), 0);
  EXPECT_EQ(files.clients.fieldCount(), 35);
  EXPECT_EQ(files.clients.recordLength(), 519);
  EXPECT_EQ(files.clients.keyOf(files.clients.blank()).size(), 24u);
  EXPECT_TRUE(indexOnDisk(office / "CLIENTS.NDX").empty());
  // A second record layer opens the index by its path, so the expression, key length and unique
  // flag are read from what was written to disk and not from the state held by files.
  dbase::RecordLayer other{[] { return platform::CivilDate{2026, 12, 22}; }};
  dbase::Handle index = 0;
  ASSERT_EQ(other.NdxOpen(office / "CLIENTS.NDX", index), 0);
  dbase::NdxInfoResult info;
  other.NdxInfo(index, info);
  other.NdxClose(index);
  EXPECT_EQ(info.expression, "UCASE$(LASTNAME+LEFT$(FIRSTNAME,4))");
  EXPECT_EQ(info.keyLength, 24);
  EXPECT_FALSE(info.unique);
  EXPECT_TRUE(files.CloseClientFiles());
  EXPECT_FALSE(files.clients.isOpen());
  EXPECT_FALSE(files.clients.hasIndex());
  EXPECT_TRUE(std::filesystem::exists(office / "CLIENTS.DBF"));
  EXPECT_TRUE(std::filesystem::exists(office / "CLIENTS.NDX"));
}

// The keys cut the first name to four letters and ignore case, so Johnathan and johnny both give
// "SMITH", padded to 20, plus "JOHN". The client index is not unique: both entries stay, in record
// order 1 then 3, and record 3 is indexed although it is flagged deleted.
TEST_F(RecordFilesTest, MissingClientIndexIsRebuiltShowingTheCountAndKeepsEqualKeys) {
  std::vector<std::string> rows = {client("Smith", "Johnathan"), client("adams", "Eve"), client("SMITH", "johnny", '*')};
  std::vector<records::SchemaField> schema(records::SchemaOf('L').begin(), records::SchemaOf('L').end());
  makeFile("CLIENTS.DBF", schema, rows);
  ASSERT_TRUE(files.OpenClientFiles());
  EXPECT_EQ(files.clients.count(), 3);
  // Three records: the box is narrow enough that the number starts the blank run.
  EXPECT_NE(presentedRowText(13).find("Re-indexing:1       / 3"), std::string::npos) << presentedRowText(13);
  EXPECT_EQ(tk.page(), platform::Page{}) << "the screen is put back";
  const std::vector<std::pair<std::string, double>> expected = {
      {"ADAMS               EVE ", 2}, {"SMITH               JOHN", 1}, {"SMITH               JOHN", 3}};
  EXPECT_EQ(indexOnDisk(office / "CLIENTS.NDX"), expected);
  // Keys the program builds agree with the index's.
  EXPECT_EQ(files.clients.keyOf(files.clients.read(2).record), "ADAMS               EVE ");
  // A partial key is enough for find, and among equal keys it lands on the first entry, record 1.
  EXPECT_EQ(files.clients.find("SMI").record.number(), 1);
  files.CloseAllRecordFiles();
}

// The running number stands at column 40, in the blank run before the "/",
// whatever the width of the count; a one-digit count narrows the box so
// that column 40 is the label's colon, and the number starts the run instead.
TEST_F(RecordFilesTest, ReindexingCountStandsAtColumnForty) {
  std::vector<records::SchemaField> schema(records::SchemaOf('L').begin(), records::SchemaOf('L').end());
  struct Case {
    int records;
    int column;
    const char* text;
  };
  const Case cases[] = {{3, 41, "Re-indexing:1       / 3"},
                        {12, 40, "Re-indexing:1       / 12"},
                        {345, 40, "Re-indexing:1       / 345"},
                        {1234, 40, "Re-indexing: 1      / 1234"}};
  for (const Case& c : cases) {
    makeFile("CLIENTS.DBF", schema, std::vector<std::string>(std::size_t(c.records), client("Lee", "Ann")));
    clock.advance(platform::TicksPerSecond);  // the first number is presented at once
    ASSERT_TRUE(files.RebuildIndex("CLIENTS"));
    const std::string row = presentedRowText(13);
    EXPECT_NE(row.find(std::string(" ") + c.text + " "), std::string::npos) << row;
    // Columns count from 1 and the string from 0, hence the minus one. The blank after the 1 shows
    // that the number is followed by the blank run and not by another digit.
    EXPECT_EQ(row.substr(std::size_t(c.column) - 1, 2), "1 ") << row;
  }
}

// The third constructor argument turns sample mode on. Data files then end in DBS and indexes in
// NDS, but the export file keeps DBF. EXPORT and AD080888 get no index, as their kinds have no key
// expression.
TEST_F(RecordFilesTest, SampleModeUsesItsOwnNamesExceptForExport) {
  records::RecordFiles sample{office.dir, tk, true};
  ASSERT_TRUE(sample.OpenClientFiles());
  ASSERT_TRUE(sample.providers.open());
  sample.CloseMaintenanceFiles();
  sample.CreateDataFile("EXPORT");
  sample.CreateDataFile("AD080888");
  sample.CloseAllRecordFiles();
  // Directory order is unspecified, so the names go into a sorted set. Comparing the whole set
  // also catches a stray file, such as an ordinary CLIENTS.DBF created beside the sample one.
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(office.dir)) names.insert(e.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"CLIENTS.DBS", "CLIENTS.NDS", "PROVIDER.DBS", "PROVIDER.NDS", "EXPORT.DBF",
                                          "AD080888.DBS"}));
  EXPECT_EQ(sample.dataFileName("EXPORT"), "EXPORT.DBF");
}

TEST_F(RecordFilesTest, CreatingAnExistingFileIsRefused) {
  ASSERT_TRUE(files.CreateDataFile("SERVICES"));
  const std::string before = rixtest::fileBytes(office / "SERVICES.DBF");
  // Clears what the first create may have sounded, so that the bell counted below belongs to the
  // refusal.
  term.clearSounds();
  EXPECT_FALSE(files.CreateDataFile("SERVICES"));
  EXPECT_NE(presentedRowText(13).find("Data file: SERVICES.DBF already exists!"), std::string::npos);
  EXPECT_EQ(term.bellCount(), 1);
  EXPECT_EQ(rixtest::fileBytes(office / "SERVICES.DBF"), before);
  // The export file is replaced instead.
  EXPECT_TRUE(files.CreateDataFile("EXPORT"));
  EXPECT_TRUE(files.CreateDataFile("EXPORT"));
}

// The older provider layout: one start and one end per schedule.
std::vector<records::SchemaField> oldProviderLayout() {
  // NAME is 15 wide here against 20 now, and each schedule has two times instead of four. A record
  // is 1 + 41 + 5 * 12 = 102 bytes, against 167 in the current layout.
  std::vector<records::SchemaField> f = {{"CODE", 'C', 4}, {"NAME", 'C', 15}, {"PHONE", 'C', 13}, {"SPECIALTY", 'C', 9}};
  for (int n = 1; n <= 5; ++n) {
    f.push_back({"START" + std::to_string(n), 'C', 6});
    f.push_back({"END" + std::to_string(n), 'C', 6});
  }
  return f;
}

// The re-shape has to map fields, not just copy them: the old START1 becomes START1A and the old
// END1 becomes END1P, while END1A and START1P have no source and stay blank. Names are padded from
// 15 to 20. Opening must also leave a finished index and no PROVNEW.DBF.
TEST_F(RecordFilesTest, OldProviderLayoutIsReshapedOnFirstOpen) {
  auto oldProvider = [](const std::string& code, const std::string& name, char flag) {
    std::string r(1, flag);
    r += padded(code, 4) + padded(name, 15) + padded("555-1234", 13) + padded("Dentist", 9);
    // Each time fills its six-character field exactly, for example "01:00a" and "01:30p" for
    // schedule 1. The differing digits would show up a schedule copied into the wrong place.
    for (int n = 1; n <= 5; ++n) r += "0" + std::to_string(n) + ":00a" + "0" + std::to_string(n) + ":30p";
    return r;
  };
  makeFile("PROVIDER.DBF", oldProviderLayout(), {oldProvider("DR1", "Dr. Jones", ' '), oldProvider("DR2", "Dr. Who", '*')});
  ASSERT_TRUE(files.providers.open());
  EXPECT_EQ(files.providers.recordLength(), 167);
  EXPECT_EQ(files.providers.fieldCount(), 24);
  EXPECT_EQ(files.providers.count(), 2);
  EXPECT_FALSE(std::filesystem::exists(office / "PROVNEW.DBF"));
  for (double n : {1.0, 2.0}) {
    const records::Step read = files.providers.read(n);
    ASSERT_TRUE(read);
    const records::Record& r = read.record;
    EXPECT_EQ(r.deleted(), n == 2) << "the deletion flag is kept";
    EXPECT_EQ(r.field("NAME"), padded(n == 1 ? "Dr. Jones" : "Dr. Who", 20));
    for (int s = 1; s <= 5; ++s) {
      const std::string k = std::to_string(s);
      EXPECT_EQ(r.field("START" + k + "A"), "0" + k + ":00a");
      EXPECT_EQ(r.field("END" + k + "P"), "0" + k + ":30p");
      EXPECT_EQ(r.field("END" + k + "A"), "      ");
      EXPECT_EQ(r.field("START" + k + "P"), "      ");
    }
  }
  // The index was rebuilt for the new file: unique, the two codes.
  const std::vector<std::pair<std::string, double>> expected = {{"DR1 ", 1}, {"DR2 ", 2}};
  EXPECT_EQ(indexOnDisk(office / "PROVIDER.NDX"), expected);
  // The rebuilt index must still refuse a key it holds. DR1 is already record 1, so add answers
  // Duplicate.
  records::Record again = files.providers.blank();
  again.set("CODE", "DR1");
  EXPECT_EQ(files.providers.add(again).outcome, records::Outcome::Duplicate);
  files.CloseMaintenanceFiles();
  EXPECT_FALSE(files.providers.isOpen());
}

// Here the data file is replaced during an open that also has to end with a usable index. An index
// handle still tied to the old file would show up in the add below or in the entries read after
// reopening.
TEST_F(RecordFilesTest, OldClientLayoutIsReshapedWhileTheClientIndexIsOpen) {
  std::vector<records::SchemaField> old(records::SchemaOf('L').begin(), records::SchemaOf('L').end());
  // The four narrower fields take 8 + 2 + 10 + 10 = 30 bytes off the 519 of the current record,
  // which gives the 489 used below.
  old[1].width = 12;
  old[2].width = 8;
  old[14].width = 15;
  old[15].width = 15;
  std::string r(489, ' ');
  // LASTNAME starts at 11, after the flag and the ten bytes of REG_NUMBER. With LASTNAME only 12
  // wide, FIRSTNAME starts at 23 instead of 31.
  r.replace(11, 12, "Brown       ");
  r.replace(23, 8, "Charlie ");
  makeFile("CLIENTS.DBF", old, {r, r});
  ASSERT_TRUE(files.OpenClientFiles());
  EXPECT_EQ(files.clients.recordLength(), 519);
  EXPECT_TRUE(std::filesystem::exists(office / "CLIENTS.OLD"));
  records::Record second = files.clients.read(2).record;
  EXPECT_EQ(second.field("FIRSTNAME"), "Charlie   ");
  // The open client index is the one built for the new file, and stays usable.
  ASSERT_TRUE(files.clients.add(second));
  // Closing and opening again checks that the entry added for record 3 reached the disk and that
  // the second open accepts the index with it. Three equal keys must stay in record order.
  files.CloseClientFiles();
  ASSERT_TRUE(files.OpenClientFiles());
  const std::vector<std::pair<std::string, double>> expected = {
      {"BROWN               CHAR", 1}, {"BROWN               CHAR", 2}, {"BROWN               CHAR", 3}};
  EXPECT_EQ(indexOnDisk(office / "CLIENTS.NDX"), expected);
  files.CloseAllRecordFiles();
}

// A side file left by an interrupted re-shape is an unfinished copy: with
// the data file there it is deleted and the re-shape runs again; without the
// data file it may be the only copy, and is refused rather than hidden by a
// new empty file.
TEST_F(RecordFilesTest, ACopyLeftBehindIsDeletedWhileTheDataFileIsThere) {
  makeFile("PROVIDER.DBF", oldProviderLayout(), {});
  // The leftover has a single one-byte field, so it cannot pass for the result: had it been taken
  // over, the record length below would not be 167.
  makeFile("PROVNEW.DBF", {{"X", 'C', 1}}, {});
  const std::string original = rixtest::fileBytes(office / "PROVIDER.DBF");
  ASSERT_TRUE(files.providers.openData());
  // The last box says where the original went, kept byte for byte.
  EXPECT_NE(presentedRowText(13).find(" PROVIDER.DBF updated; the original is kept as PROVIDER.OLD "), std::string::npos)
      << presentedRowText(13);
  EXPECT_EQ(rixtest::fileBytes(office / "PROVIDER.OLD"), original);
  EXPECT_EQ(files.providers.recordLength(), 167);
  EXPECT_FALSE(std::filesystem::exists(office / "PROVNEW.DBF"));
  files.CloseMaintenanceFiles();

  // Second half: the data file is gone and only the side file is left. The open must fail, name
  // the side file, leave its bytes alone and create no empty PROVIDER.DBF that would hide the
  // loss.
  std::filesystem::remove(office / "PROVIDER.DBF");
  makeFile("PROVNEW.DBF", {{"X", 'C', 1}}, {});
  const std::string side = rixtest::fileBytes(office / "PROVNEW.DBF");
  EXPECT_FALSE(files.providers.openData());
  EXPECT_NE(presentedRowText(13).find("Data file: PROVNEW.DBF already exists!"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(office / "PROVIDER.DBF"));
  EXPECT_EQ(rixtest::fileBytes(office / "PROVNEW.DBF"), side);
}

// A copy that cannot take a value whole (a length of 7.5 minutes) stops: the
// copy is closed and deleted before the box, which names the file that could
// not be copied; the data file is as it was.
TEST_F(RecordFilesTest, AFailingCopyIsDeletedBeforeItsErrorIsShown) {
  dbase::RecordLayer layer{[] { return platform::CivilDate{1990, 1, 2}; }};
  Handle h = 0;
  ASSERT_EQ(layer.DbCreate(office / "SERVICES.DBF", 3, h), 0);
  layer.DbAddField(h, "SERV_CODE", 'C', 3, 0);
  layer.DbAddField(h, "DESCRIPTON", 'C', 15, 0);
  layer.DbAddField(h, "LENGTH", 'N', 5, 1);
  layer.DbAddField(h, "HCFA_CODE", 'C', 5, 0);
  ASSERT_EQ(layer.DbEndCreate(h), 0);
  // The good value comes first, so the copy fails after it has already taken a record.
  for (const char* length : {" 30.0", "  7.5"}) {
    double n = 0;
    ASSERT_EQ(layer.DbWrite(h, n, " CON" + padded("Consultation", 15) + length + "99201"), 0);
  }
  layer.DbClose(h);
  const std::string before = rixtest::fileBytes(office / "SERVICES.DBF");
  EXPECT_THROW(files.services.openData(), platform::ProgramEnd);  // 110 is fatal
  bool named = false;
  for (int r = 1; r <= 25; ++r) named |= presentedRowText(r).find("FILE: SERVICES.DBF") != std::string::npos;
  EXPECT_TRUE(named);
  // Neither the side file nor an .OLD may remain: the original is only set aside once the copy is
  // complete, and here it never was.
  EXPECT_FALSE(std::filesystem::exists(office / "SERVNEW.DBF"));
  EXPECT_FALSE(std::filesystem::exists(office / "SERVICES.OLD"));
  EXPECT_EQ(rixtest::fileBytes(office / "SERVICES.DBF"), before);
}

// A record file the system will not let this user write is named as such,
// not as a file in use on a full disk.
TEST_F(RecordFilesTest, AReadOnlyFileIsSaidToBeNotWritable) {
  makeFile("PROVIDER.DBF", {records::SchemaOf('R').begin(), records::SchemaOf('R').end()}, {});
  // Runs in a child process because giving up privileges would otherwise last for the tests after
  // it. It has to give them up because root may write a file whatever its permission bits say.
  rixtest::inChild([&] {
    rixtest::runAsUnprivileged(office.dir);
    // Taking all bits away and then adding owner read leaves the file readable by its owner and
    // writable by nobody.
    std::filesystem::permissions(office / "PROVIDER.DBF", std::filesystem::perms::all,
                                 std::filesystem::perm_options::remove);
    std::filesystem::permissions(office / "PROVIDER.DBF", std::filesystem::perms::owner_read,
                                 std::filesystem::perm_options::add);
    EXPECT_FALSE(files.providers.openData());
    EXPECT_NE(presentedRowText(13).find("File PROVIDER.DBF cannot be written."), std::string::npos)
        << presentedRowText(13);
    bool titled = false;
    for (int r = 1; r <= 25; ++r) titled |= presentedRowText(r).find(" ERROR 70 has occurred ") != std::string::npos;
    EXPECT_TRUE(titled);
  });
}

// The last byte of a calendar key is the deletion flag, so a deleted and a live calendar of the
// same provider and month can both stand in the unique index. Record 2 gives "DR1 8808 " and
// record 1 "DR1 8808*"; blank sorts before the star, so the live one comes first.
TEST_F(RecordFilesTest, DeletedCalendarKeepsItsStarredKeyThroughARebuild) {
  auto calendar = [](const std::string& provider, const std::string& yymm, char flag) {
    return std::string(1, flag) + padded(provider, 4) + yymm + std::string(31, '1');
  };
  std::vector<records::SchemaField> schema(records::SchemaOf('A').begin(), records::SchemaOf('A').end());
  makeFile("CALENDAR.DBF", schema, {calendar("dr1", "8808", '*'), calendar("DR1", "8808", ' '), calendar("AB", "8901", ' ')});
  ASSERT_TRUE(files.RebuildIndex("CALENDAR"));
  ASSERT_TRUE(files.calendars.open());
  const std::vector<std::pair<std::string, double>> expected = {
      {"AB  8901 ", 3}, {"DR1 8808 ", 2}, {"DR1 8808*", 1}};
  EXPECT_EQ(indexOnDisk(office / "CALENDAR.NDX"), expected);
  files.CloseMaintenanceFiles();
}

// Keys are compared in upper case, so AB1 with X1 and ab1 with x1 are the same key, "AB1X1   ".
// The first record keeps it, record 2 is left out, and the rebuild goes on to record 3. The open
// still succeeds.
TEST_F(RecordFilesTest, DuplicateOnAUniqueRebuildIsShownAndTheRestIndexed) {
  std::vector<records::SchemaField> schema(records::SchemaOf('E').begin(), records::SchemaOf('E').end());
  makeFile("SERVICES.DBF", schema, {" AB1Checkup         30X1   ", " ab1Again           15x1   ", " ZZ9Other           10     "});
  // The wait is measured on the test clock, which the program's own pause moves forward; two ticks
  // of slack are allowed.
  const platform::Ticks start = clock.now();
  EXPECT_TRUE(files.services.open());
  EXPECT_EQ(term.bellCount(), 1) << "the duplicate is shown";
  EXPECT_NEAR(double(clock.now() - start), 4 * platform::TicksPerSecond, 2.0) << "for four seconds";
  const std::vector<std::pair<std::string, double>> expected = {{"AB1X1   ", 1}, {"ZZ9     ", 3}};
  EXPECT_EQ(indexOnDisk(office / "SERVICES.NDX"), expected);
  files.CloseMaintenanceFiles();
}

// A unique index built from a file that holds a key twice has one entry
// fewer than the file has records. That is the index as built, not a stale
// one: later opens use it as it is and say nothing more, until another
// program appends a record with a new key.
TEST_F(RecordFilesTest, AUniqueIndexLeavingOutDuplicatesIsBuiltOnce) {
  const std::vector<records::SchemaField> schema(records::SchemaOf('E').begin(), records::SchemaOf('E').end());
  makeFile("SERVICES.DBF", schema,
           {" AB1Checkup         30X1   ", " ab1Again           15x1   ", " ZZ9Other           10     "});
  bool reindexed = false;
  // The re-indexing box is gone again by the time open returns, so it has to be caught while it is
  // presented. The flag only ever gathers, and the open helper resets it.
  term.onPresent = [&](const platform::Page&) { reindexed |= presentedRowText(13).find("Re-indexing:") != std::string::npos; };
  auto open = [&] {
    reindexed = false;
    term.clearSounds();
    // Moves the clock on so that the first number of a rebuild is presented at once. Without it a
    // short rebuild might show nothing, and the flag would wrongly say that none took place.
    clock.advance(platform::TicksPerSecond);
    EXPECT_TRUE(files.services.open());
    files.services.close();
  };
  open();
  EXPECT_TRUE(reindexed);
  EXPECT_EQ(term.bellCount(), 1) << "the duplicate is said when the index is built";
  // Unchanged bytes after later opens show that the index was left alone, which a silent rebuild
  // would not be caught by the flag alone.
  const std::string built = rixtest::fileBytes(office / "SERVICES.NDX");
  for (int again = 0; again < 2; ++again) {
    open();
    EXPECT_FALSE(reindexed) << "open " << again + 2;
    EXPECT_EQ(term.bellCount(), 0) << "open " << again + 2;
    EXPECT_EQ(rixtest::fileBytes(office / "SERVICES.NDX"), built) << "open " << again + 2;
  }
  {
    // Writes through a separate layer that opens only the data file, so the index learns nothing
    // of the new record, which becomes number 4.
    dbase::RecordLayer other{[] { return platform::CivilDate{2026, 12, 22}; }};
    dbase::Handle h = 0;
    ASSERT_EQ(other.DbOpen(office / "SERVICES.DBF", h), 0);
    double n = 0;
    ASSERT_EQ(other.DbWrite(h, n, " CD2Lab             15     "), 0);
    other.DbClose(h);
  }
  open();
  EXPECT_TRUE(reindexed) << "a new key makes the index stale";
  const std::vector<std::pair<std::string, double>> expected = {{"AB1X1   ", 1}, {"CD2     ", 4}, {"ZZ9     ", 3}};
  EXPECT_EQ(indexOnDisk(office / "SERVICES.NDX"), expected);
  // The file now has four records and the index three entries, and this open must accept that. A
  // plain comparison of the two counts would therefore rebuild at each open.
  open();
  EXPECT_FALSE(reindexed);
}

TEST_F(RecordFilesTest, CloseAllRecordFilesClosesEveryHandle) {
  ASSERT_TRUE(files.OpenClientFiles());
  ASSERT_TRUE(files.services.open());
  ASSERT_TRUE(files.providers.open());
  // This file is a local object and not one of the members of files, yet it is opened through
  // files. CloseAllRecordFiles has to reach its handle as well, and anyFileOpen has to count it.
  records::RecordFile archive{files, "AD123188"};
  ASSERT_TRUE(archive.openData());
  EXPECT_TRUE(files.anyFileOpen());
  files.CloseAllRecordFiles();
  EXPECT_FALSE(files.anyFileOpen()) << "the archive's handle too";
  for (const records::RecordFile* f : {&files.clients, &files.services, &files.providers})
    EXPECT_FALSE(f->isOpen() || f->hasIndex()) << f->baseName();
}

}  // namespace

namespace {

// Records another dBASE program appended leave the index with fewer entries
// than the file has records: the index is stale and is rebuilt at the next
// open, once, so every record can be found.
TEST_F(RecordFilesTest, RecordsAppendedByAnotherProgramAreIndexedAtTheNextOpen) {
  const std::vector<records::SchemaField> schema(records::SchemaOf('E').begin(), records::SchemaOf('E').end());
  makeFile("SERVICES.DBF", schema, {" AB1Checkup         30X1   ", " CD2Lab             15     "});
  ASSERT_TRUE(files.services.open());
  // Closed before the append, so that the check for a stale index happens at the next open.
  files.services.close();
  {
    dbase::RecordLayer other{[] { return platform::CivilDate{2026, 12, 22}; }};
    dbase::Handle h = 0;
    ASSERT_EQ(other.DbOpen(office / "SERVICES.DBF", h), 0);
    for (const char* r : {" EF3X-ray           60     ", " GH4Follow-up       10     "}) {
      double n = 0;
      ASSERT_EQ(other.DbWrite(h, n, r), 0);
    }
    other.DbClose(h);
  }
  bool reindexed = false;
  // Watches the presented pages, since the box no longer stands on the screen once open has
  // returned.
  term.onPresent = [&](const platform::Page&) { reindexed |= presentedRowText(13).find("Re-indexing:") != std::string::npos; };
  clock.advance(platform::TicksPerSecond);
  ASSERT_TRUE(files.services.open());
  EXPECT_TRUE(reindexed);
  const std::vector<std::pair<std::string, double>> expected = {
      {"AB1X1   ", 1}, {"CD2     ", 2}, {"EF3     ", 3}, {"GH4     ", 4}};
  EXPECT_EQ(indexOnDisk(office / "SERVICES.NDX"), expected);
  // Finds one of the appended records through the rebuilt index; before the rebuild GH4 had no
  // entry there.
  EXPECT_EQ(files.services.find("GH4").record.number(), 4);
  files.services.close();
  // Once mended, the next open finds nothing to rebuild.
  const std::string rebuilt = rixtest::fileBytes(office / "SERVICES.NDX");
  ASSERT_TRUE(files.services.open());
  files.services.close();
  EXPECT_EQ(rixtest::fileBytes(office / "SERVICES.NDX"), rebuilt);
}

}  // namespace
