/*
 * Exports a small appointment book and checks the files it leaves: the DBF record by record as
 * stored, the calendar as text. The fixture sets up two client records; each test books
 * appointments, runs the export and reads the result back from the office folder. With
 * exportAtStart set the export runs without a question; otherwise the test must queue the
 * answering keys before the call.
 */
#include "reports/export.h"

#include <gtest/gtest.h>

#include "dbase/record_layer.h"
#include "screens/reports/book_office.h"
#include "support/resident_memory.h"

namespace {

using namespace platform::keys;
using rixtest::BookOffice;
using rixtest::appt;
using rixtest::day;

struct Export : BookOffice {
  // Built before a test body runs, yet the tests set run and config afterwards and rely on the
  // export seeing those changes.
  reports::ExportEnv env{tk, store, files, run, config, client};

  Export() {
    // Bookings refer to these records by position, 1 for SMITH and 2 for JONES. The second has no
    // phones, dates or classes, which gives the blank-field checks their data.
    openClients({{{"REG_NUMBER", "R-100"}, {"LASTNAME", "SMITH"}, {"FIRSTNAME", "JOHN"}, {"H_PHONE", "(207)555-0101"},
                  {"W_PHONE", "(207)555-0102"}, {"REFERRAL", "Dr. Kay"}, {"LAST_APPT", "19931201"},
                  {"NEXT_APPT", "19940110"}, {"KEY_DATE", "19940301"}, {"BIRTH_DATE", "19610704"},
                  {"CLASSIF_1", "Adult"}, {"CLASSIF_2", "Insured"}},
                 {{"REG_NUMBER", "R-200"}, {"LASTNAME", "JONES"}, {"FIRSTNAME", "MARY"}}});
  }

  // Every record of EXPORT.DBF, flag and fields as stored.
  std::vector<std::string> exported() {
    dbase::RecordLayer layer{[] { return platform::CivilDate{1994, 1, 10}; }};
    dbase::Handle h = 0;
    std::vector<std::string> out;
    // A file that cannot be opened gives an empty list, so callers check the row count before they
    // index.
    if (layer.DbOpen(office / "EXPORT.DBF", h) != 0) return out;
    dbase::DbFileInfo info;
    layer.DbInfo(h, info);
    // The length counts the deletion flag: 1 byte of flag and 198 of fields.
    EXPECT_EQ(info.recordLength, 199);
    EXPECT_EQ(info.fieldCount, 21);
    std::string buffer;
    // Records are numbered from 1. One that fails to read is left out and shows up as a short
    // count.
    for (double n = 1; n <= info.recordCount; ++n)
      if (layer.DbRead(h, n, buffer) == 0) out.push_back(buffer);
    layer.DbClose(h);
    return out;
  }
};

TEST_F(Export, FromTodayOnWithTheClientsDataAndNoBlocks) {
  run.exportAtStart = true;
  config.officeInfo[0] = "Harbor Street Clinic of Portland";  // 32 characters: OFFICE keeps 15
  book(appt().on(day(1994, 1, 9)).at(9 * 60).client(1));  // yesterday
  book(appt().on(day(1994, 1, 10)).at(14 * 60 + 15).length(120).client(1).services(1, 2).noShow());
  book(book::makeBlock(1, day(1994, 1, 10), 12 * 60, 60));
  book(appt().provider(2).on(day(1994, 1, 11)).at(8 * 60).length(45).client(2).last("JONES").first("MARY").services(3));
  // no such client record
  book(appt().provider(2).on(day(1994, 1, 12)).at(8 * 60).length(45).client(7).last("GHOST").first("NO"));
  const reports::ExportResult result = reports::exportAppointments(env);
  EXPECT_TRUE(result.written);
  // Five bookings, two records: yesterday's, the block and the one for client 7 drop out.
  EXPECT_EQ(result.records, 2);
  const auto rows = exported();
  ASSERT_EQ(rows.size(), 2u);
  // The flag is column 0, so the date starts at 5, the time at 13, the length at 17 and the name
  // at 20. The X in column 55 marks the no-show.
  EXPECT_EQ(rows[0],
            " DRA 199401101415120SMITH,JOHN         X1 99213Y2 90801X"
            "Harbor Street C"
            "R-100     (207)555-0101(207)555-0102Dr. Kay   19931201199401101994030119610704"
            "Adult                    Insured                  ");
  EXPECT_EQ(rows[1].substr(0, 56), " DRB 199401110800 45JONES,MARY         Z3               ");
  // 56 columns up to the no-show mark and 15 of office name put the client's number at 71.
  EXPECT_EQ(rows[1].substr(71, 10), "R-200     ");
  // Four dates of 8 characters from column 117, after the number (10), two phones (13 each) and
  // the referral (10).
  EXPECT_EQ(rows[1].substr(117, 32), std::string(32, ' '));  // blank dates stay blank
  EXPECT_FALSE(term.seen("Export?"));
  EXPECT_FALSE(std::filesystem::exists(office / "EXPONEW.DBF"));
  // Looking up clients for the export must not change which client is current.
  EXPECT_EQ(client.record, 0);
}

TEST_F(Export, FromTheMenuTheFoldersViewedAreNotHeldInMemoryAfterwards) {
  book(appt().on(day(1994, 1, 10)).at(9 * 60).client(1));
  book(appt().provider(2).on(day(1994, 1, 11)).at(8 * 60).client(2));
  const std::filesystem::path file = std::filesystem::canonical(office.dir) / files.clients.fileName();
  ASSERT_EQ(files.clients.view(2).number(), 2);
  // Without this the final check for 0 could pass on a file that was never mapped.
  ASSERT_GT(rixtest::residentKb(file), 0) << "a view maps the file in";
  term.press({Down, Enter});  // "Yes"
  const reports::ExportResult result = reports::exportAppointments(env);
  EXPECT_TRUE(result.written);
  EXPECT_EQ(result.records, 2);
  EXPECT_EQ(rixtest::residentKb(file), 0);
}

TEST_F(Export, EachExportReplacesThePreviousOne) {
  run.exportAtStart = true;
  book(appt().on(day(1994, 1, 10)).at(9 * 60).client(1));
  book(appt().on(day(1994, 1, 11)).at(9 * 60).client(1));
  reports::exportAppointments(env);
  // Shows that the first export held both rows, so the single row later comes from replacement.
  ASSERT_EQ(exported().size(), 2u);
  store.deleteAppt(1, day(1994, 1, 10), 9 * 60, 1);
  reports::exportAppointments(env);
  const auto rows = exported();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].substr(5, 8), "19940111");
  const std::string ics = rixtest::fileBytes(office / "EXPORT.ICS");
  EXPECT_EQ(ics.find("DTSTART:20940110"), std::string::npos);
  EXPECT_NE(ics.find("DTSTART:19940111T090000"), std::string::npos);
}

TEST_F(Export, FromTheMenuAsksFirst) {
  book(appt().on(day(1994, 1, 10)).at(9 * 60).client(1));
  term.press(Enter);  // "No" is listed first
  EXPECT_FALSE(reports::exportAppointments(env).written);
  EXPECT_TRUE(term.seen("Export?"));
  // A refused export must not create the file.
  EXPECT_FALSE(std::filesystem::exists(office / "EXPORT.DBF"));
  term.press({Down, Enter});
  EXPECT_TRUE(reports::exportAppointments(env).written);
  EXPECT_EQ(exported().size(), 1u);
}

TEST_F(Export, TheCalendarHoldsOneEventPerExportedAppointment) {
  run.exportAtStart = true;
  book(appt().on(day(1994, 1, 10)).at(14 * 60 + 15).length(120).client(1).services(1, 2));
  book(appt().provider(2).on(day(1994, 1, 11)).at(8 * 60).length(45).client(2).last("JONES").first("MARY"));
  book(book::makeBlock(2, day(1994, 1, 11), 12 * 60, 60));
  reports::exportAppointments(env);
  // The loop below searches again from the place of each removal, so a fold that comes to stand
  // there is found too.
  std::string ics = rixtest::fileBytes(office / "EXPORT.ICS");
  // Long lines are folded (CR LF and a blank); read them whole.
  for (std::size_t at = ics.find("\r\n "); at != std::string::npos; at = ics.find("\r\n ", at)) ics.erase(at, 3);
  auto count = [&](const std::string& what) {
    int n = 0;
    for (std::size_t at = ics.find(what); at != std::string::npos; at = ics.find(what, at + 1)) ++n;
    return n;
  };
  // Three bookings, but the block gives no event.
  EXPECT_EQ(count("BEGIN:VEVENT"), 2);
  EXPECT_EQ(ics.rfind("BEGIN:VCALENDAR", 0), 0u);
  // The line end in the pattern also rules out a zone suffix: 14 * 60 + 15 is written as plain
  // 14:15.
  EXPECT_NE(ics.find("DTSTART:19940110T141500\r\n"), std::string::npos);
  EXPECT_NE(ics.find("DURATION:PT2H\r\n"), std::string::npos);
  EXPECT_NE(ics.find("SUMMARY:JOHN SMITH - Dr. Ames\r\n"), std::string::npos);
  // Calendar text escapes commas with a backslash, hence the doubled one in the literal.
  EXPECT_NE(ics.find("Services: X1 Exam (99213)\\, Y2 Follow-up (90801)"), std::string::npos);
  EXPECT_NE(ics.find("LOCATION:Harbor Street Clinic\\, 12 Harbor Street\\, Portland\\, ME 04101\r\n"),
            std::string::npos);
}

}  // namespace
