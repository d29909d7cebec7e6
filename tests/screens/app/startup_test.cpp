#include <gtest/gtest.h>

#include "app/run/password_prompt.h"
#include "app/run/title_screen.h"
#include "office_fixture.h"
#include "support/ui_fixture.h"

namespace {

using namespace platform::keys;
using rixtest::OfficeRun;

constexpr const char* Reminder = "Please enter office information in Special:Configuration";

// From the main menu: Quit / Exit no backup.
void quitKeys(platform::ScriptedTerminal& term) { term.type("qe"); }

TEST(TitleScreen, Layout) {
  rixtest::UiRig ui;
  app::RunState run;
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
  EXPECT_EQ(seenText(13, 33, 6), "##----");
  EXPECT_EQ(ui.text(5, 5, 10), "underneath");  // the screen is put back
}

TEST_F(OfficeRun, SampleModeTakesTheSampleDateAndAsksNoDate) {
  term.press(Enter);  // the office-information reminder
  quitKeys(term);
  EXPECT_EQ(run("/s"), 0);
  EXPECT_EQ(program->state.todayText, "08/08/88");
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
  quitKeys(term);
  EXPECT_EQ(run(""), 0);
  EXPECT_TRUE(term.seen("Today's date: 12/22/26"));
  EXPECT_TRUE(term.seen("Today's date: 12/31/93"));
  EXPECT_EQ(program->state.todayText, "12/31/93");
  EXPECT_EQ(program->state.viewDate, app::makeDate(1993, 12, 31));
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
  quitKeys(term);
  EXPECT_EQ(run(""), 0);
  EXPECT_FALSE(term.seen("Enter password"));
  EXPECT_TRUE(term.seen(Reminder));
  EXPECT_EQ(term.bellCount(), 1);
}

TEST_F(OfficeRun, AnOfficeNameMeansNoReminder) {
  setConfigLine(23, "Harbor Street Clinic");
  term.press(Enter);
  quitKeys(term);
  EXPECT_EQ(run(""), 0);
  EXPECT_FALSE(term.seen(Reminder));
}

TEST_F(OfficeRun, FastStartSkipsTheDateQuestionAndTheFarewell) {
  term.press(Enter);  // reminder
  quitKeys(term);
  EXPECT_EQ(run("/F"), 0);
  EXPECT_EQ(program->state.todayText, "12/22/26");
  EXPECT_FALSE(term.seen("Correct?"));
  EXPECT_FALSE(term.seen("RIX says '"));
}

TEST_F(OfficeRun, SampleAndFastTogetherUseTheSampleDate) {
  term.press(Enter);
  quitKeys(term);
  EXPECT_EQ(run("/F /S"), 0);
  EXPECT_EQ(program->state.todayText, "08/08/88");
}

TEST_F(OfficeRun, LockWithoutAPasswordSaysSo) {
  term.press(Enter);  // date
  term.press(Enter);  // reminder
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
  EXPECT_TRUE(term.seen(" BC7 ERROR # 2 has occurred-"));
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
