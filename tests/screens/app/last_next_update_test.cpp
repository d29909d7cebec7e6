/*
 * Drives the last/next appointment update against a small office of five clients and four
 * bookings, then compares the dates stored in the client records. Each test queues its keystrokes
 * first and only then calls the update, which uses them up as it asks its questions. The cases
 * cover a full run, a skip, an interrupted run that is given up or continued, and a single chosen
 * client.
 */
#include "app/last_next_update.h"

#include <gtest/gtest.h>

#include "clients/client_form.h"
#include "screens/reports/book_office.h"

namespace {

using namespace platform::keys;
using rixtest::BookOffice;
using rixtest::appt;
using rixtest::day;

// Today is Monday 01/10/94.
struct LastNextUpdate : BookOffice {
  ui::FormTable form;
  // Built from form, so form has to be declared above it: members are initialized in declaration
  // order.
  app::LastNextEnv env = app::lastNextEnvOf(tk, files, store, run, client, form);

  void SetUp() override {
    // Their order gives the record numbers, from 1, that client(n) and dates(n) use below.
    openClients({{{"LASTNAME", "ONLYTODAY"}, {"LAST_APPT", "19931115"}},
                 {{"LASTNAME", "NOSHOW"}, {"LAST_APPT", "19931201"}},
                 {{"LASTNAME", "PASSED"}, {"LAST_APPT", "19931101"}, {"NEXT_APPT", "19940103"}},
                 {{"LASTNAME", ""}, {"FIRSTNAME", "NOBODY"}, {"LAST_APPT", "19930101"}, {"NEXT_APPT", "19930202"}},
                 {{"LASTNAME", "UNCHANGED"}}});
    clients::SetUpClientForm(form, config);
    book(appt().on(day(1994, 1, 10)).at(9 * 60).client(1).last("ONLYTODAY").first(""));
    book(appt().on(day(1994, 1, 9)).at(9 * 60).client(2).last("NOSHOW").first("").noShow());
    book(appt().provider(2).on(day(1994, 1, 17)).at(9 * 60).client(2).last("NOSHOW").first(""));
    // Without the rule that a blank last name is passed over, this booking would turn client 4's
    // next date into 19940118.
    book(appt().provider(2).on(day(1994, 1, 18)).at(9 * 60).client(4).last("NOBODY").first(""));
  }
  std::string dates(int n) { return stored(n, "LAST_APPT") + "|" + stored(n, "NEXT_APPT"); }
};

TEST_F(LastNextUpdate, AllClientsAtStartUp) {
  term.press(Enter);  // "All clients"
  // With false the "Selected client" choice is not offered; the later tests pass true and get it.
  app::updateLastNext(env, false);
  EXPECT_EQ(dates(1), "19931115|19940110");  // only today: next is today, last stays
  EXPECT_EQ(dates(2), "19931201|19940117");  // the no-show yesterday is not the last
  EXPECT_EQ(dates(3), "19940103|        ");  // the passed next became the last
  EXPECT_EQ(dates(4), "19930101|19930202");  // no last name: untouched
  EXPECT_EQ(dates(5), "        |        ");
  EXPECT_FALSE(term.seen("Selected client"));
  EXPECT_TRUE(term.seen("RIX / UPDATE CLIENT LAST-NEXT APPOINTMENTS"));
  EXPECT_EQ(text(18, 10, 60), "This process is necessary for the Last appt & Next appt data");
  // Four with a last name, counted from column 42, the first blank after the label.
  EXPECT_EQ(text(13, 27, 25), "Updating client4      / 5");
  EXPECT_EQ(client.record, 0);
}

TEST_F(LastNextUpdate, SkipChangesNothing) {
  term.type("s");
  app::updateLastNext(env, true);
  EXPECT_EQ(dates(1), "19931115|        ");
  EXPECT_TRUE(term.seen("Selected client"));
}

TEST_F(LastNextUpdate, AKeyInterruptsAndReturnLeavesTheRestAsItWas) {
  term.type("a");  // All clients
  term.type("x");  // waiting after the first client
  term.type("r");  // "Return to main menu"
  term.press(Enter);
  app::updateLastNext(env, true);
  EXPECT_TRUE(term.seen("Folders may not be current - redo at another time!"));
  EXPECT_EQ(dates(1), "19931115|19940110");
  // A full run gives client 2 19940117 here, so the blank shows that the stop came after client 1.
  EXPECT_EQ(dates(2), "19931201|        ");
}

TEST_F(LastNextUpdate, ContinueGoesOnToTheEnd) {
  term.type("a");
  term.type("x");
  term.type("c");  // "Continue updating"
  app::updateLastNext(env, true);
  EXPECT_EQ(dates(5), "        |        ");
  // Client 3 comes after the interruption, so its moved date proves the run resumed; client 5
  // reads the same either way.
  EXPECT_EQ(dates(3), "19940103|        ");
  EXPECT_FALSE(term.seen("Folders may not be current"));
}

TEST_F(LastNextUpdate, SelectedClientOnlyThatOne) {
  term.press({Down, Down, Enter});  // "Selected client"
  term.type("nos");
  term.press({Enter, Enter});
  app::updateLastNext(env, true);
  EXPECT_EQ(dates(2), "19931201|19940117");
  // Client 1 is booked today, yet gets no next date because only client 2 was chosen.
  EXPECT_EQ(dates(1), "19931115|        ");
  EXPECT_EQ(client.record, 0);
}

}  // namespace
