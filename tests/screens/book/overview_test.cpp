// The overview screens driven by scripted keys: headings, marks reaching
// the screen, moving between providers, pages and dates, and the way back.
#include <gtest/gtest.h>

#include <string>

#include "book/overview/overview_screens.h"
#include "screens/book/day_book_builder.h"
#include "screens/book/day_fixture.h"
#include "support/ui_fixture.h"

namespace {

namespace keys = platform::keys;
using rixtest::appt;
using rixtest::BookBuilder;
using rixtest::hm;
using rixtest::mdy;

const dates::PackedDate Aug8 = mdy(8, 8, 1988);
const std::string Avail(2, '\xDB');
const std::string Partial(2, '\xB1');
const std::string Filled(2, '\xB0');

class Overview : public rixtest::UiFixture {
 protected:
  Overview() {
    run.setViewDate(Aug8);
    run.setCurrentProvider(2);
    b.schedule(1, 1, hm(9, 0), hm(12, 0), 0, 0).works(1, Aug8, 1);
    b.book(appt().on(Aug8).at(hm(10, 0)).length(45).client(5));
    b.book(appt().provider(2).on(Aug8).at(hm(18, 0)).client(6));
  }
  void allProviders() { book::overviewAllProviders(book::OverviewEnv{tk, b.t, run}); }
  // The screen as it is while the key wait after `afterTicks` runs.
  void snapshotAt(platform::Ticks afterTicks, std::vector<std::string>& rows) {
    tk.setTimer("probe", tk.now() + afterTicks, [this, &rows] {
      rows.clear();
      for (int r = 1; r <= 25; ++r) rows.push_back(rowText(r));
      attrAtProbe = {attr(3, 9), attr(3, 12)};
    });
  }
  std::string cell(int slot, int column) const { return text(5 + slot, 3 * column + 6, 2); }

  BookBuilder b{3};
  settings::RunState run;
  std::pair<std::uint8_t, std::uint8_t> attrAtProbe{};
};

TEST_F(Overview, AllProvidersDayPage) {
  std::vector<std::string> shown;
  term.pause(2);
  snapshotAt(1, shown);
  term.press(keys::Esc);
  allProviders();
  ASSERT_EQ(shown.size(), 25u);
  EXPECT_EQ(shown[0], std::string(15, ' ') + "OVERVIEW for Mon. Aug. 8, 1988  ...ALL PROVIDERS");
  EXPECT_EQ(shown[1].substr(39), Avail + " = Avail   " + Partial + " = Partial   " + Filled + " = Filled");
  EXPECT_EQ(shown[2], "PROV:   DR DR DR");
  EXPECT_EQ(shown[3], "        1  2  3");
  // Provider 2 is current: its code in the highlight colour.
  EXPECT_EQ(attrAtProbe.first, book::OverviewHeading);
  EXPECT_EQ(attrAtProbe.second, book::OverviewHighlight);
  EXPECT_EQ(shown[4], " 8:00");
  EXPECT_EQ(shown[22].substr(0, 6), " 5:00p");
  EXPECT_EQ(shown[24], "\x1B\x1A=Prov  PgUp,PgDn=time  Hm,End,F3=date  F7=zoom  Ins,Del=scroll  Enter=detail");
  EXPECT_EQ(run.currentProvider(), 2);  // Esc puts it back
  EXPECT_TRUE(tk.LastKey.empty());
}

TEST_F(Overview, MarksOnBothPages) {
  term.press(keys::PgDn);
  term.pause(2);
  std::vector<std::string> evening;
  term.press(keys::Esc);
  allProviders();
  // After Esc the evening page is on screen.
  EXPECT_EQ(cell(1, 2), Filled);  // 18:00 at row 6
  EXPECT_EQ(text(5 + 13, 1, 6), "12:00p");
  EXPECT_EQ(cell(0, 1), "  ");

  tk.ClearScreen();
  term.press(keys::Esc);
  allProviders();
  // Day page: 09:00 available, 10:00 filled, 10:30 partial, 11:00 available.
  EXPECT_EQ(cell(2, 1), Avail);
  EXPECT_EQ(cell(4, 1), Filled);
  EXPECT_EQ(cell(5, 1), Partial);
  EXPECT_EQ(cell(6, 1), Avail);
  EXPECT_EQ(cell(8, 1), "  ");
  EXPECT_EQ(cell(4, 2), "  ");
}

TEST_F(Overview, PageAndScrollKeysAtTheirEndsSoundTheTone) {
  term.press({keys::PgUp, keys::Ins, keys::Del, keys::PgDn, keys::PgDn, keys::Esc});
  allProviders();
  EXPECT_EQ(term.toneCount(1000, 2), 4);
}

TEST_F(Overview, EnterKeepsTheHighlightedProviderAndDay) {
  // Right wraps from the last provider to the first; End steps a day.
  term.press({keys::Right, keys::Right, keys::End, keys::Enter});
  allProviders();
  EXPECT_EQ(run.currentProvider(), 1);
  EXPECT_EQ(run.viewDate(), mdy(8, 9, 1988));
  EXPECT_NE(text(1, 1, 80).find("OVERVIEW for Tue. Aug. 9, 1988"), std::string::npos);
}

TEST_F(Overview, EscLeavesTheProviderAndDayAsTheyWere) {
  run.listDateText = "12/20/93";
  term.press({keys::Right, keys::End, keys::End, keys::F3, keys::Enter, keys::Esc});
  allProviders();
  EXPECT_EQ(run.currentProvider(), 2);
  EXPECT_EQ(run.viewDate(), Aug8);
  EXPECT_TRUE(tk.LastKey.empty());
}

TEST_F(Overview, F3TakesADateAndStartsWithTheListingDate) {
  run.listDateText = "12/20/93";
  term.press(keys::F3);
  term.press(keys::Enter);  // the listing date as it is
  term.press(keys::Enter);
  allProviders();
  EXPECT_EQ(run.viewDate(), mdy(12, 20, 1993));
  EXPECT_EQ(run.listDateText, "12/20/93");
}

// The question stands over the right part of the legend: nothing of the
// legend is left beside the field.
TEST_F(Overview, F3AsksOverTheLegend) {
  run.listDateText = "12/20/93";
  std::string row2;
  std::uint8_t labelAttribute = 0;
  tk.helpHook = [&] {
    row2 = rowText(2);
    labelAttribute = tk.attributeAt(2, 54);
  };
  term.press({keys::F3, keys::F1, keys::Esc, keys::Esc});
  allProviders();
  EXPECT_EQ(row2.substr(53), "Enter New Date: 12/20/93");
  EXPECT_EQ(labelAttribute, book::OverviewHeading);
}

TEST_F(Overview, ZoomShowsTwentyFourDatesAcrossTheYear) {
  run.setViewDate(mdy(12, 20, 1993));
  b.book(appt().provider(2).on(mdy(12, 24, 1993)).at(hm(8, 0)).length(60).client(7));
  std::vector<std::string> shown;
  term.press(keys::F7);
  term.pause(2);
  snapshotAt(1, shown);
  // Enter on the 5th column: back to the day screen on that date.
  term.press({keys::Right, keys::Right, keys::Right, keys::Right, keys::Enter});
  allProviders();
  ASSERT_EQ(shown.size(), 25u);
  EXPECT_EQ(shown[0], std::string(18, ' ') + "OVERVIEW for Provider 2...ALL APPOINTMENTS");
  EXPECT_EQ(shown[2], "DATE:   12 12 12 12 12 12 12 12 12 12 12 12  1  1  1  1  1  1  1  1  1  1  1  1");
  EXPECT_EQ(shown[3], "        20 21 22 23 24 25 26 27 28 29 30 31  1  2  3  4  5  6  7  8  9 10 11 12");
  EXPECT_EQ(shown[24].substr(5), "PgUp,PgDn=time  Ins,Del=scroll dates  F7=all providers  Enter=Detail");
  EXPECT_EQ(shown[4].substr(3 * 5 + 5, 2), Filled);  // 12/24 at 08:00
  EXPECT_EQ(run.viewDate(), mdy(12, 24, 1993));
  EXPECT_EQ(run.currentProvider(), 2);
  // The colours are back.
  EXPECT_EQ(tk.NormalColours.background, 1);
}

TEST_F(Overview, ZoomF7GoesBackToAllProvidersAndEscToTheFirstDate) {
  term.press({keys::F7, keys::Ins, keys::Right, keys::F7});  // 09/02/88 back in all providers
  term.press({keys::F7, keys::Right, keys::Esc});            // Esc: the zoom's first date, and leave
  allProviders();
  EXPECT_EQ(run.viewDate(), mdy(9, 2, 1988));
  EXPECT_TRUE(tk.LastKey.empty());
  EXPECT_EQ(run.currentProvider(), 2);
}

}  // namespace

namespace {

class OverviewFromTheDay : public rixtest::DayFixture {};

// F2 on the day screen, another provider and a later day, Enter: the day
// screen shows that provider's day; the help topic is the overview's while
// it is open and the day's afterwards.
TEST_F(OverviewFromTheDay, EnterOpensTheChosenProvidersDay) {
  BookBuilder b(3);
  b.book(appt().provider(2).on(mdy(8, 9, 1988)).at(hm(8, 0)).client(3).last("LEE").first("ANN"));
  use(b);
  run.setCurrentProvider(1);
  std::string topicInside;
  tk.setTimer("topic", 1, [&] { topicInside = tk.HelpTopic; });
  term.press(keys::F2);
  term.pause(2);
  term.press({keys::Right, keys::End, keys::Enter});
  const std::string topicBefore = tk.HelpTopic;
  open();
  EXPECT_EQ(topicInside, "OVERVIEW");
  EXPECT_EQ(tk.HelpTopic, topicBefore);
  EXPECT_EQ(run.currentProvider(), 2);
  EXPECT_EQ(run.viewDate(), mdy(8, 9, 1988));
  EXPECT_EQ(text(3, 3, 26), "DOCTOR: Provider 2 (DR2 ) ");
  EXPECT_EQ(text(4, 21, 17), "Tue. Aug. 9, 1988");
  EXPECT_EQ(text(6, 12, 7), "LEE,ANN");
}

}  // namespace
