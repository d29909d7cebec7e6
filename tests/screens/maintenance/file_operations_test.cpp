// The file-wide items: the printed listing of each file through the printer
// layer, Remove deleted, and files the items meet damaged or left over.
#include <gtest/gtest.h>

#include "maintenance/maint_file.h"
#include "maintenance/maint_menu.h"
#include "maintenance/print_listing.h"
#include "maintenance/remove_deleted.h"
#include "screens/maintenance/maint_fixture.h"
#include "support/pdf_text.h"

namespace {

using rixtest::padded;
using namespace platform::keys;
using maintenance::CalendarFile;
using maintenance::ProviderFile;
using maintenance::ServicesFile;

// Fixture whose printed() returns a whole listing as one string, so a test compares every byte of
// it, trailing blanks and form feed included. The terminal is scripted, so keys are queued before
// the screen that reads them runs.
struct FileOperations : rixtest::MaintOffice {
  // Records go in out of key order, so the listings show which order they follow: the CD calendar
  // is stored first but prints after AB, and EX prints after CO. The AB calendar is marked deleted
  // and is still printed.
  void smallOffice() {
    addRecords("PROVIDER", {provider("AB", "Dr. Able"), provider("CD", "Dr. Cole", {"09:00a", "", "", "03:30p"})});
    addRecords("CALENDAR", {calendar("CD", "9403", "0111110"), calendar("AB", "9403", "", '*')});
    addRecords("SERVICES", {service("EX", "Exam", "30", "90801"), service("CO", "Consult", "5", "")});
  }
  // Prints a file's listing with the printer going where `destination` says.
  std::string printed(const maintenance::MaintFile& file, const std::string& destination) {
    // PATH is needed when the destination starts with a bar, because the command after it, such as
    // cat, has to be found.
    platform::Environment to{{{"RIX_LPT1", destination}, {"PATH", "/usr/bin:/bin"}}};
    platform::Printer printer(to, office.dir);
    maintenance::MaintenanceEnv e{tk, files, form, run, printer, client};
    term.press(Enter);  // " CONTINUE?" Yes
    EXPECT_TRUE(files.fileOf(file.baseName).open());
    maintenance::MaintSession s(e, file);
    maintenance::PrintListing(s);
    files.CloseMaintenanceFiles();
    // A key still queued would mean the question was not asked, and the next screen would take it
    // as its own.
    EXPECT_EQ(term.keysLeft(), 0u);
    // The printer object is still alive here, so the output must be complete once PrintListing
    // returns, even when it goes through a pipe.
    const std::string text = rixtest::fileBytes(office / "LISTING.TXT");
    // Removed so that a later print that wrote nothing could not pass with this text.
    std::filesystem::remove(office / "LISTING.TXT");
    return text;
  }
};

TEST_F(FileOperations, CalendarHeadingIsOneHundredTwentyNineCharacters) {
  std::vector<maintenance::ListingField> fields{{"PROVIDER", 4}, {"YYMM", 4}};
  for (int d = 1; d <= 31; ++d) fields.push_back({"D" + std::to_string(d), 1});
  const std::string heading = maintenance::listingHeading(fields);
  // Each column is a blank plus the wider of field name and value: 9 for PROVIDER, 5 for YYMM, 9
  // times 3 for D1 to D9 and 22 times 4 for D10 to D31, which makes 129.
  EXPECT_EQ(heading.size(), 129u);
  EXPECT_EQ(heading.substr(0, 24), " PROVIDER YYMM D1 D2 D3 ");
  EXPECT_EQ(heading.substr(heading.size() - 12), " D29 D30 D31");
  // Values start at the left of their column and are filled to its width, so AB takes eight
  // characters under PROVIDER.
  EXPECT_EQ(maintenance::listingLine(fields, calendar("AB", "9403", "01")).substr(0, 20), " AB       9403 0  1 ");
}

TEST_F(FileOperations, ListingsAsPrinted) {
  smallOffice();
  // The rule is 130 characters under every heading, whether that is the calendar's 129 or the
  // provider's 200.
  const std::string rule = std::string(130, '_') + "\n";
  const std::string calendarDays = [] {
    std::string s;
    for (int d = 1; d <= 31; ++d) s += " D" + std::to_string(d);
    return s;
  }();
  // Days past the end of the string print as blanks but keep their column: three characters up to
  // D9, four from D10 on.
  auto dayColumns = [](const std::string& days) {
    std::string s;
    for (int d = 1; d <= 31; ++d)
      s += std::string(" ") + (d <= int(days.size()) ? days[std::size_t(d - 1)] : ' ') + std::string(d < 10 ? 1 : 2, ' ');
    return s;
  };
  const std::string calendars = " PROVIDER YYMM" + calendarDays + "\n" + rule +
                                " AB       9403" + dayColumns("") + "\n" +
                                " CD       9403" + dayColumns("0111110") + "\n\f";
  // LENGTH is a number set right in three characters and then filled to its six-letter heading, so
  // 5 prints as two blanks, the digit and three more blanks.
  const std::string services =
      " SERV_CODE DESCRIPTON      LENGTH HCFA_CODE\n" + rule +
      " " + padded("CO", 9) + " " + padded("Consult", 15) + " " + padded("  5", 6) + " " + padded("", 9) + "\n" +
      " " + padded("EX", 9) + " " + padded("Exam", 15) + " " + padded(" 30", 6) + " " + padded("90801", 9) + "\n\f";
  // Provider lines are 200 characters: the printer takes 132, the rest
  // continues on the next line.
  const std::string heading =
      " CODE NAME                 PHONE         SPECIALTY START1A END1A  START1P END1P  START2A END2A  START2P "
      "END2P  START3A END3A  START3P END3P  START4A END4A  START4P END4P  START5A END5A  START5P END5P ";
  const std::string blankFields = " " + padded("", 13) + " " + padded("", 9);
  // The first 50 characters hold code, name, phone and specialty. Four times take 8 + 7 + 8 + 7 =
  // 30, and the other four groups of times are blank, 4 times 30 = 120, giving 200.
  const std::string able = " AB   " + padded("Dr. Able", 20) + blankFields + " 08:00a " + " 12:00p" + " 01:00p " +
                           " 05:00p" + std::string(120, ' ');
  // The two empty times in the middle, END1A and START1P, leave 7 + 8 blanks.
  const std::string cole = " CD   " + padded("Dr. Cole", 20) + blankFields + " 09:00a " + std::string(7 + 8, ' ') +
                           " 03:30p" + std::string(120, ' ');
  auto wrapped = [](const std::string& line) { return line.substr(0, 132) + "\n" + line.substr(132) + "\n"; };
  // These lengths check the expected text itself, since wrapped() cuts it at a fixed 132 and
  // leaves 68 for the second line.
  ASSERT_EQ(heading.size(), 200u);
  ASSERT_EQ(able.size(), 200u);
  ASSERT_EQ(cole.size(), 200u);
  const std::string providers = wrapped(heading) + rule + wrapped(able) + wrapped(cole) + "\f";

  // A plain path and a pipe into the same file must give identical text. The quotes keep a path
  // with blanks in one piece for the shell.
  for (const std::string& to : {(office / "LISTING.TXT").string(), "|cat > '" + (office / "LISTING.TXT").string() + "'"}) {
    SCOPED_TRACE(to);
    EXPECT_EQ(printed(CalendarFile(), to), calendars);
    EXPECT_EQ(printed(ProviderFile(), to), providers);
    EXPECT_EQ(printed(ServicesFile(), to), services);
  }
  EXPECT_TRUE(term.seen("Make printer ready - 132 col"));
  EXPECT_TRUE(term.seen(" CONTINUE?"));
  // Services is the last file printed in the loop, so its title is the one left on the screen.
  EXPECT_EQ(rowText(1), "MAINTENANCE / PRINT REPORT / SERVICES.DBF");
}

// A printer setting naming a .pdf file: each 132-column listing is a PDF
// whose text reads back as the text print, every line whole.
TEST_F(FileOperations, AListingToAPdfReadsBackAsTheTextPrint) {
  if (!rixtest::havePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  smallOffice();
  const std::filesystem::path pdf = office / "LISTING.PDF";
  for (const maintenance::MaintFile& file : std::vector<maintenance::MaintFile>{CalendarFile(), ProviderFile(), ServicesFile()}) {
    SCOPED_TRACE(file.baseName);
    // The text print comes first and serves as the expected value for the PDF made from the same
    // records.
    const std::string text = printed(file, (office / "LISTING.TXT").string());
    platform::Environment to{{{"RIX_LPT1", pdf.string()}, {"PATH", "/usr/bin:/bin"}}};
    platform::Printer printer(to, office.dir);
    maintenance::MaintenanceEnv e{tk, files, form, run, printer, client};
    term.press(Enter);  // " CONTINUE?" Yes
    ASSERT_TRUE(files.fileOf(file.baseName).open());
    maintenance::MaintSession s(e, file);
    maintenance::PrintListing(s);
    files.CloseMaintenanceFiles();
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // first five bytes.
    ASSERT_EQ(rixtest::fileBytes(pdf).rfind("%PDF-", 0), 0u);
    const std::optional<rixtest::PdfText> read = rixtest::pdfToText(pdf);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(rixtest::textPages(read->text), rixtest::textPages(text));
    EXPECT_EQ(read->warnings, "");
  }
}

TEST_F(FileOperations, ListingRefusedWhenEmptyAndLeftWithNo) {
  addRecords("PROVIDER", {provider("AB", "Dr. Able")});
  boxTimesOut(2);
  runOn(ServicesFile(), maintenance::PrintListing);
  EXPECT_TRUE(term.seen("No records to print"));
  // One record is enough to reach the question, and "n" answers it.
  term.type("n");
  runOn(ProviderFile(), maintenance::PrintListing);
  EXPECT_FALSE(std::filesystem::exists(office / "LPT1.PRN"));
}

TEST_F(FileOperations, RemoveDeletedRenumbersTheCalendars) {
  addRecords("CALENDAR", {calendar("AA", "9403", "1"), calendar("AA", "9404", "2", '*'), calendar("BB", "9403", "3")});
  // A copy left over from an interrupted run is deleted and made again.
  rixtest::writeBytes(office / "CALENEW.DBF", "left over");
  clock.advance(10);  // the count is presented at most every two ticks
  runOn(CalendarFile(), maintenance::RemoveDeleted);
  EXPECT_TRUE(term.seen("Deleting:1     / 3"));  // the count starts after the label
  const auto stored = records("CALENDAR");
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0], calendar("AA", "9403", "1"));
  EXPECT_EQ(stored[1], calendar("BB", "9403", "3"));
  // BB was record 3 and is now record 2, so the index has to be rebuilt with the new numbers; the
  // old entry would point past the end of the file.
  EXPECT_EQ(indexEntries("CALENDAR"),
            (std::vector<std::pair<std::string, double>>{{"AA  9403 ", 1}, {"BB  9403 ", 2}}));
  EXPECT_FALSE(std::filesystem::exists(office / "CALENEW.DBF"));
  EXPECT_FALSE(std::filesystem::exists(office / "CALENDAR.OLD"));

  // Providers are never deleted: every record keeps its number.
  addRecords("PROVIDER", {provider("AA", "One"), provider("BB", "Two")});
  runOn(ProviderFile(), maintenance::RemoveDeleted);
  EXPECT_EQ(records("PROVIDER"), (std::vector<std::string>{provider("AA", "One"), provider("BB", "Two")}));
}

TEST_F(FileOperations, DamagedAndLeftOverFilesThroughTheMenu) {
  addRecords("PROVIDER", {provider("AA", "One")});
  addRecords("CALENDAR", {calendar("AA", "9403", "1")});
  // From here on this name hides the fixture's provider() helper, so records have to be added
  // above it.
  const std::string provider = rixtest::fileBytes(office / "PROVIDER.DBF");
  // An index of random bytes, a left-over side file, and a calendar file of
  // another record length (a sixth character in the code field).
  std::string noise(1024, '\0');
  // A fixed formula gives the same bytes on every run, starting with 13 and 151, so a failure can
  // be repeated.
  for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 7919 + 13) % 251);
  rixtest::writeBytes(office / "PROVIDER.NDX", noise);
  rixtest::writeBytes(office / "PROVNEW.DBF", "left over");
  {
    files.CreateDataFile("CALENEW");  // a layout with PROVIDER C 6 instead of 4
    std::filesystem::remove(office / "CALENEW.DBF");
    std::vector<records::SchemaField> fields{{"PROVIDER", 'C', 6}, {"YYMM", 'C', 4}};
    for (int d = 1; d <= 31; ++d) fields.push_back({"D" + std::to_string(d), 'N', 1});
    rixtest::writeDataFile(office / "CALENDAR.DBF", fields, {" AA    9403" + std::string(31, ' ')});
    // Without its index the calendar file needs a new one, built from the re-shaped records.
    std::filesystem::remove(office / "CALENDAR.NDX");
  }
  term.type("pv");  // Provider / View-edit over the damaged index
  term.press(Esc);
  term.type("pr");  // Remove deleted with the left-over PROVNEW.DBF
  term.type("cv");  // Calendar / View-edit-delete: the file is re-shaped first
  term.pause(200);
  term.press(Esc);
  term.type("em");
  // The whole key script above is played inside this one call, and "em" at its end leads back to
  // the main menu.
  EXPECT_EQ(maintenance::RunMaintenanceMenu(env), maintenance::MaintenanceExit::MainMenu);
  EXPECT_EQ(term.keysLeft(), 0u);
  // The first 32 bytes are the dBASE file header, which holds the date of last update and may
  // change. Field descriptions and records after it must stay byte for byte the same.
  EXPECT_EQ(rixtest::fileBytes(office / "PROVIDER.DBF").substr(32), provider.substr(32));
  EXPECT_EQ(indexEntries("PROVIDER"), (std::vector<std::pair<std::string, double>>{{"AA  ", 1}}));
  EXPECT_FALSE(std::filesystem::exists(office / "PROVNEW.DBF"));
  // The code is back to four characters in the key, although the damaged file stored it in six.
  EXPECT_EQ(indexEntries("CALENDAR"), (std::vector<std::pair<std::string, double>>{{"AA  9403 ", 1}}));
  // Re-shaping keeps the former file as CALENDAR.OLD, whereas Remove deleted leaves none behind.
  EXPECT_TRUE(std::filesystem::exists(office / "CALENDAR.OLD"));
}

}  // namespace
