#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "app/farewell.h"
#include "app/password_prompt.h"
#include "app/title_screen.h"
#include "app/unattended_checks.h"
#include "platform/errors.h"
#include "platform/headless_terminal.h"
#include "records/intent.h"
#include "ui/failure/fatal_error.h"
#include "office_fixture.h"
#include "support/ui_fixture.h"

namespace {

using namespace platform::keys;
using rixtest::OfficeRun;

constexpr const char* Reminder = "Please enter office information in Special:Configuration";

// From the main menu: Quit / Exit no backup.
void quitKeys(platform::ScriptedTerminal& term) { term.type("qe"); }
// The start-up question of the last/next update: "Skip for now".
void skipUpdate(platform::ScriptedTerminal& term) { term.type("s"); }

TEST(TitleScreen, Layout) {
  rixtest::UiRig ui;
  settings::RunState run;
  run.titleLabel = "** Sample data **";
  app::drawTitleScreen(ui.tk, run);
  // The box: frame rows 3-12, columns 14-66, in the swapped normal colours.
  const std::uint8_t swapped = ui::MakeAttribute(1, 15);
  EXPECT_TRUE(ui.allAttr(3, 14, 12, 66, swapped));
  EXPECT_EQ(ui.attr(2, 14), ui.tk.normalAttribute());
  EXPECT_EQ(ui.text(11, 33, 13), "Release 4.1.0");
  EXPECT_EQ(ui.text(23, 31, 17), "** Sample data **");
  EXPECT_EQ(ui.attr(23, 31), ui::MakeAttribute(12, 1));
  EXPECT_EQ(ui.rowText(24), std::string(22, ' ') + " Press F1 for User Manual / Help");
  EXPECT_EQ(ui.text(5, 17, 4), "\xDB\xDF\xDF\xDC");  // the lettering starts at column 17
  EXPECT_EQ(ui.attr(5, 17), ui::MakeAttribute(1, 7));
  // Shadow -1: two columns left of the frame and the row below it, black on black.
  for (auto [row, column] : {std::pair{4, 12}, {12, 13}, {13, 12}, {13, 64}}) EXPECT_EQ(ui.attr(row, column), 0) << row << "," << column;
  for (auto [row, column] : {std::pair{3, 12}, {13, 65}}) EXPECT_EQ(ui.attr(row, column), ui.tk.normalAttribute()) << row << "," << column;
}

// The box grows step by step on a terminal; a run without one (the
// unattended export) draws the same page without waiting for the growth.
TEST(TitleScreen, TheBoxGrowsOnlyWhereItIsSeen) {
  rixtest::UiRig seen;
  settings::RunState run;
  const platform::Ticks start = seen.clock.now();
  app::drawTitleScreen(seen.tk, run);
  EXPECT_GT(seen.clock.now(), start);
  EXPECT_GT(seen.term.presentCount(), 1);

  platform::FakeClock clock;
  std::ostringstream errors;
  platform::HeadlessTerminal none(clock, errors, 3);
  ui::Toolkit tk(none, clock);
  tk.InitScreenAndKeys();
  const platform::Ticks before = clock.now();
  app::drawTitleScreen(tk, run);
  EXPECT_EQ(clock.now(), before);
  EXPECT_EQ(tk.page(), seen.tk.page());
}

TEST(TitleScreen, DateQuestionAndTheNewDateAskedWhereTheyBelong) {
  rixtest::UiRig ui;
  settings::RunState run;
  std::vector<platform::Page> shown;
  ui.tk.helpHook = [&] { shown.push_back(ui.tk.page()); };
  ui.term.press(F1);             // at "Correct?"
  ui.term.press({Down, Enter});  // "No"
  ui.term.press(F1);             // in the date field
  ui.term.press(Esc);            // leaves the field: asked again
  ui.term.press(Esc);            // ends the run
  EXPECT_FALSE(app::TitleScreen(ui.tk, run));
  ASSERT_EQ(shown.size(), 2u);
  auto text = [&](const platform::Page& page, int row, int column, int length) {
    std::string out;
    for (int c = column; c < column + length; ++c) out.push_back(static_cast<char>(page[platform::cellIndex(row, c)].ch));
    return out;
  };
  const platform::CivilDate today = ui.clock.systemDate();
  char date[16];
  std::snprintf(date, sizeof date, "%02d/%02d/%02d", today.month, today.day, today.year % 100);
  EXPECT_EQ(text(shown[0], 14, 28, 22), std::string("Today's date: ") + date);
  // The question's box starts on the row below, centred: its title on the frame row.
  EXPECT_EQ(text(shown[0], 15, 34, 10), "\xC9\xCD" "Correct?");
  EXPECT_EQ(text(shown[0], 16, 36, 3), "Yes");
  EXPECT_EQ(text(shown[1], 21, 26, 28), std::string("Enter today's date: ") + date);
  EXPECT_EQ(ui.clock.systemDate(), today);  // nothing entered, nothing set
}

TEST(PasswordPrompt, SevenKeysKeepTheFirstFiveAndTheSeventh) {
  rixtest::UiRig ui;
  ui.term.type("abcdefg");
  ui.term.press(Enter);
  const app::PasswordEntry entry = app::askPassword(ui.tk);
  EXPECT_EQ(entry.text, "abcdeg");
  EXPECT_EQ(entry.key, Enter);
}

TEST(PasswordPrompt, LayoutAndRestore) {
  rixtest::UiRig ui;
  ui.tk.PutText("underneath", 5, 5, 0x1F);
  ui.term.type("ab");
  ui.term.press(Esc);
  const app::PasswordEntry entry = app::askPassword(ui.tk);
  EXPECT_EQ(entry.key, Esc);
  const platform::Page& seen = ui.term.lastPresented();
  auto seenText = [&](int row, int column, int length) {
    std::string out;
    for (int c = column; c < column + length; ++c) out.push_back(static_cast<char>(seen[platform::cellIndex(row, c)].ch));
    return out;
  };
  EXPECT_EQ(seenText(11, 33, 14), "Enter password");
  EXPECT_EQ(seen[platform::cellIndex(11, 33)].attr, ui::MakeAttribute(0, 7));
  EXPECT_EQ(seenText(13, 33, 6), "##----");
  EXPECT_EQ(ui.text(5, 5, 10), "underneath");  // the screen is put back
}

TEST(Farewell, OneOfTheFivePhrasesInABoxFromRow14) {
  const std::vector<std::string> phrases{"Bye for now", "See you soon", "Glad I could help you",
                                         "Nice working with you", "Enjoy the rest of your day"};
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(app::farewellPhrase(n), phrases[n - 1]);
  rixtest::UiRig ui;
  app::showFarewell(ui.tk, "RIXPLAN");  // the box closes by itself
  EXPECT_EQ(ui.rowText(1), "RIXPLAN");
  int found = 0;
  for (const std::string& phrase : phrases) {
    // Centred across; the frame's top row is row 14, the text two rows lower.
    const std::string message = "RIX says '" + phrase + "!'";
    const int frameColumn = 39 - (static_cast<int>(message.size()) + 2) / 2;
    if (ui.text(16, frameColumn + 2, static_cast<int>(message.size())) == message &&
        ui.text(14, frameColumn, 1) == "\xC9")
      ++found;
  }
  EXPECT_EQ(found, 1) << ui.rowText(16);
}

TEST_F(OfficeRun, SampleModeTakesTheSampleDateAndAsksNoDate) {
  term.press(Enter);  // the office-information reminder
  skipUpdate(term);
  quitKeys(term);
  EXPECT_EQ(run("/s"), 0);
  EXPECT_EQ(dates::screenDate(program->runState().workingDate), "08/08/88");
  EXPECT_FALSE(term.seen("Today's date"));
  EXPECT_TRUE(term.seen("** Sample data **"));
  EXPECT_TRUE(term.seen("RIX says '"));
}

TEST_F(OfficeRun, NoThenANewDateSetsTheWorkingDateUntilTheEnd) {
  term.press({Down, Enter});  // "No"
  term.type("123193");
  term.press(Enter);
  term.press(Enter);  // "Correct?" now asked about 12/31/93: Yes
  term.press(Enter);  // reminder
  skipUpdate(term);
  quitKeys(term);
  EXPECT_EQ(run(""), 0);
  EXPECT_TRUE(term.seen("Today's date: 12/22/26"));
  EXPECT_TRUE(term.seen("Today's date: 12/31/93"));
  EXPECT_EQ(dates::screenDate(program->runState().workingDate), "12/31/93");
  EXPECT_EQ(program->runState().viewDate(), dates::makeDate(1993, 12, 31));
  EXPECT_EQ(clock.systemDate(), (platform::CivilDate{2026, 12, 22}));  // put back
}

TEST_F(OfficeRun, EscAtTheDateQuestionEndsBeforeLoading) {
  term.press(Esc);
  EXPECT_EQ(run(""), 0);
  EXPECT_FALSE(term.seen("Initializing..."));
  EXPECT_FALSE(term.seen("RIX says '"));
}

TEST_F(OfficeRun, PasswordIsAskedUntilRightAndEscEnds) {
  setConfigLine(22, "abc");
  term.press(Enter);  // date correct
  term.type("xyz");
  term.press(Enter);  // wrong: asked again
  term.type("abc");
  term.press(Enter);
  term.press(Enter);  // reminder
  skipUpdate(term);
  quitKeys(term);
  EXPECT_EQ(run(""), 0);
  EXPECT_TRUE(term.seen("RIX says '"));

  term.press(Enter);
  term.press(Esc);  // at the password
  EXPECT_EQ(run(""), 0);
  EXPECT_EQ(term.keysLeft(), 0u);
}

TEST_F(OfficeRun, BlankPasswordAsksNothingAndTheReminderShowsOnce) {
  setConfigLine(22, "      ");
  term.press(Enter);  // date
  term.press(Enter);  // reminder
  skipUpdate(term);
  quitKeys(term);
  EXPECT_EQ(run(""), 0);
  EXPECT_FALSE(term.seen("Enter password"));
  EXPECT_TRUE(term.seen(Reminder));
  EXPECT_EQ(term.bellCount(), 1);
}

TEST_F(OfficeRun, AnOfficeNameMeansNoReminder) {
  setConfigLine(23, "Harbor Street Clinic");
  term.press(Enter);
  skipUpdate(term);
  quitKeys(term);
  EXPECT_EQ(run(""), 0);
  EXPECT_FALSE(term.seen(Reminder));
}

TEST_F(OfficeRun, FastStartSkipsTheDateQuestionAndTheFarewell) {
  term.press(Enter);  // reminder
  quitKeys(term);
  EXPECT_EQ(run("/F"), 0);
  EXPECT_EQ(dates::screenDate(program->runState().workingDate), "12/22/26");
  EXPECT_FALSE(term.seen("Correct?"));
  EXPECT_FALSE(term.seen("RIX says '"));
}

TEST_F(OfficeRun, SampleAndFastTogetherUseTheSampleDate) {
  term.press(Enter);
  quitKeys(term);
  EXPECT_EQ(run("/F /S"), 0);
  EXPECT_EQ(dates::screenDate(program->runState().workingDate), "08/08/88");
}

TEST_F(OfficeRun, ExportAtStartAsksOnlyThePasswordAndEndsAfterTheExport) {
  setConfigLine(22, "abc");
  setConfigLine(23, "Harbor Street Clinic");
  term.type("abc");
  term.press(Enter);
  EXPECT_EQ(run("/E"), 0);
  EXPECT_EQ(term.keysLeft(), 0u);
  EXPECT_TRUE(term.seen("Release 4.1.0"));
  EXPECT_TRUE(term.seen("Enter password"));
  EXPECT_FALSE(term.seen("Correct?"));
  EXPECT_FALSE(term.seen("Skip for now"));  // no last/next update
  EXPECT_FALSE(term.seen("Export?"));
  EXPECT_TRUE(term.seen("RIX / EXPORT APPOINTMENTS"));
  EXPECT_TRUE(std::filesystem::exists(dir / "EXPORT.DBF"));
  EXPECT_TRUE(std::filesystem::exists(dir / "EXPORT.ICS"));
  EXPECT_FALSE(term.seen("first letter; F1=help"));  // the menu bar
  EXPECT_FALSE(term.seen("RIX says '"));
}

// An unattended export never stops at a question: an office that would ask
// one writes nothing, says why on the error stream and ends with code 3.
TEST_F(OfficeRun, ExportAtStartRefusesAnOfficeThatWouldAskAQuestion) {
  struct Case {
    const char* what;
    std::function<void()> damage;
    const char* says;
  };
  const Case cases[] = {
      {"no provider file", [&] { std::filesystem::remove(dir / "PROVIDER.DBF"); }, "RIX /E: PROVIDER.DBF is missing"},
      {"no services", [&] { std::filesystem::resize_file(dir / "SERVICES.DBF", 0); }, "RIX /E: SERVICES.DBF is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& file : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(file.path());
    SetUp();
    setConfigLine(23, "Harbor Street Clinic");
    c.damage();
    std::ostringstream errors;
    program = std::make_unique<app::Program>(dir, term, clock, environment, "/E");
    program->setErrorStream(errors);
    EXPECT_EQ(program->run(), app::UnattendedRefusedExitCode);
    EXPECT_EQ(errors.str().rfind(c.says, 0), 0u) << errors.str();
    EXPECT_FALSE(std::filesystem::exists(dir / "EXPORT.DBF"));
    EXPECT_FALSE(std::filesystem::exists(dir / "PROVIDER.DBF") && std::string(c.what) == "no provider file");
    EXPECT_FALSE(term.seen("No PROVIDER - go to Maintenance?"));
  }
}

// The office-name reminder is a message: an unattended export goes on after
// it, shown for its five seconds on a terminal, one line on the error
// stream without one.
TEST_F(OfficeRun, ExportAtStartWithoutAnOfficeNameRemindsAndExports) {
  struct Case {
    const char* what;
    bool headless;
  };
  for (const Case c : {Case{"in a terminal", false}, Case{"from cron", true}}) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(dir / "EXPORT.DBF");
    std::ostringstream errors;
    platform::HeadlessTerminal headless(clock, errors, app::UnattendedRefusedExitCode);
    rixtest::RecordingTerminal shown{clock, platform::ScriptedTerminal::WhenEmpty::Fail};
    platform::Terminal& terminal = c.headless ? static_cast<platform::Terminal&>(headless) : shown;
    app::Program export_(dir, terminal, clock, environment, "/E");
    export_.setErrorStream(errors);
    const platform::Ticks start = clock.now();
    EXPECT_EQ(export_.run(), 0) << errors.str();
    EXPECT_TRUE(std::filesystem::exists(dir / "EXPORT.DBF"));
    EXPECT_EQ(errors.str(), c.headless ? std::string("RIX /E: ") + Reminder + "\n" : "");
    if (!c.headless) {
      EXPECT_TRUE(shown.seen(Reminder));
      EXPECT_GE(clock.now() - start, 5 * 18) << "the reminder stands its five seconds";
    }
  }
}

// Every file of the office by name, as its size and a hash of its bytes
// (readable in a failure message).
std::map<std::string, std::string> officeFiles(const std::filesystem::path& dir) {
  std::map<std::string, std::string> out;
  for (const auto& file : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(file.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    out[file.path().filename().string()] =
        std::to_string(bytes.str().size()) + "/" + std::to_string(std::hash<std::string>{}(bytes.str()));
  }
  return out;
}

// Another run holds the office: the export reads the files as last saved,
// writes nothing but the export files and says the office was open.
TEST_F(OfficeRun, ExportWhileAnotherRunHoldsTheOfficeWritesOnlyTheExport) {
  setConfigLine(23, "Harbor Street Clinic");
  // The open run's journal, in the middle of a write: it stays that run's.
  std::ofstream(dir / "APPTS.JNS", std::ios::binary) << "RIXJ\x01 cut";
  std::map<std::string, std::string> before = officeFiles(dir);
  std::ostringstream errors;
  platform::HeadlessTerminal headless(clock, errors, app::UnattendedRefusedExitCode);
  app::Program export_(dir, headless, clock, environment, "/E /S");
  export_.setErrorStream(errors);
  export_.setOfficeOpenElsewhere();
  EXPECT_EQ(export_.run(), 0) << errors.str();
  EXPECT_EQ(errors.str(),
            "RIX /E: RIX is open in this directory: bookings not saved there yet are not in this export\n");
  std::map<std::string, std::string> after = officeFiles(dir);
  EXPECT_FALSE(after["EXPORT.DBF"].empty());
  EXPECT_FALSE(after["EXPORT.ICS"].empty());
  EXPECT_FALSE(after["EXPORT.CSV"].empty());
  for (const char* name : {"EXPORT.DBF", "EXPORT.ICS", "EXPORT.CSV"}) after.erase(name);
  // The identity the export names its events with, made by the first export
  // of an office set up before offices had one.
  EXPECT_EQ(after["OFFICE.IDS"].rfind("33/", 0), 0u);
  after.erase("OFFICE.IDS");
  EXPECT_EQ(after["EXPORT.LCK"], "0/" + std::to_string(std::hash<std::string>{}(""))) << "the export's lock stays empty";
  after.erase("EXPORT.LCK");
  EXPECT_EQ(after, before);
}

// Open elsewhere, a file the start would have to make or mend is not
// touched: the export is refused with the reason.
TEST_F(OfficeRun, ExportWhileTheOfficeIsOpenNeverMakesAMissingFile) {
  setConfigLine(23, "Harbor Street Clinic");
  struct Case {
    const char* missing;
  };
  for (const Case c : {Case{"CLIENTS.DBS"}, Case{"CLIENTS.NDS"}, Case{"SERVICES.NDS"}}) {
    SCOPED_TRACE(c.missing);
    const std::filesystem::path kept = dir / "KEPT";
    std::filesystem::rename(dir / c.missing, kept);
    const std::map<std::string, std::string> before = officeFiles(dir);
    std::ostringstream errors;
    platform::HeadlessTerminal headless(clock, errors, app::UnattendedRefusedExitCode);
    app::Program export_(dir, headless, clock, environment, "/E /S");
    export_.setErrorStream(errors);
    export_.setOfficeOpenElsewhere();
    EXPECT_EQ(export_.run(), app::UnattendedRefusedExitCode);
    EXPECT_NE(errors.str().find(std::string("RIX /E: ") + c.missing + " is missing"), std::string::npos)
        << errors.str();
    EXPECT_EQ(officeFiles(dir), before);
    std::filesystem::rename(kept, dir / c.missing);
  }
}

// A change the open run has under way is that run's to finish: the export
// neither finishes nor undoes it, and says to try again.
TEST_F(OfficeRun, ExportWhileTheOfficeIsOpenLeavesAChangeUnderWayAlone) {
  setConfigLine(23, "Harbor Street Clinic");
  for (std::string_view name : {records::intents::RecordSave, records::intents::Reindex, records::intents::ProviderCode,
                                records::intents::DeleteOld, records::intents::Release}) {
    SCOPED_TRACE(std::string(name));
    records::IntentFile intent(dir, true, name);
    records::IntentFields fields;
    fields.add("FILE", "CLIENTS");
    ASSERT_TRUE(intent.begin(fields).ok());
    const std::map<std::string, std::string> before = officeFiles(dir);
    std::ostringstream errors;
    platform::HeadlessTerminal headless(clock, errors, app::UnattendedRefusedExitCode);
    app::Program export_(dir, headless, clock, environment, "/E /S");
    export_.setErrorStream(errors);
    export_.setOfficeOpenElsewhere();
    EXPECT_EQ(export_.run(), app::UnattendedRefusedExitCode);
    EXPECT_NE(errors.str().find("RIX /E: " + std::string(name) + ".INS: a change is under way in the open run"),
              std::string::npos)
        << errors.str();
    EXPECT_EQ(officeFiles(dir), before);
    ASSERT_TRUE(intent.done().ok());
  }
}

TEST_F(OfficeRun, AFailedLoadEndsBeforeTheMenuWithoutTheFarewell) {
  std::filesystem::remove(dir / "APPTS.SCH");
  term.press(Enter);  // date
  term.press(Enter);  // reminder
  term.press(Enter);  // the error box
  EXPECT_NE(run(""), 0);
  EXPECT_EQ(term.keysLeft(), 0u);
  EXPECT_TRUE(term.seen("Error  2 in file APPTS.SCH"));
  EXPECT_FALSE(term.seen("first letter; F1=help"));  // the menu bar
  EXPECT_FALSE(term.seen("RIX says '"));
}

TEST_F(OfficeRun, EveryMenuEntryReachesItsCommand) {
  std::ofstream(dir / "VEVOVOZ.COM") << "";
  struct Case {
    const char* keys;
    const char* shows;
    const char* after = "";  // keys that leave the command's screen
    bool enter = true;       // Enter after the keys
  };
  const Case cases[] = {
      {"fv", "PgUp,PgDn,Home,End=change client", "\x1b"},
      {"fn", "RIX / FOLDER / NEW RECORD", "\x1b"},
      {"fr", "Re-indexing:", "\x1b"},
      {"fl\x1b", "OUTPUT TO:", "\x1b"},
      {"ad", "RIX / DELETE APPOINTMENTS", "\x1b", false},
      {"ae", "RIX / EXPORT APPOINTMENTS"},  // Enter: "No"
      {"pc", "RIX / PRINT APPOINTMENTS", "\x1b"},  // Esc in the find-client box
      {"pf", "Printing ..."},
      {"po", "ENTER CODE FOR ", "\x1b"},  // the listing date, then Esc at the code
      {"pa", "Printing..."},
      {"sme", "RIX / MAINTENANCE"},  // and Exit / Main Menu
      {"su", "RIX / UPDATE CLIENT LAST-NEXT APPOINTMENTS", "\x1b", false},
      {"si", "INFORMATION/WHAT'S NEW"},
      {"sa", "Folder", "", false},  // the printer is ready: the page goes to LPT1.PRN
      {"sl", "PROGRAM UPDATING", "\x1b", false},
      {"st", "Loading Time Analysis...", "", false},
      {"qb", "No backup drive identified in Configuration"},  // and the run ends
  };
  setConfigLine(2, "");
  setConfigLine(23, "Harbor Street Clinic");
  term.press(Enter);  // date
  skipUpdate(term);
  for (const Case& c : cases) {
    term.type(c.keys);
    if (c.enter) term.press(Enter);
    term.type(c.after);
  }
  EXPECT_EQ(run(""), 0);
  EXPECT_EQ(term.keysLeft(), 0u);
  for (const Case& c : cases) EXPECT_TRUE(term.seen(c.shows)) << c.keys;
  EXPECT_TRUE(std::filesystem::exists(dir / "LPT1.PRN"));
  EXPECT_TRUE(term.seen("RIX says '"));
}

// A terminal that stops delivering keys (a closed connection) once the
// script is used up.
class GoneTerminal : public rixtest::RecordingTerminal {
 public:
  using RecordingTerminal::RecordingTerminal;
  std::optional<platform::Key> readKey(std::optional<platform::Ticks> deadline) override {
    if (keysLeft() == 0) throw platform::PlatformError(EIO, "", "the terminal stopped delivering keys");
    return RecordingTerminal::readKey(deadline);
  }
};

TEST_F(OfficeRun, ATerminalThatFailsEvenOnTheFailureScreenEndsTheRunInOrder) {
  GoneTerminal gone{clock, platform::ScriptedTerminal::WhenEmpty::Fail};
  app::Program p(dir, gone, clock, environment, "");
  EXPECT_EQ(p.run(), ui::FatalErrorExitCode);
  EXPECT_TRUE(gone.seen(" BC7 ERROR # 5 has occurred-"));
}

TEST_F(OfficeRun, LockWithoutAPasswordSaysSo) {
  term.press(Enter);  // date
  term.press(Enter);  // reminder
  skipUpdate(term);
  term.type("ql");    // Quit / Lock
  term.pause(40);     // the message closes by itself after two seconds
  quitKeys(term);
  EXPECT_EQ(run(""), 0);
  EXPECT_TRUE(term.seen("No password in Config"));
}

TEST_F(OfficeRun, LockAsksForThePasswordAndEscEndsTheRun) {
  setConfigLine(22, "abc");
  setConfigLine(23, "Harbor Street Clinic");
  term.press(Enter);
  term.type("abc");
  term.press(Enter);
  skipUpdate(term);
  term.type("ql");
  term.type("zz");
  term.press(Enter);  // wrong, asked again
  term.type("abc");
  term.press(Enter);  // back to the menu
  term.type("ql");
  term.press(Esc);    // ends the run like Exit no backup
  EXPECT_EQ(run(""), 0);
  EXPECT_EQ(term.keysLeft(), 0u);
  EXPECT_TRUE(term.seen("RIX says '"));
}

TEST_F(OfficeRun, MissingConfigurationIsAFatalError) {
  std::filesystem::remove(dir / "RIX.CFG");
  term.press(Enter);  // the fatal error box waits for a key
  EXPECT_NE(run(""), 0);
  EXPECT_TRUE(term.seen(" BC7 ERROR # 53 has occurred-"));  // BASIC's "File not found"
  EXPECT_TRUE(term.seen("Filename = RIX.CFG"));
  EXPECT_TRUE(term.seen("Program must end."));
}

TEST_F(OfficeRun, ShortConfigurationIsAFatalError) {
  std::ofstream(dir / "RIX.CFG", std::ios::binary) << "A\r\nA:\r\n15\r\n09:00a\r\nProvider\r\n\r\n\r\n\r\n\r\n\r\n";
  term.press(Enter);
  EXPECT_NE(run(""), 0);
  EXPECT_TRUE(term.seen(" BC7 ERROR # 62 has occurred-"));
}

}  // namespace

namespace {

using rixtest::OfficeRun;
using namespace platform::keys;

TEST_F(OfficeRun, MissingProvidersOpenMaintenanceWhoseExitEndsTheRun) {
  std::filesystem::remove(dir / "PROVIDER.DBF");
  std::filesystem::remove(dir / "PROVIDER.NDX");
  term.press(Enter);  // date
  term.press(Enter);  // reminder
  term.press(Enter);  // "Yes": go to maintenance
  term.type("ee");    // Exit / Exit to DOS
  EXPECT_NE(run(""), 0);
  EXPECT_TRUE(term.seen("No PROVIDER - go to Maintenance? (F1 for Help)"));
  EXPECT_TRUE(term.seen("RIX / MAINTENANCE"));
  EXPECT_FALSE(term.seen("RIX says '"));
  EXPECT_EQ(term.keysLeft(), 0u);
}

}  // namespace
