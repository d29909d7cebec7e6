// The client listing: its page header and lines, page breaks per output,
// blanked folders left out, the SELECT box on a key, and the whole text on
// the printer, the screen and in a disk file.
#include "clients/client_listing.h"

#include "screens/clients/clients_fixture.h"
#include "support/recording_terminal.h"
#include "support/resident_memory.h"
#include "ui/fields/fields.h"

namespace {

namespace keys = platform::keys;

// Each test queues the answers to the listing's questions, d, p or s for the output and a file
// name for d, then runs ClientListing and compares the whole output byte by byte. The folders are
// stored out of name order and one is blanked, so the expected text proves the sorting and the
// leaving out at once. A key waiting while the listing runs stops it, so keys meant for the end go
// after a pause.
struct Listing : rixtest::ClientsFixture {
  clients::ListingEnv listing{tk, files, run, printer};

  void SetUp() override {
    snapOnF1();
    open({{{"LASTNAME", "SMITH"}, {"FIRSTNAME", "John"}, {"REG_NUMBER", "1001"}, {"H_PHONE", "(716)555-0101"},
           {"LAST_APPT", "19941201"}, {"NEXT_APPT", "20270105"}},
          {},  // blanked
          {{"LASTNAME", "ADAMS"}, {"FIRSTNAME", "Al"}, {"REG_NUMBER", "77"}},
          {{"LASTNAME", "VANDERWATERING-SMYTHE"}, {"FIRSTNAME", "Jo"}}});
  }
  // The last key goes after a pause, so the listing does not take it for a
  // key pressed to stop it.
  void lastKey() {
    term.pause(1);
    term.press(keys::Enter);
  }
  // Header, the three named folders in name order, the total.
  static std::string smallOffice(int page) {
    // Only the page header is made here; the tests add the lines and the total. The page number is
    // not padded, so a second digit makes the line longer.
    return "\n"
           "   12/22/26                      CLIENT LISTING                    Page  " + std::to_string(page) + " \n"
           "\n"
           "   NAME                  CLIENT NO.     HOME PHONE    LAST APPT   NEXT APPT\n"
           "  ---------------------------------------------------------------------------\n";
  }
  // The stored last name is cut to 20 letters, which loses the E of SMYTHE. With the comma that
  // leaves one of the 22 name columns for the first name, so Jo becomes J.
  static constexpr const char* Lines =
      "   ADAMS,Al              77                             /  /        /  /  \n"
      "   SMITH,John            1001         (716)555-0101   12/01/94    01/05/27\n"
      "   VANDERWATERING-SMYTH,J                               /  /        /  /  \n";
};

TEST(ListingLayout, HeaderAndLineColumns) {
  const std::vector<std::string> header = clients::listingHeader("08/08/88", 12);
  ASSERT_EQ(header.size(), 5u);
  EXPECT_EQ(header[1], "   08/08/88                      CLIENT LISTING                    Page  12 ");
  EXPECT_EQ(header[3].find("CLIENT NO."), 25u);
  EXPECT_EQ(header[4], "  " + std::string(75, '-'));
  struct Case {
    const char *last, *first, *line;
  };
  // Values come in as stored, padded with blanks, which must go before the comma is set. The name
  // part is 3 blanks and 22 columns, 25 in all, so a full last name of 20 leaves room for a single
  // letter of the first.
  const Case cases[] = {
      {"SMITH               ", "John      ", "   SMITH,John            "},
      {"", "", "   ,                     "},
      {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJ", "   ABCDEFGHIJKLMNOPQRST,A"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(clients::listingLine(c.last, c.first, "", "", "", "").substr(0, 25), c.line) << c.last;
  // The number starts at offset 25 and takes 13 columns, the phone takes 13 from 38, and after 3
  // blanks the dates stand at 54 and 66. The 54 below is the first of these.
  EXPECT_EQ(clients::listingLine("A", "B", "12", "(716)555-0101", "19940321", "        ").substr(25),
            "12           (716)555-0101   03/21/94      /  /  ");
  // Both date columns read every stored value as the date fields do, the
  // usual forms and the odd ones alike.
  const char* stored[] = {"19940321", "        ", "00000000", "19940000", "19940300", "20261231", "1994 3 1",
                          "12/01/94", "ab/c0000", "1994032",  "",         "199403211", "1994032x", "\x82" "9940321"};
  // The expected text comes from DbfDateToText itself, so this holds the listing to the same
  // reading as the date fields, whatever that is for a value too short, too long or with letters
  // in it. Each value is tried in both columns, with the other one blank.
  for (const char* date : stored) {
    EXPECT_EQ(clients::listingLine("A", "B", "", "", date, "        ").substr(54),
              ui::DbfDateToText(date) + "      /  /  ") << '"' << date << '"';
    EXPECT_EQ(clients::listingLine("A", "B", "", "", "        ", date).substr(54), "  /  /      " + ui::DbfDateToText(date))
        << '"' << date << '"';
  }
}

// The total is 3 for four records, so the blanked folder is left out of the count as well as the
// lines.
TEST_F(Listing, ToADiskFileInNameOrderWithoutBlankedFolders) {
  term.type("d");
  term.type("LIST.TXT");
  term.press(keys::Enter);
  term.pause(1);
  snap();
  term.press(keys::Enter);
  clients::ClientListing(listing);
  EXPECT_EQ(rixtest::fileBytes(office / "LIST.TXT"), smallOffice(1) + Lines + "\nTotal records =  3 \n");
  ASSERT_EQ(snaps.size(), 1u);
  EXPECT_EQ(snapText(0, 13, 30, 21), "       Done...       ");
  EXPECT_EQ(term.bellCount(), 1);
}

TEST_F(Listing, TheClientFileIsNotHeldInMemoryAfterwards) {
  const std::filesystem::path file = std::filesystem::canonical(office.dir) / files.clients.fileName();
  ASSERT_TRUE(files.clients.view(1).number() == 1);
  // Without this check the 0 at the end would prove nothing, as the file might never have been in
  // memory.
  ASSERT_GT(rixtest::residentKb(file), 0) << "a view maps the file in";
  term.type("dLIST.TXT");
  term.press(keys::Enter);
  lastKey();
  clients::ClientListing(listing);
  EXPECT_EQ(rixtest::fileBytes(office / "LIST.TXT"), smallOffice(1) + Lines + "\nTotal records =  3 \n");
  EXPECT_EQ(rixtest::residentKb(file), 0);
}

TEST_F(Listing, ADiskFileIsWholeOnDiskWhenDoneShows) {
  std::string onDisk;
  // This replaces the hook that takes pictures, so the snap below reads the file instead. It runs
  // while the box still waits for its key, and so sees what is on disk before the listing returns.
  tk.helpHook = [&] { onDisk = rixtest::fileBytes(office / "LIST.TXT"); };
  term.type("dLIST.TXT");
  term.press(keys::Enter);
  term.pause(1);
  snap();  // while "Done..." stands
  term.press(keys::Enter);
  clients::ClientListing(listing);
  EXPECT_EQ(onDisk, smallOffice(1) + Lines + "\nTotal records =  3 \n");
}

// The place is tried before any folder is listed, so the error must come without "Writing to
// disk..." having been shown. One Enter ends the file name and one answers the error box, which
// leaves no key over.
TEST_F(Listing, ADiskFileThatCannotBeWrittenIsReportedBeforeAnyListing) {
  std::filesystem::create_directory(office / "SUBDIR");
  struct Case {
    const char* what;
    const char* name;
  };
  const Case cases[] = {
      {"a folder that does not exist", "NOSUCH/LIST.TXT"},
      {"an existing directory", "SUBDIR"},
  };
  for (const Case& c : cases) {
    // Each case has its own terminal, since the texts seen add up and those of the first case
    // would otherwise count for the second.
    rixtest::RecordingTerminal seen(clock);
    ui::Toolkit local(seen, clock);
    local.InitScreenAndKeys();
    clients::ListingEnv env{local, files, run, printer};
    seen.type(std::string("d") + c.name);
    seen.press(keys::Enter);
    seen.press(keys::Enter);  // the error box
    clients::ClientListing(env);
    EXPECT_TRUE(seen.seen("File write error#")) << c.what;
    EXPECT_FALSE(seen.seen("Writing to disk...")) << c.what;
    EXPECT_FALSE(seen.seen("Done...")) << c.what;
    EXPECT_EQ(seen.keysLeft(), 0u) << c.what;
  }
  EXPECT_TRUE(std::filesystem::is_directory(office / "SUBDIR"));
}

// No pause stands before the x, so it is already waiting when the listing looks for a key after
// the first folder. The form feed at the front of the expected text comes from the restart, the
// one at the end closes the report.
TEST_F(Listing, ToThePrinterWithRestartAfterAKey) {
  term.type("p");
  term.type("x");  // pressed while printing: the SELECT box after the first folder read
  snap();
  term.type("r");
  lastKey();
  clients::ClientListing(listing);
  // The first in name order is the blanked folder: nothing was printed yet
  // when the report started again.
  EXPECT_EQ(rixtest::fileBytes(office / "LPT1.PRN"), "\f" + smallOffice(1) + Lines + "\nTotal records =  3 \n\f");
  ASSERT_EQ(snaps.size(), 1u);
  EXPECT_EQ(snapText(0, 18, 37, 6), "SELECT");
}

// Without the blanked folder the first folder is printed before the key is seen.
struct NamedOnly : Listing {
  // These two folders take the place of the four in Listing. SMITH is record 1, but ADAMS is
  // printed first.
  void SetUp() override {
    snapOnF1();
    open({rixtest::named("SMITH", "John"), rixtest::named("ADAMS", "Al")});
  }
};

// ADAMS is already on paper when the x is seen, so a form feed ends that page. The second run
// begins anew in every way: page 1 again, ADAMS again, and a total of 2 and not 3.
TEST_F(NamedOnly, RestartPrintsAFormFeedAndStartsAgainAtPageOne) {
  term.type("pxr");
  lastKey();
  clients::ClientListing(listing);
  // 3 blanks, 8 characters of name and 43 blanks reach offset 54, where the first date stands;
  // SMITH,John is two longer and takes 41.
  const std::string adams = "   ADAMS,Al" + std::string(43, ' ') + "  /  /        /  /  \n";
  const std::string smith = "   SMITH,John" + std::string(41, ' ') + "  /  /        /  /  \n";
  EXPECT_EQ(rixtest::fileBytes(office / "LPT1.PRN"),
            smallOffice(1) + adams + "\f" + smallOffice(1) + adams + smith + "\nTotal records =  2 \n\f");
}

TEST_F(NamedOnly, QuitEndsWithTheTotalSoFar) {
  term.type("pxq");
  lastKey();
  clients::ClientListing(listing);
  const std::string adams = "   ADAMS,Al" + std::string(43, ' ') + "  /  /        /  /  \n";
  EXPECT_EQ(rixtest::fileBytes(office / "LPT1.PRN"), smallOffice(1) + adams + "\nTotal records =  1 \n\f");
}

// The key is seen after the blanked folder, before a line was due. The page header is missing too,
// so it goes out only with the first line; the total and the form feed are printed even so.
TEST_F(Listing, QuitStopsTheReport) {
  term.type("p");
  term.type("x");
  term.type("q");
  lastKey();
  clients::ClientListing(listing);
  EXPECT_EQ(rixtest::fileBytes(office / "LPT1.PRN"), "\nTotal records =  0 \n\f");
}

TEST_F(Listing, TheClientFileIsNeverReplacedByAListing) {
  const std::string before = rixtest::fileBytes(office / "CLIENTS.DBF");
  term.type("dCLIENTS.DBF");
  // The first Enter gives the name and the second answers the box that refuses it; Esc then leaves
  // the question for a name.
  term.press({keys::Enter, keys::Enter});  // the box, then a key
  term.press(keys::Esc);
  clients::ClientListing(listing);
  EXPECT_EQ(rixtest::fileBytes(office / "CLIENTS.DBF"), before);
  EXPECT_GE(term.bellCount(), 1);
}

TEST_F(Listing, EscAtTheChoiceOrTheFileNameListsNothing) {
  term.press(keys::Esc);
  clients::ClientListing(listing);
  term.type("d");
  term.press(keys::Esc);
  clients::ClientListing(listing);
  EXPECT_FALSE(std::filesystem::exists(office / "LPT1.PRN"));
  EXPECT_EQ(term.keysLeft(), 0u);
}

using ScreenListing = rixtest::ClientsFixture;

// A to T are 20 clients. Rows 6 to 23 hold the first 18, AAA to RRR, and page 2 starts again at
// row 6 with SSS and TTT, then an empty row and the total on row 9.
TEST_F(ScreenListing, EighteenClientsAPageAndAKeyBetweenPages) {
  std::vector<rixtest::Folder> folders;
  for (char c = 'A'; c <= 'T'; ++c) folders.push_back(rixtest::named(std::string(3, c)));
  snapOnF1();
  open(folders);
  term.type("s");
  // Without the pauses the Enter meant for the end of a page would be waiting during the listing
  // and stop it.
  term.pause(1);
  snap();
  term.press(keys::Enter);
  term.pause(1);
  snap();
  term.press(keys::Enter);
  clients::ClientListing({tk, files, run, printer});
  ASSERT_EQ(snaps.size(), 2u);
  EXPECT_EQ(snapRow(0, 2).substr(0, 26), "   12/22/26               ");
  EXPECT_EQ(snapRow(0, 6).substr(0, 7), "   AAA,");
  EXPECT_EQ(snapRow(0, 23).substr(0, 7), "   RRR,");
  EXPECT_EQ(snapRow(0, 24), "");
  EXPECT_EQ(snapRow(1, 2).substr(67), "Page  2");
  EXPECT_EQ(snapRow(1, 6).substr(0, 7), "   SSS,");
  EXPECT_EQ(snapRow(1, 7).substr(0, 7), "   TTT,");
  EXPECT_EQ(snapRow(1, 9), "Total records =  20");
}

// With no folders the output is not asked for; the one Enter answers the message.
TEST_F(ScreenListing, NoFoldersSaysSo) {
  open({});
  term.press(keys::Enter);
  clients::ClientListing({tk, files, run, printer});
  EXPECT_NE(presentedRowText(13).find("No client folders exist!"), std::string::npos);
}

}  // namespace
