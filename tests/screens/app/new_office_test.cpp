// A new office without reference data: each "Yes" to the missing-file
// question opens the maintenance menu, what is made there is loaded, and the
// question comes back for the next missing file until the menu appears.
#include <gtest/gtest.h>

#include "screens/app/office_fixture.h"

namespace {

using namespace platform::keys;
using rixtest::OfficeRun;

// The question stands alone under the title: neither the date question's
// box nor "Initializing..." shows through it.
TEST_F(OfficeRun, TheFirstStartsQuestionCoversWhatCameBefore) {
  for (const char* ext : {".DBF", ".NDX"}) std::filesystem::remove(dir / (std::string("PROVIDER") + ext));
  setConfigLine(23, "Harbor Street Clinic");
  std::string atQuestion;
  term.onPresent = [&](const platform::Page& page) {
    std::string text;
    for (const platform::Cell& c : page) text += static_cast<char>(c.ch);
    if (text.find("No PROVIDER - go to Maintenance?") != std::string::npos) atQuestion = text;
  };
  term.press(Enter);  // date
  term.press(Esc);    // the question
  run("");
  ASSERT_FALSE(atQuestion.empty());
  EXPECT_EQ(atQuestion.find("Init"), std::string::npos);
  EXPECT_EQ(atQuestion.find("Today's date"), std::string::npos);
  EXPECT_EQ(atQuestion.find("Yes"), atQuestion.rfind("Yes")) << "one Yes: the question's own";
  EXPECT_NE(atQuestion.find("Press F1 for User Manual / Help"), std::string::npos);
}

TEST_F(OfficeRun, NewOfficeIsSetUpThroughMaintenance) {
  for (const char* base : {"PROVIDER", "CALENDAR", "SERVICES"})
    for (const char* ext : {".DBF", ".NDX"}) std::filesystem::remove(dir / (std::string(base) + ext));
  std::ofstream(dir / "APPTS.SCH", std::ios::binary | std::ios::trunc) << std::string(23, '\0');
  setConfigLine(23, "Harbor Street Clinic");
  term.press(Enter);  // date
  term.press(Enter);  // "No PROVIDER - go to Maintenance?": Yes
  term.type("pn");    // Provider / New record
  term.type("AA");
  term.press({Enter});
  term.type("Dr. Able");
  term.press({Enter, Enter, Enter});
  term.type("0800a");
  term.press({Enter, Enter, Enter});
  term.type("0500p");
  term.press(F10);
  term.pause(19);     // "Saving Data"
  term.press(Esc);
  term.type("em");    // Exit / Main Menu: loaded, and the calendar is missing
  term.press(Enter);  // Yes
  term.type("cn");    // Calendar / New record: December 2026 of AA
  term.press({Enter, F5, F10});
  term.pause(19);
  term.pause(37);     // "Already exists"
  term.press(Esc);
  term.type("em");
  term.press(Enter);  // "No SERVICES": Yes
  term.type("sn");
  term.type("EX");
  term.press(Enter);
  term.type("Exam");
  term.press(Enter);
  term.type("30");
  term.press(Enter);
  term.type("90801");
  term.press(F10);
  term.pause(19);
  term.press(Esc);
  term.type("em");
  term.type("s");     // the start-up update: "Skip for now"
  term.type("qe");    // Quit / Exit no backup
  term.press(Enter);
  EXPECT_EQ(run(""), 0);
  EXPECT_EQ(term.keysLeft(), 0u);
  for (const char* question : {"No PROVIDER - go to Maintenance?", "No CALENDAR - go to Maintenance?",
                               "No SERVICES - go to Maintenance?"})
    EXPECT_TRUE(term.seen(question)) << question;
  EXPECT_TRUE(term.seen("RIX says '"));
  const book::Store& store = program->bookStore();
  ASSERT_EQ(store.providerCount(), 1);
  EXPECT_EQ(store.providerEntry(1).code, "AA  ");
  EXPECT_EQ(store.serviceCount(), 1);
  ASSERT_EQ(store.calendarCount(), 1);
  // Wednesday 12/23/26 is a working day of schedule 1; the Sunday is not.
  EXPECT_EQ(store.computeWorkHours(1, dates::makeDate(2026, 12, 23)).amStart, 8 * 60);
  EXPECT_EQ(store.computeWorkHours(1, dates::makeDate(2026, 12, 27)).amStart, 0);
}

}  // namespace
