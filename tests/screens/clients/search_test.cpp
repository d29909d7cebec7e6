// The folder search: a field's text found anywhere in the value in upper
// case, in record order; "Repeat search" going on after the folder found;
// dates compared as MM/DD/YY; no match leaving the current client.
#include "clients/client_search.h"

#include "screens/clients/clients_fixture.h"

namespace {

namespace keys = platform::keys;

struct Search : rixtest::ClientsFixture {
  void SetUp() override {
    snapOnF1();
    open({{{"LASTNAME", "ABBOT"}, {"CITY", "Boston"}, {"BIRTH_DATE", "19610312"}},
          {{"LASTNAME", "BROWN"}, {"CITY", "Albany"}, {"BIRTH_DATE", "19700704"}},
          {},  // a blanked folder
          {{"LASTNAME", "CARTER"}, {"CITY", "Tonawanda"}, {"BIRTH_DATE", "19800330"}}});
    client.record = 2;
  }
  // Item k of the list: k - 1 Downs from the first, then Enter.
  void choose(int item) {
    for (int i = 1; i < item; ++i) term.press(keys::Down);
    term.press(keys::Enter);
  }
};

TEST_F(Search, CityTonFindsBostonThenRepeatFindsTonawanda) {
  snap();
  choose(6);  // CITY:
  term.type("ton");
  term.press(keys::Enter);
  EXPECT_TRUE(clients::SearchClients(env, search));
  EXPECT_EQ(client.record, 1);
  EXPECT_EQ(search.SearchText, "TON");
  EXPECT_EQ(search.field, 5);
  ASSERT_EQ(snaps.size(), 1u);
  EXPECT_EQ(snapText(0, 5, 57, 13), "Repeat search");
  EXPECT_EQ(snapText(0, 6, 57, 14), "CLIENT NUMBER:");
  EXPECT_EQ(snapText(0, 7, 57, 10), "LAST NAME:");
  EXPECT_EQ(snapText(0, 21, 57, 17), "CLASSIFICATION 2:");

  choose(1);
  EXPECT_TRUE(clients::SearchClients(env, search));
  EXPECT_EQ(client.record, 4);
  EXPECT_EQ(rixtest::ClientsFixture::trim(form[5].value), "Tonawanda");

  choose(1);  // nothing after the last
  EXPECT_FALSE(clients::SearchClients(env, search));
  EXPECT_EQ(client.record, 4);
  EXPECT_EQ(term.bellCount(), 1);
  EXPECT_NE(presentedRowText(18).find("   No more matches!   "), std::string::npos);
}

TEST_F(Search, BirthDatesAreComparedAsTheyAreShown) {
  choose(15);  // BIRTH DATE:
  term.type("03/");
  term.press(keys::Enter);
  EXPECT_TRUE(clients::SearchClients(env, search));
  EXPECT_EQ(client.record, 1);
  choose(1);
  EXPECT_TRUE(clients::SearchClients(env, search));
  EXPECT_EQ(client.record, 4);
}

TEST_F(Search, ABlankedFolderMatchesNothing) {
  choose(15);
  term.type("/");  // every shown date holds it, the blanked folder's too
  term.press(keys::Enter);
  EXPECT_TRUE(clients::SearchClients(env, search));
  choose(1);
  EXPECT_TRUE(clients::SearchClients(env, search));
  EXPECT_EQ(client.record, 2);
  choose(1);
  EXPECT_TRUE(clients::SearchClients(env, search));
  EXPECT_EQ(client.record, 4);
}

TEST_F(Search, RepeatWithoutAnEarlierSearchOnlySoundsATone) {
  choose(1);
  term.press(keys::Esc);
  EXPECT_FALSE(clients::SearchClients(env, search));
  EXPECT_EQ(term.toneCount(1000, 2), 1);
  EXPECT_EQ(client.record, 2);
}

TEST_F(Search, ATextOfBlanksIsRefusedAndEscGoesBackToTheList) {
  choose(6);
  term.type("   ");
  term.press({keys::Enter, keys::Esc, keys::Esc});
  EXPECT_FALSE(clients::SearchClients(env, search));
  EXPECT_EQ(search.SearchText, "");
  EXPECT_EQ(client.record, 2);
  EXPECT_EQ(term.toneCount(1000, 2), 1);  // Enter on a text shorter than one letter
}

}  // namespace
