// New record and View-edit over the provider and service forms: codes in
// capitals, duplicate and empty keys, the schedule check, the provider
// limit, moving and finding, and "Lose Changes?" both ways.
#include <gtest/gtest.h>

#include "maintenance/form_screens.h"
#include "maintenance/maint_file.h"
#include "screens/maintenance/maint_fixture.h"

namespace {

using rixtest::padded;
using namespace platform::keys;
using maintenance::ProviderFile;
using maintenance::ServicesFile;

struct FormScreens : rixtest::MaintOffice {
  // A new provider typed into the form: code, name, blank phone and
  // speciality, then schedule 1's four times ("" = left blank); F10.
  void typeProvider(const std::string& code, const std::string& name, const std::array<std::string, 4>& times) {
    term.type(code);
    term.press({Enter});
    term.type(name);
    term.press({Enter, Enter, Enter});
    for (int t = 0; t < 4; ++t) {
      term.type(times[std::size_t(t)]);
      term.press(t < 3 ? Enter : F10);
    }
  }
  void typeService(const std::string& code, const std::string& description, const std::string& length,
                   const std::string& hcfa) {
    term.type(code);
    term.press(Enter);
    term.type(description);
    term.press(Enter);
    term.type(length);
    term.press(Enter);
    term.type(hcfa);
    term.press(F10);
  }
  static std::string codeOf(const std::string& raw) { return raw.substr(1, 4); }
};

TEST_F(FormScreens, NewProviderCodeIsStoredInCapitalsAndRefusedAgain) {
  typeProvider("ab", "Dr. One", {"0800a", "", "", "0500p"});
  boxTimesOut(1);  // "Saving Data"
  typeProvider("AB", "Dr. Two", {"0800a", "", "", "0500p"});
  boxTimesOut(1);
  boxTimesOut(2);  // the refusal
  term.press(Esc);
  runOn(ProviderFile(), maintenance::NewFormRecords);

  const auto stored = records("PROVIDER");
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(codeOf(stored[0]), "AB  ");
  EXPECT_EQ(stored[0].substr(5, 20), padded("Dr. One", 20));
  EXPECT_EQ(stored[0].substr(47, 6), "08:00a");
  EXPECT_EQ(stored[0].substr(65, 6), "05:00p");
  EXPECT_TRUE(term.seen("Duplicate index...Can't save!"));
  EXPECT_EQ(indexEntries("PROVIDER"), (std::vector<std::pair<std::string, double>>{{"AB  ", 1}}));
  EXPECT_EQ(files.providerCount, 1);
}

TEST_F(FormScreens, EqualsTakesTheValueOfTheProviderSavedLast) {
  typeProvider("AA", "Dr. Same", {"0800a", "", "", "0500p"});
  boxTimesOut(1);
  term.type("BB");
  term.press(Enter);
  term.type("=");  // the name of AA
  term.press({Enter, Enter});
  term.type("====");  // schedule 1 of AA
  term.press(F10);
  boxTimesOut(1);
  term.press(Esc);
  runOn(ProviderFile(), maintenance::NewFormRecords);
  const auto stored = records("PROVIDER");
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[1].substr(1, 4), "BB  ");
  EXPECT_EQ(stored[1].substr(5), stored[0].substr(5));
}

TEST_F(FormScreens, ScheduleOneNeedsTwoOfItsFourTimes) {
  struct Case {
    std::array<std::string, 4> times;
    bool saved;
  } cases[] = {
      {{"0800a", "", "", "0500p"}, true},
      {{"", "1200p", "0100p", ""}, true},
      {{"0800a", "", "", ""}, false},
      {{"", "", "", ""}, false},
  };
  std::size_t expected = 0;
  int n = 0;
  for (const Case& c : cases) {
    term.forgetSeen();
    typeProvider("P" + std::to_string(++n), "Name", c.times);
    boxTimesOut(4);
    term.press(Esc);
    runOn(ProviderFile(), maintenance::NewFormRecords);
    if (c.saved) ++expected;
    EXPECT_EQ(records("PROVIDER").size(), expected) << c.times[0] << c.times[1] << c.times[2] << c.times[3];
    EXPECT_EQ(term.seen("Must enter Start and End times"), !c.saved) << n;
  }
}

TEST_F(FormScreens, NewFormKeysWithoutTyping) {
  // F10 on an untouched service form saves nothing and shows a new blank form.
  term.press({F10, Esc});
  runOn(ServicesFile(), maintenance::NewFormRecords);
  EXPECT_TRUE(records("SERVICES").empty());
  EXPECT_FALSE(term.seen("Saving Data"));
  EXPECT_FALSE(term.seen("Index field empty"));

  // Typed, then Esc: "Lose entries?"; No saves, Yes drops.
  term.type("AB");
  term.press({Enter});
  term.type("Exam");
  term.press({Enter, Esc});
  term.type("n");  // No: as F10
  boxTimesOut(1);
  term.type("CD");
  term.press({Enter});
  term.type("Test");
  term.press({Enter, Esc});
  term.type("y");  // Yes: as Esc, the screen ends
  runOn(ServicesFile(), maintenance::NewFormRecords);
  const auto stored = records("SERVICES");
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].substr(1, 18), "AB Exam           ");
  EXPECT_TRUE(term.seen("Lose entries?"));
}

TEST_F(FormScreens, NewServiceKeysAndLengths) {
  typeService("ab", "Exam", "5", "90801");
  boxTimesOut(1);
  typeService("AB", "Exam again", "", "90801");  // the same pair: refused
  boxTimesOut(1);
  boxTimesOut(2);
  typeService("AB", "Exam long", "50", "90802");  // another HCFA code: accepted
  boxTimesOut(1);
  // A blank code with a blank HCFA code has no key; with one it is saved.
  term.press(Enter);
  term.type("No code");
  term.press({F10});
  boxTimesOut(1);
  term.press(Enter);  // "Index field empty..can't save!" waits for a key
  term.press({Enter});
  term.type("HCFA only");
  term.press({Enter, Enter});
  term.type("99213");
  term.press(F10);
  boxTimesOut(1);
  term.press(Esc);
  runOn(ServicesFile(), maintenance::NewFormRecords);

  const auto stored = records("SERVICES");
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_EQ(stored[0], service("AB", "Exam", "5", "90801"));
  EXPECT_EQ(stored[0].substr(19, 3), "  5");
  EXPECT_EQ(stored[1], service("AB", "Exam long", "50", "90802"));
  EXPECT_EQ(stored[2], service("", "HCFA only", "", "99213"));
  EXPECT_TRUE(term.seen("Duplicate index...Can't save!"));
  EXPECT_TRUE(term.seen("Index field empty..can't save!"));
  EXPECT_EQ(indexEntries("SERVICES"), (std::vector<std::pair<std::string, double>>{
                                          {"   99213", 3}, {"AB 90801", 1}, {"AB 90802", 2}}));
}

TEST_F(FormScreens, SixteenProvidersAtMost) {
  std::vector<std::string> fifteen;
  for (int p = 1; p <= 15; ++p) fifteen.push_back(provider("P" + std::to_string(p), "Name"));
  addRecords("PROVIDER", fifteen);
  files.providerCount = 15;
  typeProvider("LAST", "Sixteenth", {"0800a", "", "", "0500p"});
  boxTimesOut(1);
  boxTimesOut(4);  // "No more Providers can be created", and the screen ends
  runOn(ProviderFile(), maintenance::NewFormRecords);
  EXPECT_EQ(records("PROVIDER").size(), 16u);
  EXPECT_TRUE(term.seen("No more Providers can be created"));

  term.forgetSeen();
  runOn(ProviderFile(), maintenance::NewFormRecords);  // refused on entry
  EXPECT_TRUE(term.seen("No more Providers can be created"));
  EXPECT_EQ(records("PROVIDER").size(), 16u);
}

TEST_F(FormScreens, ViewEditMovesAndFinds) {
  addRecords("PROVIDER", {provider("BC", "Third"), provider("AA", "First"), provider("BB", "Second")});
  auto shownCode = [&] { return tk.textAt(6, 32, 4); };
  std::vector<std::string> codes;
  // PgUp on the first record: "End of list", and the first stays.
  term.press(PgUp);
  boxTimesOut(1);
  term.press(PgDn);
  term.press(End);
  term.press(F4);
  term.type("b");  // one letter: the first code beginning with it
  term.press(Enter);
  term.press(F4);
  term.type("Z");  // no such code: the record shown stays
  term.press(Enter);
  boxTimesOut(4);
  term.press(PgDn);
  term.press(Esc);
  runOn(ProviderFile(), [&](maintenance::MaintSession& s) {
    tk.helpHook = nullptr;
    maintenance::ViewEditFormRecords(s);
  });
  EXPECT_TRUE(term.seen("End of list"));
  EXPECT_TRUE(term.seen("KEY NOT FOUND IN INDEX"));
  EXPECT_EQ(rowText(1), "MAINTENANCE / VIEW-EDIT / PROVIDER.DBF");
  // After Z was not found BB stayed, so PgDn went on to BC.
  EXPECT_EQ(shownCode(), "BC  ");
}

TEST_F(FormScreens, AMoveAfterEndOfListGoesOnFromTheRecordShown) {
  addRecords("PROVIDER", {provider("AA", "First"), provider("BB", "Second"), provider("CC", "Third")});
  struct Case {
    platform::Key toEnd, past, back;
  } cases[] = {{Home, PgUp, PgDn}, {End, PgDn, PgUp}};
  for (const Case& c : cases) {
    term.forgetSeen();
    term.press({c.toEnd, c.past});
    boxTimesOut(1);
    term.press({c.back, Esc});
    runOn(ProviderFile(), maintenance::ViewEditFormRecords);
    EXPECT_TRUE(term.seen("End of list"));
    EXPECT_EQ(tk.textAt(6, 32, 4), "BB  ") << "after End of list at the " << (c.toEnd == Home ? "first" : "last");
  }
}

TEST_F(FormScreens, ViewEditLoseChangesBothWays) {
  addRecords("PROVIDER", {provider("AA", "First")});
  // Yes: the record comes back as stored.
  term.press({Enter, Enter});
  term.type("Changed");
  term.press({Enter, Esc});
  term.type("y");
  term.press(Esc);
  runOn(ProviderFile(), maintenance::ViewEditFormRecords);
  EXPECT_EQ(tk.textAt(8, 32, 20), padded("First", 20));
  EXPECT_EQ(records("PROVIDER")[0].substr(5, 20), padded("First", 20));
  EXPECT_TRUE(term.seen("Lose Changes?"));

  // No: the typed values are saved.
  term.press({Enter, Enter});
  term.type("Changed");
  term.press({Enter, Esc});
  term.type("n");
  boxTimesOut(1);
  term.press(Esc);
  runOn(ProviderFile(), maintenance::ViewEditFormRecords);
  EXPECT_EQ(records("PROVIDER")[0].substr(5, 20), padded("Changed", 20));
}

TEST_F(FormScreens, ViewEditCodeChanges) {
  addRecords("PROVIDER", {provider("AA", "First"), provider("BB", "Second")});
  addRecords("CALENDAR", {calendar("AA", "9403", "1111100"), calendar("BB", "9403"), calendar("aa", "9404")});
  // To a code another provider has: refused, nothing changes.
  term.press(Enter);
  term.type("BB");
  term.press(F10);
  boxTimesOut(1);
  boxTimesOut(2);
  term.press(Esc);
  runOn(ProviderFile(), maintenance::ViewEditFormRecords);
  EXPECT_TRUE(term.seen("Duplicate index...Can't save!"));
  EXPECT_EQ(codeOf(records("PROVIDER")[0]), "AA  ");

  // To a free code: the index entry moves and both calendars follow.
  term.press(Enter);
  term.type("cc");
  term.press(F10);
  boxTimesOut(1);
  // Saved again at once: the record stands under its new key now.
  term.press(Enter);
  term.press(F10);
  boxTimesOut(1);
  term.press(Esc);
  runOn(ProviderFile(), maintenance::ViewEditFormRecords);
  EXPECT_EQ(codeOf(records("PROVIDER")[0]), "CC  ");
  EXPECT_EQ(indexEntries("PROVIDER"),
            (std::vector<std::pair<std::string, double>>{{"BB  ", 2}, {"CC  ", 1}}));
  const auto calendars = records("CALENDAR");
  EXPECT_EQ(codeOf(calendars[0]), "CC  ");
  EXPECT_EQ(calendars[0].substr(9, 7), "1111100");
  EXPECT_EQ(codeOf(calendars[1]), "BB  ");
  EXPECT_EQ(codeOf(calendars[2]), "CC  ");
  EXPECT_EQ(indexEntries("CALENDAR"), (std::vector<std::pair<std::string, double>>{
                                          {"BB  9403 ", 2}, {"CC  9403 ", 1}, {"CC  9404 ", 3}}));
}

TEST_F(FormScreens, ServiceCodeStaysAndHcfaCodeMoves) {
  addRecords("SERVICES", {service("AB", "Exam", "30", "90801"), service("AB", "Long", "60", "90802")});
  // Editing starts at the description; the HCFA code of another entry of
  // the same service code is refused, a free one replaces the index entry.
  term.press({Enter, Enter, Enter});
  term.type("90802");
  term.press(F10);
  boxTimesOut(1);
  boxTimesOut(2);
  term.press({Enter, Enter, Enter});
  term.type("90803");
  term.press(F10);
  boxTimesOut(1);
  term.press(Esc);
  runOn(ServicesFile(), maintenance::ViewEditFormRecords);
  EXPECT_TRUE(term.seen("Duplicate index...Can't save!"));
  EXPECT_EQ(records("SERVICES")[0], service("AB", "Exam", "30", "90803"));
  EXPECT_EQ(indexEntries("SERVICES"),
            (std::vector<std::pair<std::string, double>>{{"AB 90802", 2}, {"AB 90803", 1}}));
}

TEST_F(FormScreens, ViewEditOfAnEmptyFile) {
  boxTimesOut(2);
  runOn(ServicesFile(), maintenance::ViewEditFormRecords);
  EXPECT_TRUE(term.seen("No records to edit"));
}

}  // namespace
