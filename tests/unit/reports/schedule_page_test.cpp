// The printed day schedule of a provider, exactly as the printer gets it:
// empty slots, groups, blocks, phones and ages, address, note and blank
// lines, and the page model.
#include "reports/schedule_page.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

#include "platform/files.h"
#include "platform/printer.h"
#include "screens/book/day_book_builder.h"
#include "support/printed_text.h"
#include "support/test_office.h"

namespace {

namespace fs = std::filesystem;
using rixtest::appt;
using rixtest::BookBuilder;
using rixtest::hm;
using rixtest::mdy;
using rixtest::padded;
using rixtest::printedLine;

// The same day is passed to the report a second time as the text "19940310" in print(), so a
// change here must be made there and in header() too.
const dates::PackedDate Mar10 = mdy(3, 10, 1994);

// 77 line-drawing characters fill 77 columns, but each takes three bytes in UTF-8, so the string
// is 231 bytes long.
std::string rule() {
  std::string r;
  for (int i = 0; i < 77; ++i) r += "\u2500";
  return r;
}

// The client file as the lookup sees it: record -> fields 1 .. 35.
book::ClientRecord folder(int record, std::map<int, std::string> fields) {
  // Field numbers count from 1 and the vector from 0, so field 4 lands at index 3. Fields not
  // given stay empty, and a number outside 1 to 35 would write outside the vector.
  book::ClientRecord c;
  c.record = record;
  c.fields.assign(35, "");
  for (auto& [n, v] : fields) c.fields[static_cast<std::size_t>(n - 1)] = v;
  return c;
}

// Each test starts from the same office and book, then changes config, schedule or bookings before
// it calls print(). The output is compared as whole strings, so a moved column or an extra blank
// fails.
class SchedulePage : public ::testing::Test, public rixtest::TestOffice {
 protected:
  // Provider 1 works 9:00 to 12:00 and 13:00 to 17:00 on Mar10 in steps of 15 minutes; provider 2
  // gets no hours. Client 5 has address, both phones, birth date and notes, while client 6 has
  // little more than a home phone.
  SchedulePage() {
    config.minIncrement = 15;
    config.normalStart = hm(9, 0);
    config.officeInfo[0] = "Lakeside Clinic";
    b.service("EST", "Office visit").service("LAB", "Lab draw");
    b.schedule(1, 1, hm(9, 0), hm(12, 0), hm(13, 0), hm(17, 0)).works(1, Mar10, 1);
    clients[5] = folder(5, {{4, padded("12 ELM ST", 25)}, {5, padded("SPRINGFIELD", 15)}, {6, "IL"},
                            {8, "(217)555-0101"}, {9, "(217)555-0202"}, {14, "19500320"},
                            {33, padded("Allergic to penicillin", 60)}, {34, padded("Prefers mornings", 60)}});
    // Eight blanks stand for an unknown birth date, which must print no age.
    clients[6] = folder(6, {{8, "(217)555-0303"}, {14, "        "}});
  }

  // Runs the report into the printer file and gives back its bytes. The channel is closed before
  // the file is read, so the text compared is the finished output.
  std::string print(int provider = 1, reports::ScheduleResult expected = reports::ScheduleResult::Printed) {
    ui::OutputChannel out = ui::OutputChannel::toPrinter(printer);
    const reports::ScheduleLayout layout = reports::scheduleLayout(config);
    const reports::ScheduleInput in{b.t, layout, config.officeInfo[0], Mar10, "19940310",
                                    [this](int record) -> const book::ClientRecord* {
                                      // The pointer leads into the clients map and stays good as
                                      // long as that entry is not erased. An unknown record gives
                                      // nullptr.
                                      auto it = clients.find(record);
                                      return it == clients.end() ? nullptr : &it->second;
                                    },
                                    nullptr};
    EXPECT_EQ(reports::printProviderSchedule(out, in, provider), expected);
    EXPECT_TRUE(out.close());
    return platform::readWholeFile(dir / "LPT1.PRN").bytes;
  }
  // The title lines are each followed by an empty line, so with the column heads and the rule the
  // header takes six lines. The page count test relies on that number.
  static std::string header() {
    return printedLine({{32, "Lakeside Clinic"}}) + "\n" + printedLine({{19, "SCHEDULE FOR Provider 1 Thu. Mar. 10, 1994"}}) +
           "\n" + printedLine({{3, " TIME   NAME                SVC1  SVC2   HOME PHONE      WORK PHONE    AGE"}}) +
           printedLine({{3, rule()}});
  }
  static std::string slot(const char* time) { return printedLine({{3, time}}); }

  BookBuilder b{2};
  std::map<int, book::ClientRecord> clients;
};

TEST_F(SchedulePage, SlotsAppointmentsPhonesAndAge) {
  // No length is given, and the appointment covers 10:00 to 10:30: the 10:15 slot is absent and
  // the listing goes on at 10:30. The end of the morning, 12:00p, is printed as a slot of its own.
  b.book(appt().on(Mar10).at(hm(10, 0)).client(5).services(1, 2));
  // Born on the 20th, listed on the 10th: 43, not 44.
  EXPECT_EQ(print(), header() + slot(" 9:00 ") + slot(" 9:15 ") + slot(" 9:30 ") + slot(" 9:45 ") +
                         printedLine({{3, "10:00 "}, {11, "SMITH,JOHN         "}, {31, "EST   LAB    "},
                               {44, "(217)555-0101   (217)555-0202  43"}}) +
                         slot("10:30 ") + slot("10:45 ") + slot("11:00 ") + slot("11:15 ") + slot("11:30 ") +
                         slot("11:45 ") + slot("12:00p") + "\f");
}

TEST_F(SchedulePage, NoteLinesTwoWithAddressAndOneBlankLine) {
  // The digit asks for two note lines and the "A" for the address line above them. The blank line
  // follows each slot as a whole, not each printed line, so the appointment takes five lines and
  // an empty slot two.
  config.schedNoteLines = "2A";
  config.schedBlankLines = 1;
  EXPECT_EQ(reports::scheduleLayout(config).pageLimit, 54);
  b.schedule(1, 1, hm(9, 0), hm(9, 30), 0, 0);
  b.book(appt().on(Mar10).at(hm(9, 0)).length(15).client(5));
  EXPECT_EQ(print(), header() +
                         printedLine({{3, " 9:00 "}, {11, "SMITH,JOHN         "}, {31, std::string(13, ' ')},
                               {44, "(217)555-0101   (217)555-0202  43"}}) +
                         printedLine({{11, "  12 ELM ST  SPRINGFIELD  IL"}}) +
                         printedLine({{13, padded("Allergic to penicillin", 60)}}) + printedLine({{13, padded("Prefers mornings", 60)}}) +
                         "\n" + slot(" 9:15 ") + "\n" + slot(" 9:30 ") + "\n\f");
}

TEST_F(SchedulePage, APageHoldsFiftyFourCountedLines) {
  config.schedNoteLines = "2A";
  config.schedBlankLines = 1;
  // Steps of 5 minutes from 9:00 to 12:00 give 37 slots, enough to run over one page. The only
  // booking is at 11:55, so each slot on the first page is empty and takes exactly two lines.
  config.minIncrement = 5;
  b.book(appt().on(Mar10).at(hm(11, 55)).length(5).client(6).last("LEE").first("ANN"));
  const std::string printed = print();
  // 6 header lines, then slots of two lines each: the 25th takes the count
  // to 56, past 54, and the header comes again on a new page.
  const std::size_t feed = printed.find('\f');
  ASSERT_NE(feed, std::string::npos);
  // After 24 slots the count is 6 + 48 = 54, which is not yet past the limit, so the 25th slot
  // still prints on this page.
  EXPECT_EQ(std::count(printed.begin(), printed.begin() + static_cast<long>(feed), '\n'), 6 + 25 * 2);
  EXPECT_EQ(printed.substr(feed + 1, header().size()), header());
  // The 25th slot is 9:00 plus 24 steps of 5 minutes, or 11:00, so the new page must go on at
  // 11:05 with no slot lost or repeated.
  EXPECT_EQ(printed.substr(feed + 1 + header().size(), 9), "  11:05 \n");
}

TEST_F(SchedulePage, GroupsBlocksAndEarlyStarts) {
  b.schedule(1, 1, hm(9, 0), hm(10, 0), 0, 0);
  // before the normal start: the listing starts there
  b.book(appt().on(Mar10).at(hm(8, 30)).length(15).client(6).last("LEE").first("ANN"));
  b.book(appt().on(Mar10).at(hm(9, 0)).length(15).client(5))
      .book(appt().on(Mar10).at(hm(9, 0)).length(15).client(6).last("LEE").first("ANN"));
  // The block runs from 9:15 to 9:45 and prints as one line, so no 9:30 slot appears and the next
  // free one is 9:45.
  b.block(1, Mar10, hm(9, 15), 30);
  // The missing work phone is filled with 13 blanks, the width of a phone number, so the columns
  // after it stay in place.
  const std::string noAge = "(217)555-0303   " + std::string(13, ' ') + " ";
  EXPECT_EQ(print(), header() + printedLine({{3, " 8:30 "}, {11, "LEE,ANN            "}, {31, std::string(13, ' ')}, {44, noAge}}) +
                         slot(" 8:45 ") +
                         // The newest of the group stands first; the second has no time.
                         printedLine({{3, " 9:00 "}, {11, "LEE,ANN            "}, {31, std::string(13, ' ')}, {44, noAge}}) +
                         printedLine({{11, "SMITH,JOHN         "}, {31, std::string(13, ' ')},
                               {44, "(217)555-0101   (217)555-0202  43"}}) +
                         printedLine({{3, " 9:15 "}, {11, "-not available-"}}) + slot(" 9:45 ") + slot("10:00 ") + "\f");
}

TEST_F(SchedulePage, FortyMinutesInAFifteenMinuteGrid) {
  b.schedule(1, 1, hm(9, 0), hm(10, 0), 0, 0);
  // 9:00 plus 40 minutes ends at 9:40, between two grid times. The listing shows a slot at 9:40,
  // then returns to the grid at 9:45 instead of stepping on to 9:55.
  b.book(appt().on(Mar10).at(hm(9, 0)).length(40).client(6).last("LEE").first("ANN"));
  const std::string printed = print();
  EXPECT_NE(printed.find(printedLine({{3, " 9:40 "}}) + printedLine({{3, " 9:45 "}}) + printedLine({{3, "10:00 "}}) + "\f"),
            std::string::npos)
      << printed;
}

TEST_F(SchedulePage, TwoWorkPeriodsStopAtTheMorningsEnd) {
  // The provider also works from 13:00, but the only entry is in the morning, so the listing ends
  // at 12:00p.
  b.book(appt().on(Mar10).at(hm(10, 0)).client(6).last("LEE").first("ANN"));
  const std::string printed = print();
  EXPECT_NE(printed.find(slot("12:00p") + "\f"), std::string::npos);
  EXPECT_EQ(printed.find(" 1:00p"), std::string::npos);
}

TEST_F(SchedulePage, ADayWithoutEntriesPrintsNothing) {
  // The only entry is a day later, so provider 1 has hours but no entries on Mar10, and provider 2
  // has neither. In both cases not even a header or a form feed may reach the printer.
  b.book(appt().on(mdy(3, 11, 1994)).at(hm(10, 0)).client(6));
  EXPECT_EQ(print(1, reports::ScheduleResult::NoEntries), "");
  EXPECT_EQ(print(2, reports::ScheduleResult::NoEntries), "");
}

TEST_F(SchedulePage, AgesAndLayoutBounds) {
  // A year counts from the birthday itself: born on March 20 gives 43 on March 10, born on March
  // 10 gives 44. For the last day of 1950 the years differ by 50, but the birthday in 2000 is
  // still to come, so the age is 49.
  EXPECT_EQ(reports::ageOn("19500320", "19940310"), 43);
  EXPECT_EQ(reports::ageOn("19500310", "19940310"), 44);
  EXPECT_EQ(reports::ageOn("19501231", "20000101"), 49);
  EXPECT_EQ(reports::ageOn("        ", "19940310"), std::nullopt);
  // Values beyond the limits are brought back to them: 9 note lines and 32767 blank lines both
  // become 3. An increment of 0 becomes 1, since a listing with steps of 0 would never move on.
  config.schedNoteLines = "9A";
  config.schedBlankLines = 32767;
  config.minIncrement = 0;
  const reports::ScheduleLayout l = reports::scheduleLayout(config);
  EXPECT_EQ(l.noteLines, 3);
  EXPECT_EQ(l.blankLines, 3);
  EXPECT_EQ(l.pageLimit, 51);
  EXPECT_EQ(l.minIncrement, 1);
}

}  // namespace
