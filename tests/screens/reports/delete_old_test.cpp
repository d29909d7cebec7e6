#include "reports/delete_old.h"

#include <gtest/gtest.h>

#include "dbase/record_layer.h"
#include "reports/archive_file.h"
#include "screens/reports/book_office.h"

namespace {

using namespace platform::keys;
using rixtest::BookOffice;
using rixtest::appt;
using rixtest::day;

struct DeleteOld : BookOffice {
  reports::DeleteOldEnv env{tk, store, files, run, config, client};

  // The cut-off typed, then "Yes" at "Delete?" (No is listed first).
  void typeCutOff(const std::string& digits) {
    term.type(digits);
    term.press(Enter);
    term.press({Down, Enter});
  }
  // The book as the next start reads it.
  std::vector<book::ApptEntry> savedBook() {
    book::BookTables loaded;
    loaded.loadBookBytes(rixtest::fileBytes(office / "APPTS.SCH"), 2800);
    std::vector<book::ApptEntry> out;
    for (int i = 1; i < loaded.apptCount(); ++i) out.push_back(loaded.entry(i));
    return out;
  }
};

TEST_F(DeleteOld, TextArchiveHoldsEachAppointmentAsOneLineAndTheBookKeepsTheRest) {
  config.exportType = "A";
  book(appt().on(day(1993, 12, 30)).at(9 * 60 + 30).length(120).client(1).services(1, 2));
  book(appt().on(day(1993, 12, 31)).at(14 * 60).client(2).last("JONES").first("MARY").services(3).noShow());
  book(book::makeBlock(1, day(1993, 12, 31), 12 * 60, 60));
  book(appt().on(day(1994, 1, 3)).at(10 * 60).length(15).client(1));
  book(appt().provider(2).on(day(1993, 11, 2)).at(8 * 60).length(45).client(3).last("LEE").first("ANN").services(0, 2));
  book(appt().provider(2).on(day(1994, 1, 12)).at(8 * 60).length(45).client(3).last("LEE").first("ANN"));
  typeCutOff("123193");
  reports::deleteOldAppointments(env);

  EXPECT_EQ(rixtest::fileBytes(office / "AD123193.ASC"),
            "DRA 199312300930120SMITH,JOHN         X1 99213Y2 90801 \r\n"
            "DRA 199312311400 30JONES,MARY         Z3              X\r\n"  // Z3 left the service file
            "DRB 199311020800 45LEE,ANN                    Y2 90801 \r\n");
  const auto kept = savedBook();
  ASSERT_EQ(kept.size(), 2u);  // the block went unarchived; both providers' old entries went
  EXPECT_EQ(kept[0].date, day(1994, 1, 3));
  EXPECT_EQ(kept[1].date, day(1994, 1, 12));
  EXPECT_EQ(run.currentProvider(), 2);  // at the last entry removed
  EXPECT_EQ(run.viewDate(), day(1993, 11, 2));
  // The count of entries looked at (all six) stands in the box after its label.
  EXPECT_EQ(text(13, 29, 20), "Processing Appt# 6  ");
  EXPECT_EQ(text(7, 23, 27), "ENTER DATE TO DELETE THRU: ");
  EXPECT_TRUE(term.seen("RIX / DELETE APPOINTMENTS"));
}

// The text archive is the only copy of what it holds once the book is
// saved: a second deletion through the same date adds to it.
TEST_F(DeleteOld, ASecondTextArchiveOfTheSameDateKeepsTheFirstOnesLines) {
  config.exportType = "A";
  book(appt().on(day(1993, 12, 30)).at(9 * 60).client(1));
  typeCutOff("123193");
  reports::deleteOldAppointments(env);
  const std::string first = rixtest::fileBytes(office / "AD123193.ASC");
  ASSERT_EQ(first.size(), 57u);
  // booked on a past day since
  book(appt().provider(2).on(day(1993, 12, 1)).at(8 * 60).length(15).client(3).last("LEE").first("ANN"));
  typeCutOff("123193");
  reports::deleteOldAppointments(env);
  EXPECT_EQ(rixtest::fileBytes(office / "AD123193.ASC"),
            first + "DRB 199312010800 15LEE,ANN                             \r\n");
  EXPECT_TRUE(savedBook().empty());
}

TEST_F(DeleteOld, RecordArchiveOfKindD) {
  config.exportType = "D";
  book(appt().provider(2).on(day(1993, 12, 30)).at(9 * 60 + 30).length(120).client(1).services(1, 2).noShow());
  typeCutOff("123193");
  reports::deleteOldAppointments(env);
  dbase::RecordLayer layer{[] { return platform::CivilDate{1994, 1, 10}; }};
  dbase::Handle h = 0;
  ASSERT_EQ(layer.DbOpen(office / "AD123193.DBF", h), 0);
  dbase::DbFileInfo info;
  layer.DbInfo(h, info);
  EXPECT_EQ(info.recordCount, 1);
  EXPECT_EQ(info.recordLength, 56);
  std::string buffer;
  ASSERT_EQ(layer.DbRead(h, 1, buffer), 0);
  EXPECT_EQ(buffer, " DRB 199312300930120SMITH,JOHN         X1 99213Y2 90801X");
  layer.DbClose(h);
  EXPECT_TRUE(savedBook().empty());
  EXPECT_FALSE(std::filesystem::exists(office / "AD12NEW.DBF"));
}

TEST_F(DeleteOld, AnExistingRecordArchiveStopsTheDeletion) {
  config.exportType = "D";
  book(appt().on(day(1993, 12, 30)).at(9 * 60).client(1));
  rixtest::writeBytes(office / "AD123193.DBF", "earlier archive");
  typeCutOff("123193");
  term.press(Enter);  // the "already exists!" box
  reports::deleteOldAppointments(env);
  EXPECT_TRUE(term.seen("Data file: AD123193.DBF already exists!"));
  EXPECT_EQ(rixtest::fileBytes(office / "AD123193.DBF"), "earlier archive");
  EXPECT_EQ(store.apptsInBook(), 1);
  EXPECT_FALSE(std::filesystem::exists(office / "APPTS.SCH"));
}

// A run cut short between the archive and the book's save leaves the whole
// archive beside the old book. That cut-off is then refused, but another
// date goes through, and no file has to be removed by hand: every entry
// ends in an archive, the earlier one stays as it was.
TEST_F(DeleteOld, AfterARunCutShortBeforeTheSaveAnotherDateIsTheWayOut) {
  config.exportType = "D";
  book(appt().on(day(1993, 12, 30)).at(9 * 60).client(1));
  book(appt().on(day(1993, 12, 31)).at(9 * 60).client(2).last("JONES").first("MARY"));
  book(appt().provider(2).on(day(1994, 1, 3)).at(9 * 60).client(3).last("LEE").first("ANN"));
  book(appt().provider(2).on(day(1994, 1, 12)).at(9 * 60).client(3).last("LEE").first("ANN"));
  const std::string oldBook = store.bookBytes();
  ASSERT_TRUE(reports::deleteThrough(env, day(1993, 12, 31)));
  const std::string firstArchive = rixtest::fileBytes(office / "AD123193.DBF");
  rixtest::writeBytes(office / "APPTS.SCH", oldBook);
  store.loadBookBytes(oldBook, 2800);

  typeCutOff("123193");
  term.press(Enter);      // "already exists!"
  typeCutOff("123093");   // the day before
  typeCutOff("010594");   // or a later one
  for (int run = 0; run < 3; ++run) reports::deleteOldAppointments(env);

  EXPECT_TRUE(term.seen("Data file: AD123193.DBF already exists!"));
  EXPECT_EQ(rixtest::fileBytes(office / "AD123193.DBF"), firstArchive);
  auto archived = [&](const char* name) {
    dbase::RecordLayer layer{[] { return platform::CivilDate{1994, 1, 10}; }};
    dbase::Handle h = 0;
    std::vector<std::string> out;
    if (layer.DbOpen(office / name, h) != 0) return out;
    dbase::DbFileInfo info;
    layer.DbInfo(h, info);
    std::string buffer;
    for (double n = 1; n <= info.recordCount && layer.DbRead(h, n, buffer) == 0; ++n) out.push_back(buffer.substr(5, 8) + buffer.substr(20, 10));
    layer.DbClose(h);
    return out;
  };
  EXPECT_EQ(archived("AD123093.DBF"), (std::vector<std::string>{"19931230SMITH,JOHN"}));
  EXPECT_EQ(archived("AD010594.DBF"), (std::vector<std::string>{"19931231JONES,MARY", "19940103LEE,ANN   "}));
  const auto kept = savedBook();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].date, day(1994, 1, 12));
}

TEST_F(DeleteOld, ACutOffOfTodayOrLaterIsRefusedAndAskedAgain) {
  book(appt().on(day(1994, 1, 10)).at(9 * 60).client(1));
  for (const char* digits : {"011094", "021594"}) {
    typeCutOff(digits);
    term.press(Enter);  // the message
  }
  term.press(Esc);  // at the date again
  reports::deleteOldAppointments(env);
  EXPECT_TRUE(term.seen("You are trying to delete appts on or past today"));
  EXPECT_EQ(store.apptsInBook(), 1);
  EXPECT_FALSE(std::filesystem::exists(office / "AD011094.ASC"));
  EXPECT_FALSE(std::filesystem::exists(office / "APPTS.SCH"));
}

TEST_F(DeleteOld, NoAtTheQuestionDeletesNothing) {
  book(appt().on(day(1993, 12, 30)).at(9 * 60).client(1));
  term.type("123193");
  term.press({Enter, Enter});  // "No"
  reports::deleteOldAppointments(env);
  EXPECT_EQ(store.apptsInBook(), 1);
  EXPECT_FALSE(std::filesystem::exists(office / "AD123193.ASC"));
}

TEST_F(DeleteOld, EntriesOfProvidersNotLoadedStay) {
  // A book written when a third provider was loaded.
  book::BookTables wider;
  wider.setProviders({{"DRA "}, {"DRB "}, {"DRC "}}, 16);
  wider.loadBookBytes("", 2800);
  wider.addAppt(appt().on(day(1993, 12, 1)).at(9 * 60).client(1));
  wider.addAppt(appt().provider(3).on(day(1993, 12, 1)).at(9 * 60).client(1));
  store.loadBookBytes(wider.bookBytes(), 2800);
  config.exportType = "A";
  typeCutOff("123193");
  reports::deleteOldAppointments(env);
  const auto kept = savedBook();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].provider, 3);
  EXPECT_EQ(rixtest::fileBytes(office / "AD123193.ASC").size(), 57u);
}

TEST(ArchiveName, IsTheCutOffAsMMDDYY) {
  EXPECT_EQ(reports::archiveBaseName(dates::makeDate(1993, 12, 31)), "AD123193");
  EXPECT_EQ(reports::archiveBaseName(dates::makeDate(2001, 2, 3)), "AD020301");
}

}  // namespace
