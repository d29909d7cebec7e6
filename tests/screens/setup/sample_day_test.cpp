// The sample office's day on the day schedule screen, as a "/S" run opens
// it: provider 1 on 08/08/88 looks like a real office's morning.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "book/day/day_screen.h"
#include "sample_office.h"
#include "support/test_book.h"

namespace {

namespace keys = platform::keys;

// Builds the sample office in the test's folder, opens the day schedule on it and compares the
// finished screen with a fixed morning. The view date, title label, tables and settings must all
// be in place before openDaySchedule draws from them. That call returns once the scripted Esc is
// read, so the key has to be queued first. The checks then read the page left behind, the time
// rows through timeRows.
class SampleDay : public ::testing::Test, public rixtest::TestBook {
 protected:
  SampleDay() : TestBook({.sample = true}) {}

  std::vector<std::string> timeRows() const {
    std::vector<std::string> out;
    for (int r = 6; r <= 22; ++r) {
      std::string s = text(r, 3, 52);
      // On an all-blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the row
      // becomes an empty string.
      s.erase(s.find_last_not_of(' ') + 1);
      out.push_back(s);
    }
    return out;
  }
};

TEST_F(SampleDay, ProviderOneOnTheSampleDay) {
  ASSERT_TRUE(makeSampleOffice(dir));
  run.setViewDate(dates::makeDate(1988, 8, 8));
  run.titleLabel = "** Sample data **";
  ASSERT_TRUE(store.loadTables(files, 2800));
  // The settings of a new office's RIX.CFG.
  config.minIncrement = 15;
  config.normalStart = 9 * 60;
  config.providerTitle = "Provider";

  term.press(keys::Esc);
  book::openDaySchedule(book::DayScreenEnv{tk, store, files, run, config, client, printer, form});

  EXPECT_EQ(text(3, 3, 52), "PROVIDER: Dr. R. Anderson (ANDR)  CLIENT:  **NONE** ");
  EXPECT_EQ(text(4, 21, 17), "Mon. Aug. 8, 1988");
  const std::string M = "\xDE  ";  // the working-hours mark
  // The first literal is split after \x10 because a hex escape takes every hex digit that follows,
  // and would swallow the A and both Bs of ABBOTT.
  const std::vector<std::string> want = {
      " 8:00 \xDE \x10" "ABBOTT,MARGAR       PHY  LAB",
      " 8:30 " + M + "BAKER,THOMAS        EST",
      " 8:45 " + M + "CASTILLO,ROSA       EST       N/S",
      " 9:00 " + M + "DAWSON,HENRY        NPE",
      " 9:45 \xDE",
      "10:00 " + M + "FISCHER,WALTER      CON",
      "      " + M + "ELLIS,KAREN         CON",
      "10:30 " + M + "GARCIA,ELENA        IMM           P/L",
      "10:45 \xDE",
      "11:00 " + M + "HUGHES,DAVID        PHY  ECG",
      "11:30 " + M + "ITO,KENJI           EST",
      "11:45 \xDE",
      "12:00p   -NOT AVAILABLE-",
      " 1:00p" + M + "JENSEN,LINDA        EST  LAB",
      " 1:15p" + M + "KOWALSKI,PETER      FLU",
      " 1:30p\xDE",
      " 1:45p\xDE",
  };
  EXPECT_EQ(timeRows(), want);
  EXPECT_EQ(text(6, 11, 1), "\x10");
  EXPECT_EQ(text(1, 34, 17), "** Sample data **");
}

}  // namespace
