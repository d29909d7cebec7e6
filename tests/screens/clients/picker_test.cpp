// The find-client box: the first client whose name begins with the letters
// typed, the moves in name order, picking, giving up, and New Folder when no
// name begins with them.
#include "clients/client_picker.h"

#include "screens/clients/clients_fixture.h"

namespace {

namespace keys = platform::keys;

// Each test queues the letters for the name box and the keys for the client box, then
// FindClientPicker runs them and tells whether a client was picked. The folders are stored out of
// order: by name the records run 3, 1, 6, 2, 4, 5. Smith is in mixed case and still stands before
// SMITHERS, because the index keys are in upper case.
struct Picker : rixtest::ClientsFixture {
  void SetUp() override {
    snapOnF1();
    open({rixtest::named("JONES", "Mary"), rixtest::named("Smith", "John"), rixtest::named("ADAMS", "Al"),
          rixtest::named("SMITHERS", "Wayland"), rixtest::named("TAYLOR", "Tim"),
          {{"LASTNAME", "KLMNOPQRSTUVWXYZ"}, {"FIRSTNAME", "ABCDEFGHIJ"}, {"REG_NUMBER", "A-77"},
           {"BIRTH_DATE", "19500101"}}});
  }
  // The box's three lines as shown at picture i (box at row 10, column 56).
  std::vector<std::string> boxLines(std::size_t i) const {
    // The text begins one row below and two columns right of the box's corner, so this fits only
    // calls made with 10 and 56.
    return {trim(snapText(i, 11, 58, 15)), trim(snapText(i, 12, 58, 15)), trim(snapText(i, 13, 58, 15))};
  }
};

// The letters only choose where to start: the second PgDn goes on to TAYLOR, which does not begin
// with them. PgUp and Enter then pick SMITHERS, record 4, whose line of 16 characters is shown cut
// to 15.
TEST_F(Picker, ThreeLettersFindTheFirstSmiAndPgDnGoesOnInNameOrder) {
  term.type("smi");
  term.press(keys::Enter);
  snap();
  term.press(keys::PgDn);
  snap();
  term.press(keys::PgDn);
  snap();
  term.press({keys::PgUp, keys::Enter});
  EXPECT_TRUE(clients::FindClientPicker(env, 10, 56));
  ASSERT_EQ(snaps.size(), 3u);
  EXPECT_EQ(boxLines(0)[0], "John Smith");
  EXPECT_EQ(boxLines(0)[1], "ID#");
  EXPECT_EQ(boxLines(0)[2], "Birth:   /  /");
  EXPECT_EQ(boxLines(1)[0], "Wayland SMITHER");
  EXPECT_EQ(boxLines(2)[0], "Tim TAYLOR");
  EXPECT_EQ(trim(snapText(2, 25, 11, 70)), "ENTER=accept   PgUp,PgDn,Home,End=change client   Esc=exit");
  EXPECT_EQ(client.record, 4);
  EXPECT_EQ(trim(client.lastName), "SMITHERS");
  EXPECT_EQ(trim(form[clients::row::FirstName].value), "Wayland");
  EXPECT_EQ(tk.LastKey, keys::None);
}

TEST_F(Picker, NameCutTo15AndNumberAndBirthDateShown) {
  term.type("KLM");
  term.press(keys::Enter);
  snap();
  term.press(keys::Esc);
  EXPECT_FALSE(clients::FindClientPicker(env, 10, 56));
  EXPECT_EQ(tk.LastKey, keys::Esc);
  ASSERT_EQ(snaps.size(), 1u);
  // Ten letters, a blank and KLMN make the 15.
  EXPECT_EQ(boxLines(0), (std::vector<std::string>{"ABCDEFGHIJ KLMN", "ID# A-77", "Birth: 01/01/50"}));
}

TEST_F(Picker, HomeEndAndMovesPastEitherEndKeepTheClientShown) {
  term.press(keys::Enter);  // an empty name: the first client
  snap();
  term.press(keys::Up);
  snap();
  term.press(keys::End);
  snap();
  term.press(keys::Down);
  snap();
  term.type("x");  // not a key of the box
  term.press(keys::Home);
  snap();
  term.press(keys::Esc);
  EXPECT_FALSE(clients::FindClientPicker(env, 10, 56));
  std::vector<std::string> names;
  for (std::size_t i = 0; i < snaps.size(); ++i) names.push_back(boxLines(i)[0]);
  EXPECT_EQ(names, (std::vector<std::string>{"Al ADAMS", "Al ADAMS", "Tim TAYLOR", "Tim TAYLOR", "Al ADAMS"}));
  EXPECT_EQ(term.toneCount(1000, 2), 1);
}

// As on the folder screen, a move past an end must leave the place at the client shown: Down after
// ADAMS gives JONES and not ADAMS once more.
TEST_F(Picker, AMoveAfterPassingAnEndGoesOnFromTheClientShown) {
  term.press({keys::Enter, keys::Up, keys::Down});  // ADAMS, past the first, the next
  snap();
  term.press({keys::End, keys::Down, keys::Up});  // TAYLOR, past the last, the one before
  snap();
  term.press(keys::Esc);
  EXPECT_FALSE(clients::FindClientPicker(env, 10, 56));
  ASSERT_EQ(snaps.size(), 2u);
  EXPECT_EQ(boxLines(0)[0], "Mary JONES");
  EXPECT_EQ(boxLines(1)[0], "Wayland SMITHER");
}

TEST_F(Picker, StartsWithTheCurrentClientsName) {
  client.record = 5;
  snap();
  // The first Enter takes the name offered, the second accepts the client found for it.
  term.press({keys::Enter, keys::Enter});
  EXPECT_TRUE(clients::FindClientPicker(env, 0, 0));
  bool shown = false;
  for (int r = 1; r <= 25; ++r) shown = shown || snapRow(0, r).find("TAYLOR") != std::string::npos;
  EXPECT_TRUE(shown) << "the name box offers the current client's name";
  EXPECT_EQ(client.record, 5);
}

TEST_F(Picker, EscInTheNameBoxGivesUpAndRestoresTheScreen) {
  // The pattern fills the page, so a cell the box did not put back would differ in the comparison.
  fillPattern();
  const platform::Page before = tk.page();
  term.press(keys::Esc);
  EXPECT_FALSE(clients::FindClientPicker(env, 10, 56));
  EXPECT_EQ(tk.LastKey, keys::Esc);
  EXPECT_EQ(tk.page(), before);
  EXPECT_EQ(tk.HelpTopic, "STARTUP");
}

// Enter takes the Yes already chosen. Leaving New Folder after one save returns to the picker,
// which picks the folder just made: six folders before, so record 7.
TEST_F(Picker, NoFolderForTheNameOffersNewFolderAndPicksTheFolderMade) {
  term.type("zz");
  term.press(keys::Enter);
  snap();
  term.press({keys::Enter, keys::Tab});  // Yes, then to the last name
  term.type("Zeller");
  term.press({keys::F10, keys::Esc});
  EXPECT_TRUE(clients::FindClientPicker(env, 10, 56));
  EXPECT_EQ(snapText(0, 18, 16, 34), " No folder for Client - make one? ");
  EXPECT_EQ(client.record, 7);
  EXPECT_EQ(trim(stored(7, "LASTNAME")), "Zeller");
  EXPECT_EQ(files.clients.count(), 7);
  EXPECT_EQ(tk.LastKey, keys::None);
  EXPECT_GE(term.bellCount(), 1);
}

// No and Esc both return false, but LastKey is None after No and Esc after giving up, so a caller
// can tell them apart.
TEST_F(Picker, NoAtTheNewFolderQuestionPicksNothing) {
  term.type("zz");
  term.press({keys::Enter, keys::Down, keys::Enter});
  EXPECT_FALSE(clients::FindClientPicker(env, 10, 56));
  EXPECT_EQ(tk.LastKey, keys::None);
  EXPECT_EQ(files.clients.count(), 6);
}

TEST(PickerEmpty, NoClientsSaysSo) {
  // The fixture is made by hand here, so it needs a TestBody to be a complete class, and the test
  // framework does not call its SetUp.
  struct Empty : rixtest::ClientsFixture {
    void TestBody() override {}
  } f;
  f.open({});
  EXPECT_FALSE(clients::FindClientPicker(f.env, 0, 0));
  EXPECT_EQ(f.presentedRowText(13).substr(34), "No clients! \xBA");
  EXPECT_EQ(f.term.bellCount(), 1);
}

}  // namespace
