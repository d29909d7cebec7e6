// F10 of the day schedule screen: the client's appointments on the screen
// with paging, the print-later flags, the no-show flag on groups and blocks,
// and the slip reaching the printer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "book/day/day_screen.h"
#include "platform/files.h"
#include "records/record_files.h"
#include "screens/book/day_fixture.h"
#include "screens/clients/clients_fixture.h"

namespace {

namespace fs = std::filesystem;
namespace keys = platform::keys;
using rixtest::appt;
using rixtest::BookBuilder;
using rixtest::hm;
using rixtest::mdy;

const dates::PackedDate Aug8 = mdy(8, 8, 1988);

class ClientAppts : public rixtest::DayFixture {
 protected:
  ClientAppts() {
    config.minIncrement = 30;
    config.normalStart = hm(9, 0);
    config.providerTitle = "Provider";
    config.slipReturnRow = 2;
    config.slipReturnCol = 5;
    config.slipAddressRow = 8;
    config.slipAddressCol = 5;
    run.setCurrentProvider(1);
    // Clients 1 (ANN LEE) and 2 (BO KIM) in the client file.
    rixtest::openClientFile(files, dir,
                            {{{"REG_NUMBER", "0000000001"}, {"LASTNAME", "LEE"}, {"FIRSTNAME", "ANN"}},
                             {{"REG_NUMBER", "0000000002"}, {"LASTNAME", "KIM"}, {"FIRSTNAME", "BO"}}},
                            form, config);
  }
  ~ClientAppts() override { files.CloseAllRecordFiles(); }

  // F10 and a choice of the menu, after the keys that move the cursor.
  void chooseAfter(std::vector<platform::Key> moves, int choice) {
    for (platform::Key k : moves) term.press(k);
    term.press(keys::F10);
    for (int i = 1; i < choice; ++i) term.press(keys::Down);
    term.press(keys::Enter);
  }
};

TEST_F(ClientAppts, TwentyFiveAppointmentsOnTheScreenPageAfterSeventeen) {
  BookBuilder b(2);
  for (int d = 0; d < 25; ++d)
    b.book(appt().provider(1 + d / 20).on(*dates::addDays(Aug8, d)).at(hm(9, 0)).client(1).last("LEE").first("ANN"));
  use(b);
  std::vector<std::string> first, second;
  chooseAfter({}, 1);
  term.press({keys::Enter, keys::Enter});  // the picker offers the row's client
  term.pause(2);                           // at the page prompt
  snapshotAt(1, first, "first");
  term.press(keys::PgDn);
  term.pause(2);                           // at the key after the listing
  snapshotAt(3, second, "second");
  term.press(keys::Enter);
  open();

  ASSERT_EQ(first.size(), 25u);
  EXPECT_EQ(first[0], std::string(29, ' ') + "CLIENT:   ANN LEE #0000000001");
  EXPECT_EQ(first[3], std::string(13, ' ') + "PROVIDER              DATE                      TIME");
  EXPECT_EQ(first[4], std::string(10, ' ') + std::string(60, '\xC4'));
  EXPECT_EQ(first[5], std::string(13, ' ') + "Provider 1     " + std::string(8, ' ') + "Mon. Aug. 8, 1988" +
                          std::string(8, ' ') + " 9:00");
  EXPECT_EQ(first[6], std::string(36, ' ') + "Tue. Aug. 9, 1988" + std::string(8, ' ') + " 9:00");
  EXPECT_EQ(first[21].substr(36, 17), "Wed. Aug. 24, 198");  // the 17th line
  EXPECT_EQ(first[22], "");
  EXPECT_NE(first[24].find("PgDn=see more appts    Esc=detail"), std::string::npos);

  ASSERT_EQ(second.size(), 25u);
  EXPECT_EQ(second[3], first[3]);
  EXPECT_EQ(second[5].substr(13, 15), "Provider 1     ");  // the provider again on a new page
  EXPECT_EQ(second[5].substr(36, 17), "Thu. Aug. 25, 198");
  EXPECT_EQ(second[7].substr(36, 17), "Sat. Aug. 27, 198");
  EXPECT_EQ(second[8].substr(13, 15), "Provider 2     ");
  EXPECT_EQ(second[8].substr(36, 17), "Sun. Aug. 28, 198");
  EXPECT_EQ(second[12].substr(36, 17), "Thu. Sep. 1, 1988");
  EXPECT_EQ(second[13], "");
  EXPECT_EQ(client.record, 1);
}

TEST_F(ClientAppts, EscAtThePagePromptGoesBackToTheDay) {
  BookBuilder b(1);
  for (int d = 0; d < 25; ++d)
    b.book(appt().on(*dates::addDays(Aug8, d)).at(hm(9, 0)).client(1).last("LEE").first("ANN"));
  use(b);
  chooseAfter({}, 1);
  term.press({keys::Enter, keys::Enter, keys::Esc});  // Esc at the prompt
  open();
  EXPECT_NE(rowText(1).find("RIX / APPOINTMENTS"), std::string::npos);
  EXPECT_EQ(text(6, 3, 6), " 9:00 ");
}

TEST_F(ClientAppts, OnScreenWithoutAClientListsNothing) {
  BookBuilder b(1);
  b.block(1, Aug8, hm(9, 0), 60).block(1, mdy(8, 9, 1988), hm(9, 0), 60);
  use(b);
  std::vector<std::string> shown;
  chooseAfter({keys::Down, keys::Down}, 1);  // an empty row
  term.press(keys::Esc);                     // no client picked
  term.pause(2);
  term.press(keys::Enter);                   // the key after the listing
  snapshotAt(1, shown);
  open();
  ASSERT_EQ(shown.size(), 25u);
  EXPECT_EQ(shown[0], std::string(29, ' ') + "CLIENT:");
  EXPECT_EQ(shown[5], "");
}

TEST_F(ClientAppts, SetPrintLaterMarksEveryAppointmentOfTheRowsClient) {
  BookBuilder b(2);
  b.book(appt().on(mdy(8, 1, 1988)).at(hm(9, 0)).client(2).last("KIM").first("BO"))
      .book(appt().on(Aug8).at(hm(9, 0)).client(2).last("KIM").first("BO"));
  b.book(appt().on(Aug8).at(hm(9, 30)).client(1).last("LEE").first("ANN"))
      .book(appt().provider(2).on(mdy(9, 1, 1988)).at(hm(9, 0)).client(2).last("KIM").first("BO"));
  use(b);
  chooseAfter({}, 3);
  term.pause(20);  // the " Set P/L Flags " box stands for a second
  open();
  for (int i = 1; i < store.apptCount(); ++i)
    EXPECT_EQ(store.entry(i).printLater(), store.entry(i).clientRecord == 2) << i;
  EXPECT_EQ(client.record, 2);
  EXPECT_EQ(text(3, 37, 15), "CLIENT: BO KIM ");
  EXPECT_EQ(text(6, 46, 3), "P/L");  // the day shows it
  EXPECT_TRUE(platform::fileExists(dir / "APPTS.SCH"));  // saved on leaving

  chooseAfter({}, 4);
  term.pause(20);
  open();
  for (int i = 1; i < store.apptCount(); ++i) EXPECT_FALSE(store.entry(i).printLater()) << i;
}

TEST_F(ClientAppts, SetPrintLaterOnAnEmptyRowOnlySoundsTheTone) {
  BookBuilder b(1);
  b.book(appt().on(Aug8).at(hm(9, 0)).client(2).last("KIM").first("BO"));
  use(b);
  chooseAfter({keys::Down}, 3);
  open();
  EXPECT_EQ(term.toneCount(1000, 2), 1);
  EXPECT_FALSE(store.entry(1).printLater());
  EXPECT_EQ(client.record, 0);
}

TEST_F(ClientAppts, FlipNoShowOnGroupsAndBlocks) {
  BookBuilder b(1);
  // A group at 09:00: BO KIM booked last stands first in the table.
  b.book(appt().on(Aug8).at(hm(9, 0)).client(1).last("LEE").first("ANN"))
      .book(appt().on(Aug8).at(hm(9, 0)).client(2).last("KIM").first("BO"));
  b.block(1, Aug8, hm(10, 0), 30);
  use(b);
  const auto flagsOf = [this](int client) {
    for (int i = 1; i < store.apptCount(); ++i)
      if (store.entry(i).clientRecord == client && store.entry(i).startTime == hm(9, 0)) return store.entry(i).flags;
    return std::uint8_t{0xFF};
  };
  chooseAfter({keys::Down}, 5);  // the group's second row: ANN LEE
  open();
  EXPECT_EQ(flagsOf(1), book::NoShowFlag);
  EXPECT_EQ(flagsOf(2), 0);
  EXPECT_EQ(text(7, 42, 4), "N/S ");

  chooseAfter({keys::Down}, 5);  // twice: as it was
  open();
  EXPECT_EQ(flagsOf(1), 0);

  // The block's row (10:00, the fourth row after 09:00, 09:00 and 09:30).
  chooseAfter({keys::Down, keys::Down, keys::Down}, 5);
  open();
  EXPECT_EQ(term.toneCount(1000, 2), 1);
  for (int i = 1; i < store.apptCount(); ++i) EXPECT_EQ(store.entry(i).flags, 0) << i;
}

TEST_F(ClientAppts, PrintSlipGoesToThePrinter) {
  BookBuilder b(1);
  b.book(appt().on(Aug8).at(hm(9, 0)).client(2).last("KIM").first("BO"));
  use(b);
  chooseAfter({}, 2);
  term.press({keys::Enter, keys::Enter});
  open();
  const std::string printed = platform::readWholeFile(dir / "LPT1.PRN").bytes;
  // The office block from line 2, the client from line 8, at column 5.
  EXPECT_EQ(printed.substr(0, 54), std::string(29, ' ') + "APPOINTMENT SCHEDULE\n    ");
  EXPECT_NE(printed.find("\n\n\n    BO KIM"), std::string::npos);
  EXPECT_NE(printed.find("Mon. Aug. 8, 1988" + std::string(9, ' ') + "9:00 \n\f"), std::string::npos);
  EXPECT_EQ(client.record, 2);

  // Esc in the picker prints nothing.
  fs::remove(dir / "LPT1.PRN");
  chooseAfter({}, 2);
  term.press(keys::Esc);
  open();
  EXPECT_FALSE(platform::fileExists(dir / "LPT1.PRN"));
}

}  // namespace
