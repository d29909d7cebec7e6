// The appointment slip and the client's appointment lines as they reach the
// printer: exact text through the printer layer.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>

#include "book/slips/client_appointments.h"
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

// Books appointments into a three-provider book, runs the client listing into a printer channel
// and compares the text read back with a page built by hand. An expected page is heading(), then
// one line per listed appointment, then a form feed, with empty(n) supplying the blank lines
// between blocks. The fixture's constructor and heading() belong together: the blank-line counts
// hold for the row and column settings made there. Bookings have to be in the book before
// printSlip runs. The marking test uses no printer and reads the flags from the book itself.
std::string empty(int n) { return std::string(static_cast<std::size_t>(n), '\n'); }
// Built by appending because the line-drawing character takes several bytes in UTF-8, so the
// string constructor that repeats one char cannot produce it.
const std::string Rule = [] {
  std::string r;
  for (int i = 0; i < 60; ++i) r += "\u2500";
  return r;
}();


// The record number 42 is what ties this client to the bookings made with client(42); the
// ten-digit text in the first field is what the slip prints as the I.D. number. The fields carry
// their padding: the address and the zip code keep it in the expected heading, while the name is
// printed as JOHN SMITH with a single space.
book::ClientRecord smith() {
  book::ClientRecord c;
  c.record = 42;
  c.fields = {"0000000042", padded("SMITH", 20), padded("JOHN", 10), padded("12 ELM ST", 25), padded("SPRINGFIELD", 15), "IL",
              padded("62701", 10)};
  return c;
}

class ClientSlip : public ::testing::Test, public rixtest::TestOffice {
 protected:
  // The working date is the "today" that the flagged slip measures against, so the tests do not
  // depend on the clock of the machine. Moving it changes which bookings count as past.
  ClientSlip() : TestOffice({.workingDate = mdy(8, 9, 1988)}) {
    config.providerTitle = "Provider";
    // Rows count from 1: row 3 puts the office block after two lines, row 12 puts the client's
    // name after eleven. Changing either means changing the blank-line counts in heading().
    config.slipReturnRow = 3;
    config.slipReturnCol = 10;
    config.slipAddressRow = 12;
    config.slipAddressCol = 10;
    config.slipMessage1 = "Please give 24 hours notice if you";
    config.slipMessage2 = "cannot keep this appointment.";
    config.officeInfo = {"Lakeside Clinic", "12 Main St.", "Springfield, IL 62701", "(217)555-0100"};
  }

  // Prints one slip as the F10 menu does and returns what the printer got.
  std::string printSlip(book::ListingMode mode, const book::ClientRecord& client,
                        book::ListingResult* result = nullptr) {
    ui::OutputChannel out = ui::OutputChannel::toPrinter(printer);
    const book::ListingResult r = book::listClientAppointments(book::SlipEnv{tk, b.t, config, run}, mode, client, &out);
    if (result) *result = r;
    out.formFeed();
    // The channel is closed before the file is read, so that what is read is the finished output.
    // A close that fails is reported, but the text is still returned and compared.
    EXPECT_TRUE(out.close());
    return platform::readWholeFile(dir / "LPT1.PRN").bytes;
  }

  std::string heading() const {
    return printedLine({{30, "APPOINTMENT SCHEDULE"}}) + empty(1) + printedLine({{10, "Lakeside Clinic"}}) +
           printedLine({{10, "12 Main St."}}) + printedLine({{10, "Springfield, IL 62701"}}) + printedLine({{10, "(217)555-0100"}}) +
           empty(5) + printedLine({{10, "JOHN SMITH"}, {60, "I.D.# 0000000042"}}) + printedLine({{10, padded("12 ELM ST", 25)}}) +
           printedLine({{10, "SPRINGFIELD, IL     62701     "}}) + empty(8) +
           printedLine({{11, "Please give 24 hours notice if you"}}) + printedLine({{11, "cannot keep this appointment."}}) +
           empty(2) + printedLine({{14, "PROVIDER              DATE                      TIME"}}) + printedLine({{11, Rule}});
  }

  BookBuilder b{3};
};

TEST_F(ClientSlip, HeadingFollowsTheFourPositionSettings) {
  const std::string printed = printSlip(book::ListingMode::printSlip, smith());
  EXPECT_EQ(printed, heading() + "\f");
  // Office block on line 3 and the name on line 12, as the alignment print shows.
  std::size_t lineNo = 1;
  // Counts the line ends before the text, starting from 1: the title's and the blank line's give 1
  // + 2 = 3. This checks the position without relying on the blank-line counts in heading().
  for (std::size_t i = 0; i < printed.find("Lakeside"); ++i) lineNo += printed[i] == '\n';
  EXPECT_EQ(lineNo, 3u);
  lineNo = 1;
  for (std::size_t i = 0; i < printed.find("JOHN SMITH"); ++i) lineNo += printed[i] == '\n';
  EXPECT_EQ(lineNo, 12u);
}

TEST_F(ClientSlip, ListsEveryAppointmentProviderByProvider) {
  // The bookings go in out of order, provider 2 first and August 12 before August 10, yet the slip
  // is expected by provider and then by date. The provider's title stands on the first of its
  // lines and is left off the next one. Client 7's booking and the block lie among them to show
  // that neither reaches the slip.
  b.book(appt().provider(2).on(mdy(8, 9, 1988)).at(hm(9, 0)).client(42));
  b.book(appt().on(mdy(8, 12, 1988)).at(hm(14, 30)).client(42));
  b.book(appt().on(mdy(8, 10, 1988)).at(hm(10, 0)).client(42));
  b.book(appt().on(mdy(8, 10, 1988)).at(hm(11, 0)).client(7).last("LEE").first("ANN"));
  b.block(1, mdy(8, 11, 1988), hm(9, 0), 60);
  book::ListingResult result;
  const std::string printed = printSlip(book::ListingMode::printSlip, smith(), &result);
  EXPECT_TRUE(result.clientHadAppointments);
  EXPECT_EQ(printed, heading() +
                         printedLine({{14, "Provider 1     "}, {37, "Wed. Aug. 10, 1988  "}, {62, "10:00 "}}) +
                         printedLine({{37, "Fri. Aug. 12, 1988  "}, {62, " 2:30p"}}) +
                         printedLine({{14, "Provider 2     "}, {37, "Tue. Aug. 9, 1988  "}, {62, " 9:00 "}}) + "\f");
}

// The working date is August 9, and the flagged booking of that same day is left out, so the date
// has to be later, not equal. The August 11 booking passes the date test and fails on the flag.
TEST_F(ClientSlip, FlaggedSlipListsOnlyFlaggedAppointmentsAfterToday) {
  b.book(appt().on(mdy(8, 8, 1988)).at(hm(9, 0)).client(42).printLater());   // past
  b.book(appt().on(mdy(8, 9, 1988)).at(hm(9, 0)).client(42).printLater());   // today
  b.book(appt().on(mdy(8, 10, 1988)).at(hm(9, 0)).client(42).printLater());  // listed
  b.book(appt().on(mdy(8, 11, 1988)).at(hm(9, 0)).client(42));                              // not flagged
  const std::string printed = printSlip(book::ListingMode::flaggedSlip, smith());
  EXPECT_EQ(printed, heading() + printedLine({{14, "Provider 1     "}, {37, "Wed. Aug. 10, 1988  "}, {62, " 9:00 "}}) + "\f");
}

TEST_F(ClientSlip, AClientWithoutAppointmentsGetsTheHeadingAlone) {
  // Another client's booking keeps the book from being empty, so the false result comes from
  // matching the client and not from having nothing to look through.
  b.book(appt().on(mdy(8, 10, 1988)).at(hm(9, 0)).client(7).last("LEE").first("ANN"));
  book::ListingResult result;
  EXPECT_EQ(printSlip(book::ListingMode::printSlip, smith(), &result), heading() + "\f");
  EXPECT_FALSE(result.clientHadAppointments);
}

TEST_F(ClientSlip, PositionSettingsAreKeptOnThePage) {
  struct Case {
    int returnRow, returnCol, addressRow, addressCol;
    book::SlipPosition expected;
  };
  // Rows are held to 1 to 60 and columns to 1 to 80. The last case gives each setting its own kind
  // of value: -5 rises to 1, 200 drops to 80, 61 drops to 60 and 79 stays.
  const Case cases[] = {
      {3, 10, 12, 10, {3, 10, 12, 10}},
      {0, 0, 0, 0, {1, 1, 1, 1}},
      {32767, 32767, 32767, 32767, {60, 80, 60, 80}},
      {-5, 200, 61, 79, {1, 80, 60, 79}},
  };
  for (const Case& c : cases) {
    config.slipReturnRow = c.returnRow;
    config.slipReturnCol = c.returnCol;
    config.slipAddressRow = c.addressRow;
    config.slipAddressCol = c.addressCol;
    const book::SlipPosition at = book::slipPosition(config);
    EXPECT_EQ(at.returnRow, c.expected.returnRow) << c.returnRow;
    EXPECT_EQ(at.returnCol, c.expected.returnCol) << c.returnCol;
    EXPECT_EQ(at.addressRow, c.expected.addressRow) << c.addressRow;
    EXPECT_EQ(at.addressCol, c.expected.addressCol) << c.addressCol;
  }
  // A hand-edited 32767 prints a slip of bounded length.
  config.slipReturnRow = config.slipReturnCol = config.slipAddressRow = config.slipAddressCol = 32767;
  const std::string printed = printSlip(book::ListingMode::printSlip, smith());
  // The limit is above 60 because the name may stand on row 60 and the rest of the heading still
  // follows it.
  EXPECT_LT(std::count(printed.begin(), printed.end(), '\n'), 80);
}

TEST_F(ClientSlip, MarkingSetsAndClearsPrintLaterOnEveryAppointment) {
  b.book(appt().on(mdy(8, 1, 1988)).at(hm(9, 0)).client(42))
      .book(appt().provider(2).on(mdy(9, 1, 1988)).at(hm(9, 0)).client(42));
  b.book(appt().on(mdy(8, 10, 1988)).at(hm(9, 0)).client(7).last("LEE").first("ANN"));
  const book::SlipEnv env{tk, b.t, config, run};
  // The marking modes change the book instead of printing, so they are given no channel.
  EXPECT_TRUE(book::listClientAppointments(env, book::ListingMode::setPrintLater, smith(), nullptr).clientHadAppointments);
  EXPECT_TRUE(b.t.apptsChanged());
  for (int i = 1; i < b.t.apptCount(); ++i)
    EXPECT_EQ(b.t.entry(i).printLater(), b.t.entry(i).clientRecord == 42) << i;
  // Works on the flags set by the first call. None of these bookings is made with printLater(), so
  // without that call the check below would hold even if clearing did nothing.
  book::listClientAppointments(env, book::ListingMode::clearPrintLater, smith(), nullptr);
  for (int i = 1; i < b.t.apptCount(); ++i) EXPECT_FALSE(b.t.entry(i).printLater()) << i;
}

}  // namespace
