// Backup and exit, Load new release, Time Analysis, the information screen
// and the address alignment page.
#include <gtest/gtest.h>

#include <algorithm>

#include <sys/stat.h>

#include <fstream>

#include "app/backup.h"
#include "app/information.h"
#include "app/release.h"
#include "office_fixture.h"
#include "platform/errors.h"
#include "screens/reports/book_office.h"
#include "support/recording_terminal.h"
#include "support/test_office.h"

namespace {

using namespace platform::keys;
using rixtest::appt;
namespace fs = std::filesystem;

// Two folders inside the office stand in for drives A and B, named through RIX_DRIVE_A and
// RIX_DRIVE_B as a user would name them. The order of the members matters: the folder paths go
// into the environment, and the environment goes into drives, so each must be declared before the
// one built from it.
struct Floppies : ::testing::Test, rixtest::TestOffice {
  fs::path driveA = office / "floppy-a", driveB = office / "floppy-b";
  platform::Environment floppyDrives{{{"RIX_DRIVE_A", driveA.string()}, {"RIX_DRIVE_B", driveB.string()}}};
  platform::Drives drives{floppyDrives, office.dir};

  Floppies() {
    fs::create_directories(driveA);
    fs::create_directories(driveB);
    // A book of 40 entries of 23 bytes, 920 bytes in all. The backup tests compare bytes only, so
    // the entries need not be real bookings.
    rixtest::writeBytes(office / "APPTS.SCH", std::string(23 * 40, '\x11'));
  }
};

TEST_F(Floppies, BackupOnTheThirdOfJanuaryIsAPPT0103OnB) {
  clock.setSystemDate({1994, 1, 3});
  // The blank after the colon is deliberate: a padded setting must still find drive B.
  config.backupDrive = "B: ";
  term.press({Enter, Enter});  // "Put disk in B:", then nothing more is asked
  EXPECT_EQ(app::backupBook({tk, drives, config, office.dir}), app::BackupResult::Copied);
  // The name is made from month and day, two digits each: 3 January gives 0103 and 21 May gives
  // 0521. The year is not in it, so the same day of another year has the same name.
  EXPECT_EQ(rixtest::fileBytes(driveB / "APPT0103.SCH"), rixtest::fileBytes(office / "APPTS.SCH"));
  EXPECT_FALSE(fs::exists(driveB / "APPT0103.TMP"));
  EXPECT_EQ(term.bellCount(), 1);
  EXPECT_EQ(app::backupFileName({2026, 5, 21}), "APPT0521.SCH");
}

// An empty folder afterwards shows that not even a temporary file was begun before the question
// was answered.
TEST_F(Floppies, EscAtPutDiskCopiesNothing) {
  config.backupDrive = "A:";
  term.press(Esc);
  EXPECT_EQ(app::backupBook({tk, drives, config, office.dir}), app::BackupResult::Cancelled);
  EXPECT_TRUE(fs::is_empty(driveA));
}

TEST_F(Floppies, NoDriveAndADriveNotReady) {
  term.press(Enter);
  EXPECT_EQ(app::backupBook({tk, drives, config, office.dir}), app::BackupResult::NoDrive);
  // With its folder gone the drive counts as not ready. The backup must ask again and not make the
  // folder itself, which the last check of this test confirms.
  fs::remove(driveA);
  config.backupDrive = "A:";
  term.press({Enter, Esc});  // "Put disk in A:", then Esc at "not ready"
  EXPECT_EQ(app::backupBook({tk, drives, config, office.dir}), app::BackupResult::Cancelled);
  EXPECT_FALSE(fs::exists(driveA));
}

// A drive that does not exist is said, and the copy is still tried, so its
// error is the last word, as on any failed copy.
TEST_F(Floppies, ADriveThatDoesNotExistEndsInTheCopyError) {
  // This test needs its own terminal and toolkit, because it checks the messages that were shown
  // along the way and not just the final page.
  rixtest::RecordingTerminal seen(clock);
  ui::Toolkit local(seen, clock);
  local.InitScreenAndKeys();
  const platform::Environment unset{{}};
  // No variable names drive A and the media folder given here does not exist, so the drive cannot
  // be found either way.
  platform::Drives none{unset, office.dir, {office / "no-media"}};
  config.backupDrive = "A:";
  seen.press({Enter, Enter, Enter});  // "Put disk in A:", "invalid drive ...", the copy error
  EXPECT_EQ(app::backupBook({local, none, config, office.dir}), app::BackupResult::Failed);
  EXPECT_TRUE(seen.seen("invalid drive - no disk is mounted; name its folder in RIX_DRIVE_A"));
  EXPECT_TRUE(seen.seen("Copying file..."));
  EXPECT_TRUE(seen.seen("File copy error  15"));
  EXPECT_EQ(seen.keysLeft(), 0u);
}

TEST_F(Floppies, AFailedCopySaysSoAndKeepsTheDaysEarlierBackup) {
  clock.setSystemDate({1994, 1, 3});
  config.backupDrive = "A:";
  fs::create_directories(driveA / "APPT0103.SCH");  // a folder where the copy must go
  term.press({Enter, Enter});
  EXPECT_EQ(app::backupBook({tk, drives, config, office.dir}), app::BackupResult::Failed);
  // The folder plays the earlier backup: a failed copy must leave whatever holds the final name
  // and still clear away its own .TMP file.
  EXPECT_TRUE(fs::is_directory(driveA / "APPT0103.SCH"));
  EXPECT_FALSE(fs::exists(driveA / "APPT0103.TMP"));
}

// A finished update leaves loadNewRelease by throwing ProgramEnd, while a declined one returns
// normally. The tests below tell the two apart by that.
struct Release : Floppies {
  platform::Shell shell;
  app::ReleaseEnv env{tk, term, shell, drives, run, office.dir};
};

TEST_F(Release, WithoutUpdateBatEveryFileIsCopiedWhole) {
  rixtest::writeBytes(driveA / "RIX.HLP", "new help");
  rixtest::writeBytes(driveA / "NEWFILE.TXT", std::string(5000, 'n'));
  fs::create_directories(driveA / "SUBDIR");
  term.press({Enter, Enter, Enter});  // "A:", "Put UPDATE disk", "Update completed"
  EXPECT_THROW(app::loadNewRelease(env), platform::ProgramEnd);
  EXPECT_EQ(rixtest::fileBytes(office / "RIX.HLP"), "new help");
  EXPECT_EQ(rixtest::fileBytes(office / "NEWFILE.TXT"), std::string(5000, 'n'));
  // Only plain files at the top of the disk are copied; a folder there is passed over.
  EXPECT_FALSE(fs::exists(office / "SUBDIR"));
  // A plain copy never hands the terminal to the shell; the UPDATE.BAT test expects exactly one
  // such hand-over.
  EXPECT_EQ(term.suspendCount(), 0);
}

TEST_F(Release, UpdateBatRunsWithTheShellInTheOfficeDirectory) {
  // The script notes its working directory in a file, then writes one line to standard output and
  // one to standard error, so the test can check both where it ran and what became of its output.
  rixtest::writeBytes(driveB / "UPDATE.BAT",
                      "pwd > WHERE.TXT\necho copied RIX.EXE\necho 'cp: cannot stat A:X.DAT' >&2\n");
  term.press({Down, Enter, Enter, Enter});  // "B:"
  EXPECT_THROW(app::loadNewRelease(env), platform::ProgramEnd);
  // The path is made canonical because a temporary folder may be reached through a link, and pwd
  // could then print another spelling of it.
  EXPECT_EQ(rixtest::fileBytes(office / "WHERE.TXT"), fs::canonical(office.dir).string() + "\n");
  EXPECT_EQ(term.suspendCount(), 1);
  EXPECT_FALSE(fs::exists(office / "UPDATE.BAT"));
  // What it printed, errors included, is still to be read under the
  // closing message.
  EXPECT_EQ(rowText(16).substr(0, 16), "copied RIX.EXE  ");
  // The error line comes directly below the normal output on row 16, so both streams reach the
  // same screen in the order written.
  EXPECT_EQ(rowText(17).substr(0, 23), "cp: cannot stat A:X.DAT");
}

// Both calls stand outside any EXPECT_THROW: if either ended the program, the exception would fail
// the test.
TEST_F(Release, DontUpdateOrEscLeavesEverythingAsItWas) {
  rixtest::writeBytes(driveA / "RIX.HLP", "new help");
  term.type("d");  // "Don't update"
  app::loadNewRelease(env);
  term.press({Enter, Esc});  // "A:", Esc at "Put UPDATE disk"
  app::loadNewRelease(env);
  EXPECT_FALSE(fs::exists(office / "RIX.HLP"));
  EXPECT_NE(rowText(1).find("RIXPLAN / PROGRAM UPDATING"), std::string::npos);
}

TEST(TimeAnalysis, TheSampleOfficeStartsItWithSlashS) {
  EXPECT_EQ(app::timeAnalysisCommand(true), "./VEVOVOZ.COM /S");
  EXPECT_EQ(app::timeAnalysisCommand(false), "./VEVOVOZ.COM");
}

struct TimeAnalysisRun : rixtest::OfficeRun {};

TEST_F(TimeAnalysisRun, RunsInTheOfficeWithSlashSAndTheTablesComeBack) {
  {
    std::ofstream script(dir / "VEVOVOZ.COM");
    script << "#!/bin/sh\necho \"args:$*\" > TA.OUT\n";
  }
  ::chmod((dir / "VEVOVOZ.COM").c_str(), 0755);
  // /S and /F together skip the date and update questions, so the reminder is the only key wait
  // before the menu.
  term.press(Enter);  // reminder
  term.type("st");    // Special / Time Analysis
  term.type("qe");
  EXPECT_EQ(run("/S /F"), 0);
  // Only /S is handed on to the command; /F stays with this program.
  EXPECT_EQ(rixtest::fileBytes(dir / "TA.OUT"), "args:/S\n");
  EXPECT_TRUE(term.seen("Loading Time Analysis..."));
  // The provider table must be filled again once the command has returned to the menu.
  EXPECT_GT(program->bookStore().providerCount(), 0);
}

struct Information : rixtest::BookOffice {};

TEST_F(Information, TheOfficeTheReleaseAndTheCounts) {
  openClients({{{"LASTNAME", "ONE"}}, {{"LASTNAME", "TWO"}}});
  book(appt().on(rixtest::day(1994, 1, 10)).at(9 * 60).client(1).last("ONE").first(""));
  config.officeInfo = {"", "12 Harbor Street", "", ""};
  // The key is queued before the call because the screen waits for one before it returns.
  term.press(Enter);
  app::showInformation({tk, run, config, store, files, office.dir});
  EXPECT_EQ(text(1, 1, 80), std::string(28, ' ') + "INFORMATION/WHAT'S NEW" + std::string(30, ' '));
  EXPECT_EQ(text(4, 1, 8), "User:   ");  // an empty office name: nothing after it
  EXPECT_EQ(text(5, 1, 24), "       12 Harbor Street ");
  const char* lines[] = {"Release: 4.1.0", "Providers: 2 ", "Clients  : 2 ", "Services : 3 ", "Calendars: 0 ",
                         "Apptments: 2 "};
  // Each expected line is padded with blanks and cut to 20 columns, so leftover characters after a
  // value would fail too. The six lines are rows 9 to 14.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(text(9 + i, 1, 20), (lines[i] + std::string(20, ' ')).substr(0, 20)) << i;
  EXPECT_EQ(text(15, 1, 6), "SM: 0 ");
  // The figures for MM and disk space depend on the machine, so only their labels and the unit are
  // compared.
  EXPECT_EQ(text(15, 7, 4), "MM: ");
  EXPECT_EQ(text(16, 1, 12), "Disk space: ");
  EXPECT_NE(text(16, 1, 80).find(" bytes"), std::string::npos);
  EXPECT_EQ(text(18, 1, 67), " NOTE: For information on new or improved features, press F1 now...");
}

// Prints the page into a string for the given slip positions; the channel is closed before the
// string is returned.
std::string alignmentPage(int returnRow, int returnCol, int addressRow, int addressCol) {
  settings::ConfigSettings config;
  config.officeInfo = {"Harbor Street Clinic", "12 Harbor Street", "Portland, ME 04101", "(207)555-0100"};
  config.slipReturnRow = returnRow;
  config.slipReturnCol = returnCol;
  config.slipAddressRow = addressRow;
  config.slipAddressCol = addressCol;
  std::string out;
  ui::OutputChannel channel = ui::OutputChannel::toText(out);
  app::printAlignmentPage(channel, config);
  channel.close();
  return out;
}

TEST(AlignmentPage, TheExampleOfTheManual) {
  // Column 1 holds the last digit of the row number, so row 10 shows 0. A return column of 40
  // leaves 38 blanks after that digit, and an address column of 5 leaves three.
  const std::string office = std::string(38, ' ');  // columns 2 to 39
  const std::string address = "   ADDRESS  ";
  EXPECT_EQ(alignmentPage(3, 40, 10, 5),
            "123456789 123456789 123456789 123456789\n"
            "2\n"
            "3" + office + "Harbor Street Clinic\n"
            "4" + office + "12 Harbor Street\n"
            "5" + office + "Portland, ME 04101\n"
            "6" + office + "(207)555-0100\n"
            "7\n8\n9\n"
            "0" + address + "1 .............." + std::string(30, ' ') + "I.D.# 1234567890\n"
            "1" + address + "2 ..............\n"
            "2" + address + "3 ..............\n"
            "\f");
}

// A hand-edited RIX.CFG with 32767 in the four positions prints a page of
// about the usual length: rows and columns are kept within a page, as on
// the slip.
TEST(AlignmentPage, RunawayPositionsStayOnThePage) {
  // 32767 is the largest signed 16-bit number; taken literally it would feed tens of thousands of
  // lines.
  const std::string page = alignmentPage(32767, 32767, 32767, 32767);
  EXPECT_LT(std::count(page.begin(), page.end(), '\n'), 80);
  EXPECT_EQ(page.back(), '\f');
}

TEST(AlignmentPage, AnAddressInsideTheReturnBlockFollowsIt) {
  // The return block takes rows 3 to 6, so an address asked for at row 5 moves down to rows 7 to
  // 9.
  const std::string page = alignmentPage(3, 40, 5, 5);
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = page.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(page.substr(at, end - at));
  // The closing form feed has no newline after it and is not collected, leaving nine lines;
  // lines[i] is row i + 1. The count is asserted first because the checks below index into the
  // list.
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[5], "6" + std::string(38, ' ') + "(207)555-0100");
  EXPECT_EQ(lines[6].substr(0, 16), "7   ADDRESS  1 .");
  EXPECT_EQ(lines[8].substr(0, 16), "9   ADDRESS  3 .");
}

}  // namespace
