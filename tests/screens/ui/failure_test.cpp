// The fatal error screen and the printer and drive readiness checks, over
// real printer and drive layers pointed at a temporary folder.
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/errors.h"
#include "support/ui_fixture.h"
#include "ui/failure/device_checks.h"
#include "ui/failure/fatal_error.h"
#include "support/temp_office.h"

namespace {

namespace fs = std::filesystem;
using platform::charKey;
namespace keys = platform::keys;

// Runs the fatal error screen and the printer and drive checks against temporary folders, with
// every key queued before the call that will read it. Printer and drive settings go in through
// env, so each case decides whether its device is ready by naming a folder, file or command that
// exists or does not. The two readiness checks show a box, wait for a key and test again until the
// device answers or Esc is pressed. Keys left, bell count and returned message together show how
// many rounds took place.
std::string repeat(int n, char c) { return std::string(static_cast<std::size_t>(n), c); }
const std::string V = "\xBA";

class FailureScreen : public rixtest::UiFixture {
 protected:
  platform::Environment env(std::map<std::string, std::string, std::less<>> values) const {
    // emplace adds PATH only where the caller gave none. The printer cases that name a command
    // need a PATH that does not depend on who runs the tests.
    values.emplace("PATH", "/usr/bin:/bin");
    return platform::Environment(std::move(values));
  }
  // The text of the box as it was presented while waiting for its key.
  std::string shownMiddleRow() const { return presentedRowText(13); }

  // Must stay declared before dir_, whose initialiser reads office_.dir; members are initialised
  // in declaration order.
  rixtest::TempOffice office_;
  const fs::path dir_ = office_.dir;
};

// --- fatal error ---

TEST_F(FailureScreen, FatalErrorShowsTheBoxWaitsAndEndsWithoutClosingRecordFiles) {
  for (char display : {'C', 'M'}) {
    SCOPED_TRACE(std::string("display ") + display);
    rixtest::UiRig rig;
    rig.tk.SetDisplayType(display);
    rig.fillPattern();
    rig.term.press(charKey('x'));
    // ShowFatalError does not return: it ends the program by throwing ProgramEnd, which the test
    // catches to look at the exit code and the flag. Reaching the next statement is a failure, and
    // any other exception escapes the catch and fails the test as well.
    try {
      ui::ShowFatalError(rig.tk, 53, "CLIENTS.DBF");
      ADD_FAILURE() << "returned";
    } catch (const platform::ProgramEnd& end) {
      EXPECT_NE(end.exitCode(), 0);
      EXPECT_FALSE(end.closeRecordFiles());
    }
    EXPECT_EQ(rig.term.keysLeft(), 0u);
    EXPECT_EQ(rig.term.bellCount(), 1);
    // Frame row 5, centred: inside 41 wide, 3 high, columns 19-61.
    EXPECT_EQ(rig.text(5, 19, 43),
              "\xC9" + repeat(6, '\xCD') + " BC7 ERROR # 53 has occurred-" + repeat(6, '\xCD') + "\xBB");
    // The longest line, 39 characters with a blank on each side, sets the inside width of 41. The
    // shorter lines are padded to it: 23 characters and 18 blanks here.
    EXPECT_EQ(rig.text(6, 19, 43), V + " Filename = CLIENTS.DBF" + repeat(18, ' ') + V);
    EXPECT_EQ(rig.text(7, 19, 43), V + " Please note all information shown here. " + V);
    EXPECT_EQ(rig.text(8, 19, 43), V + " Program must end." + repeat(23, ' ') + V);
    EXPECT_EQ(rig.text(9, 19, 43), "\xC8" + repeat(41, '\xCD') + "\xBC");
    // On a colour display the fatal box has its own attribute, 47, not the 57 of an ordinary error
    // box. On the other display type it looks like a plain message box.
    const std::string box = display == 'C' ? "47" : "70";
    for (int r = 5; r <= 9; ++r) EXPECT_EQ(rig.attrRuns(r, 19, 43), box + "*43") << "row " << r;
    // Not saved: the box and the prompt stay on the page.
    EXPECT_EQ(rig.rowText(25), repeat(25, ' ') + "Press any key to continue...");
    EXPECT_EQ(rig.tk.BoxColours.foreground, 0);
    EXPECT_EQ(rig.tk.BoxColours.background, 7);
  }
}

// --- printer ---

TEST_F(FailureScreen, PrinterReadyReturnsAtOnce) {
  const struct {
    const char* name;
    std::string setting;
  } cases[] = {
      {"file in the office folder", ""},
      {"file elsewhere", (dir_ / "out.prn").string()},
      {"command found", "|cat"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rixtest::UiRig rig;
    rig.fillPattern();
    const platform::Page before = rig.tk.page();
    platform::Printer printer(env({{"RIX_LPT1", c.setting}}), dir_);
    rig.term.press(charKey('x'));
    EXPECT_EQ(ui::CheckPrinterReady(rig.tk, printer, "1"), "");
    // The queued key is still there, which proves that no box waited for it.
    EXPECT_EQ(rig.term.keysLeft(), 1u);
    EXPECT_TRUE(rig.term.sounds().empty());
    EXPECT_EQ(rig.tk.page(), before);
  }
}

TEST_F(FailureScreen, PrinterNotReadyRepeatsUntilEsc) {
  const struct {
    const char* name;
    std::string setting;
    std::string port;
  } cases[] = {
      {"folder missing", (dir_ / "missing" / "out.prn").string(), "1"},
      {"command missing", "|rix-no-such-print-program", "1"},
      {"port this machine lacks", "", "2"},
      {"port out of range", "", "4"},
      {"no port", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rixtest::UiRig rig;
    rig.fillPattern();
    const platform::Page before = rig.tk.page();
    platform::Printer printer(env({{"RIX_LPT1", c.setting}}), dir_);
    // Each failed test rings once and waits for one key. x and Enter each lead to another test and
    // Esc gives up, so three keys go with three bells.
    rig.term.press({charKey('x'), keys::Enter, keys::Esc});
    EXPECT_EQ(ui::CheckPrinterReady(rig.tk, printer, c.port), "Printer not ready!");
    EXPECT_EQ(rig.tk.LastKey, keys::Esc);
    EXPECT_EQ(rig.term.keysLeft(), 0u);
    EXPECT_EQ(rig.term.bellCount(), 3);
    EXPECT_EQ(rig.presentedRowText(13).substr(28, 22), V + " Printer not ready! " + V);
    EXPECT_EQ(rig.presentedRowText(25), repeat(25, ' ') + "Press any key to continue...");
    EXPECT_EQ(rig.tk.page(), before);
  }
}

TEST_F(FailureScreen, PrinterThatBecomesReadyEndsTheCheck) {
  const fs::path folder = dir_ / "spool";
  platform::Printer printer(env({{"RIX_LPT1", (folder / "out.prn").string()}}), dir_);
  term.press(charKey('x'));
  // The pause holds y back until tick 10, after the timer has made the folder. x is read at once
  // and leads to a second failure, so there are two bells; y then leads to a third test, which
  // passes. Without the pause y would be read before the folder existed.
  term.pause(10);
  term.press(charKey('y'));
  tk.setTimer("switch on", 5, [&] { fs::create_directories(folder); });
  EXPECT_EQ(ui::CheckPrinterReady(tk, printer, "1"), "");
  EXPECT_EQ(term.bellCount(), 2);
  EXPECT_EQ(term.keysLeft(), 0u);
  EXPECT_NE(tk.LastKey, keys::Esc);
}

// --- drives ---

TEST_F(FailureScreen, FixedDriveIsNotTested) {
  platform::Drives drives(env({}), dir_);
  // An empty or blank drive name is treated like C: the check returns at once, leaves status alone
  // and presents nothing. The colon and the letter's case make no difference.
  for (const char* drive : {"", " ", "C:", "c"}) {
    SCOPED_TRACE(std::string("drive '") + drive + "'");
    int status = 0;
    term.press(charKey('x'));
    EXPECT_EQ(ui::CheckDriveReady(tk, drives, drive, status), "");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(term.keysLeft(), 1u);
    // Takes the unread key back out, so the next pass again starts with exactly one.
    term.readKey(std::nullopt);
  }
  EXPECT_TRUE(term.sounds().empty());
  EXPECT_EQ(term.presentCount(), 0);
}

TEST_F(FailureScreen, DriveThatDoesNotExistIsReportedOnce) {
  // Only drive A is given a folder, so B: and b get the longer message naming the setting, while Q
  // gets the short one.
  platform::Drives drives(env({{"RIX_DRIVE_A", (dir_ / "a").string()}}), dir_, {dir_ / "no-media"});
  const std::string noFloppy = "invalid drive - no disk is mounted; name its folder in RIX_DRIVE_B";
  struct Case {
    const char* drive;
    std::string message;
  };
  for (const Case& c : {Case{"Q:", "invalid drive"}, Case{"B:", noFloppy}, Case{"b", noFloppy}}) {
    SCOPED_TRACE(c.drive);
    const char* drive = c.drive;
    rixtest::UiRig rig;
    rig.fillPattern();
    const platform::Page before = rig.tk.page();
    int status = 0;
    rig.term.press({charKey('x'), charKey('y')});
    EXPECT_EQ(ui::CheckDriveReady(rig.tk, drives, drive, status), c.message);
    // A drive that does not exist is reported through status as well, and there is no second try:
    // one of the two keys is left and nothing sounds.
    EXPECT_EQ(status, 999);
    EXPECT_EQ(rig.term.keysLeft(), 1u);
    EXPECT_NE(rig.presentedRowText(13).find(V + " " + c.message + " " + V), std::string::npos);
    EXPECT_TRUE(rig.term.sounds().empty());
    EXPECT_EQ(rig.tk.page(), before);
  }
}

TEST_F(FailureScreen, RemovableDriveReasonsUntilEsc) {
  fs::create_directories(dir_ / "ready");
  // The temporary stream is destroyed at the end of the statement, so the file is written and
  // closed before a case looks at it.
  std::ofstream(dir_ / "plainfile") << "x";
  const struct {
    const char* name;
    fs::path folder;
    std::string message;
  } cases[] = {
      {"ready", dir_ / "ready", ""},
      {"folder missing", dir_ / "nothing", "Drive A not ready - open door or no disk"},
      {"not a folder", dir_ / "plainfile", "Drive A not ready - missing, bad, or unformatted disk"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rixtest::UiRig rig;
    platform::Drives drives(env({{"RIX_DRIVE_A", c.folder.string()}}), dir_);
    // 7 is an arbitrary start value that shows status is left untouched, both when the drive is
    // ready and when the user gives up.
    int status = 7;
    rig.term.press({charKey('x'), keys::Esc});
    EXPECT_EQ(ui::CheckDriveReady(rig.tk, drives, "A:", status), c.message);
    EXPECT_EQ(status, 7);
    // A ready drive leaves both keys unread. Otherwise x causes a second test and Esc ends the
    // check, giving two bells.
    if (c.message.empty()) {
      EXPECT_EQ(rig.term.keysLeft(), 2u);
      EXPECT_TRUE(rig.term.sounds().empty());
    } else {
      EXPECT_EQ(rig.tk.LastKey, keys::Esc);
      EXPECT_EQ(rig.term.keysLeft(), 0u);
      EXPECT_EQ(rig.term.bellCount(), 2);
      EXPECT_NE(rig.presentedRowText(13).find(V + " " + c.message + " " + V), std::string::npos);
    }
  }
}

TEST_F(FailureScreen, DriveThatBecomesReadyReturnsTheLastMessage) {
  const fs::path folder = dir_ / "floppy";
  platform::Drives drives(env({{"RIX_DRIVE_B", folder.string()}}), dir_);
  term.pause(10);
  term.press(charKey('x'));
  tk.setTimer("insert disk", 5, [&] { fs::create_directories(folder); });
  int status = 0;
  // Unlike the printer check, which returns an empty string once the printer answers, this one
  // keeps the message of its last failure. The folder appears at tick 5 and x is read at 10, so
  // the second test passes, yet the text is not empty; it does not mean that the drive is still
  // unready.
  EXPECT_EQ(ui::CheckDriveReady(tk, drives, "B", status), "Drive B not ready - open door or no disk");
  EXPECT_EQ(term.bellCount(), 1);
  EXPECT_EQ(term.keysLeft(), 0u);
  EXPECT_EQ(status, 0);
}

}  // namespace
