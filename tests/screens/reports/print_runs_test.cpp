// The Print menu's runs driven by scripted keys: the flagged slips (flags
// cleared, the book written once, Continue and Restart), the provider code
// question, and breaking off the all-providers schedule.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "platform/files.h"
#include "platform/printer.h"
#include "reports/schedule_listing.h"
#include "reports/slip_runs.h"
#include "screens/book/day_book_builder.h"
#include "screens/clients/clients_fixture.h"
#include "support/pdf_text.h"
#include "support/test_book.h"

namespace {

namespace keys = platform::keys;
using rixtest::appt;
using rixtest::BookBuilder;
using rixtest::hm;
using rixtest::mdy;
using rixtest::named;

const dates::PackedDate Aug8 = mdy(8, 8, 1988);

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class PrintRuns : public ::testing::Test, public rixtest::TestBook {
 protected:
  PrintRuns() {
    run.setViewDate(Aug8);
    config.providerTitle = "Provider";
    config.minIncrement = 30;
    config.normalStart = hm(9, 0);
    config.officeInfo[0] = "Lakeside Clinic";
    rixtest::openClientFile(files, dir, {named("LEE", "ANN"), named("KIM", "BO"), named("OWENS", "CAL")}, form, config);
  }
  void use(const BookBuilder& b) { static_cast<book::BookTables&>(store) = b.t; }
  reports::ReportEnv env() {
    return {tk, store, files, printer, config, run, client, [] { return false; }};
  }
  std::string printed() const { return platform::readWholeFile(office / "LPT1.PRN").bytes; }
  std::string book() const { return platform::readWholeFile(office / "APPTS.SCH").bytes; }
};

TEST_F(PrintRuns, FlaggedSlipsOfThreeClientsClearTheFlagsAndSaveOnce) {
  BookBuilder b(2);
  for (int client = 1; client <= 3; ++client) {
    b.book(appt().on(mdy(8, 9 + client, 1988)).at(hm(9, 0)).client(client).last("Y").first("X").printLater());
    b.book(appt().provider(2).on(mdy(8, 20, 1988)).at(hm(9 + client, 0)).client(client)
            .last("Y").first("X").printLater(client == 2));
  }
  b.book(appt().on(mdy(8, 30, 1988)).at(hm(9, 0)).client(3));  // not flagged, not on the slip
  use(b);
  platform::writeFileAtomically(office / "APPTS.SCH", "old");
  reports::printSlipRun(env(), reports::SlipRun::Flagged);

  const std::string out = printed();
  EXPECT_EQ(count(out, "APPOINTMENT SCHEDULE"), 3);
  EXPECT_EQ(count(out, "\f"), 3);
  EXPECT_LT(out.find("ANN LEE"), out.find("BO KIM"));
  EXPECT_LT(out.find("BO KIM"), out.find("CAL OWENS"));
  EXPECT_EQ(count(out, "Tue. Aug. 30, 1988"), 0);
  EXPECT_EQ(count(out, "Sat. Aug. 20, 1988"), 1);  // BO KIM's second flagged appointment
  for (int i = 1; i < store.apptCount(); ++i) EXPECT_FALSE(store.entry(i).printLater()) << i;
  EXPECT_FALSE(store.apptsChanged());
  EXPECT_EQ(book(), store.bookBytes());
  EXPECT_EQ(platform::readWholeFile(office / "APPTS.BAK").bytes, "old");  // one save
}

TEST_F(PrintRuns, NothingFlaggedSaysSoAndWritesNothing) {
  BookBuilder b(1);
  b.book(appt().on(mdy(8, 10, 1988)).at(hm(9, 0)).client(1));
  use(b);
  std::vector<platform::Page> shown;
  tk.helpHook = [&] { shown.push_back(tk.page()); };
  term.press(keys::F1);
  term.press(keys::Enter);
  reports::printSlipRun(env(), reports::SlipRun::Flagged);
  ASSERT_EQ(shown.size(), 1u);
  std::string row13;
  for (int c = 1; c <= 80; ++c) row13 += static_cast<char>(shown[0][platform::cellIndex(13, c)].ch);
  EXPECT_NE(row13.find("No appointments found flagged for `Print later'"), std::string::npos) << row13;
  EXPECT_EQ(term.toneCount(1000, 2), 1);
  EXPECT_FALSE(platform::fileExists(office / "APPTS.SCH"));
  EXPECT_FALSE(platform::fileExists(office / "LPT1.PRN"));  // no empty job
}

// A slip lists only appointments after today: a client whose flagged
// appointments are all today or before gets no slip, which would list
// nothing, and keeps the flags.
TEST_F(PrintRuns, FlagsOnTodayOrBeforeGiveNoEmptySlip) {
  BookBuilder b(1);
  b.book(appt().on(mdy(8, 7, 1988)).at(hm(9, 0)).client(1).last("Y").first("X").printLater());  // ANN LEE: before today
  b.book(appt().on(Aug8).at(hm(9, 0)).client(2).last("Y").first("X").printLater());   // BO KIM: today
  b.book(appt().on(Aug8).at(hm(10, 0)).client(3).last("Y").first("X").printLater());  // CAL OWENS: today
  b.book(appt().on(mdy(8, 9, 1988)).at(hm(9, 0)).client(3).last("Y").first("X").printLater());  // and
                                                                                                            // tomorrow
  use(b);
  reports::printSlipRun(env(), reports::SlipRun::Flagged);
  const std::string out = printed();
  EXPECT_EQ(count(out, "APPOINTMENT SCHEDULE"), 1);
  EXPECT_NE(out.find("CAL OWENS"), std::string::npos);
  EXPECT_TRUE(store.entry(1).printLater());
  EXPECT_TRUE(store.entry(2).printLater());
  EXPECT_FALSE(store.entry(3).printLater());
  EXPECT_FALSE(store.entry(4).printLater());
  EXPECT_TRUE(platform::fileExists(office / "APPTS.SCH"));

  // Only today's and earlier flags left: nothing to print.
  std::filesystem::remove(office / "LPT1.PRN");
  std::filesystem::remove(office / "APPTS.SCH");
  term.press(keys::Enter);
  reports::printSlipRun(env(), reports::SlipRun::Flagged);
  EXPECT_FALSE(platform::fileExists(office / "LPT1.PRN"));
  EXPECT_FALSE(platform::fileExists(office / "APPTS.SCH"));
  EXPECT_EQ(term.toneCount(1000, 2), 1);
}

TEST_F(PrintRuns, AKeyStopsTheFlaggedRunContinueKeepsRestartPutsBack) {
  for (int choice : {1, 2}) {
    SCOPED_TRACE(choice);
    BookBuilder b(1);
    for (int client = 1; client <= 3; ++client)
      b.book(appt().on(mdy(8, 9 + client, 1988)).at(hm(9, 0)).client(client).last("Y").first("X").printLater());
    use(b);
    std::filesystem::remove(office / "LPT1.PRN");
    term.type("x");  // waiting while the first slip prints
    if (choice == 2) term.press(keys::Down);
    term.press(keys::Enter);
    reports::printSlipRun(env(), reports::SlipRun::Flagged);
    int flagged = 0;
    for (int i = 1; i < store.apptCount(); ++i) flagged += store.entry(i).printLater();
    // Continue: the first client's flags stay cleared (the run stopped in
    // its slip, before clearing: all three stay). Restart: all back.
    EXPECT_EQ(flagged, 3);
    EXPECT_FALSE(platform::fileExists(office / "APPTS.SCH"));
    EXPECT_EQ(count(printed(), "APPOINTMENT SCHEDULE"), 1);
  }
}

TEST_F(PrintRuns, AnUnknownProviderCodeIsAskedAgain) {
  BookBuilder b(2);
  b.book(appt().provider(2).on(Aug8).at(hm(9, 0)).client(1));
  use(b);
  std::vector<platform::Page> shown;
  tk.helpHook = [&] { shown.push_back(tk.page()); };
  term.press(keys::Enter);  // the listing date: today
  term.type("XX");
  term.press(keys::Enter);
  term.pause(40);           // " UNKNOWN CODE! " stands two seconds
  term.press(keys::F1);
  term.type("dr2");
  term.press(keys::Enter);
  reports::printScheduleListing(env(), reports::ScheduleScope::OneProvider);
  EXPECT_EQ(term.toneCount(1000, 2), 1);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0][platform::cellIndex(14, 33)].ch, ' ');  // erased again
  EXPECT_EQ(run.listDateText, "08/08/88");
  EXPECT_EQ(run.currentProvider(), 1);
  EXPECT_NE(printed().find("SCHEDULE FOR Provider 2 Mon. Aug. 8, 1988"), std::string::npos);
}

// A printer setting naming a .pdf file: the provider's schedule is a PDF
// whose text reads back as the same schedule printed to a text file.
TEST_F(PrintRuns, AScheduleToAPdfReadsBackAsTheTextPrint) {
  if (!rixtest::havePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  BookBuilder b(2);
  b.book(appt().on(Aug8).at(hm(9, 0)).client(1));
  b.book(appt().on(Aug8).at(hm(10, 30)).length(60).client(2));
  b.book(appt().on(Aug8).at(hm(14, 0)).length(45).client(3));
  use(b);
  const std::filesystem::path pdf = office / "SCHEDULE.PDF";
  platform::Printer toPdf{platform::Environment({{"RIX_LPT1", pdf.string()}}), office.dir};
  for (platform::Printer* p : {&printer, &toPdf}) {
    term.press(keys::Enter);  // the listing date: today
    term.type("dr1");
    term.press(keys::Enter);
    reports::ReportEnv e = env();
    reports::printScheduleListing({e.tk, e.store, e.files, *p, e.config, e.run, e.client, e.findClient},
                                  reports::ScheduleScope::OneProvider);
  }
  ASSERT_NE(printed().find("SCHEDULE FOR Provider 1"), std::string::npos);
  const std::optional<rixtest::PdfText> read = rixtest::pdfToText(pdf);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(rixtest::textPages(read->text), rixtest::textPages(printed()));
  EXPECT_EQ(read->warnings, "");
}

// The code is typed between the parentheses of the question, whatever the
// length of the provider title (one longer than its field of 10 is cut).
TEST_F(PrintRuns, TheCodeFieldStandsInsideTheParentheses) {
  for (const char* title : {"Provider", "Therapist", "Practitioner"}) {
    const std::string shown = std::string(title).substr(0, 10);
    config.providerTitle = title;
    BookBuilder b(1);
    use(b);
    std::string row8;
    tk.helpHook = [&] {
      row8.clear();
      for (int c = 24; c <= 80; ++c) row8 += static_cast<char>(tk.cell(8, c).ch);
    };
    term.press(keys::Enter);  // the date
    term.type("dr");
    term.press(keys::F1);
    term.press(keys::Esc);
    reports::printScheduleListing(env(), reports::ScheduleScope::OneProvider);
    EXPECT_EQ(row8.substr(0, 31 + shown.size() - 8), "ENTER CODE FOR " + shown + ": (dr  )");
  }
}

TEST_F(PrintRuns, UnknownCodeShowsTheMessage) {
  BookBuilder b(1);
  use(b);
  std::string message;
  term.press(keys::Enter);
  term.type("XX");
  term.press(keys::Enter);
  term.pause(20);
  // Inside the two seconds the message stands.
  tk.setTimer("probe", 10, [&] {
    for (int c = 33; c < 48; ++c) message += static_cast<char>(tk.cell(14, c).ch);
  });
  term.pause(30);
  term.press(keys::Esc);
  reports::printScheduleListing(env(), reports::ScheduleScope::OneProvider);
  EXPECT_EQ(message, " UNKNOWN CODE! ");
  EXPECT_EQ(tk.attributeAt(14, 33), tk.normalAttribute());
}

TEST_F(PrintRuns, AllProvidersBreakOff) {
  struct Case {
    std::vector<platform::Key> choice;
    int headersOfProvider1;
    int headersOfProvider2;
  };
  const Case cases[] = {
      {{keys::Enter}, 2, 1},             // Continue: provider 1 again from a new page
      {{keys::Down, keys::Enter}, 2, 1}, // Restart: from provider 1
      {{keys::Esc}, 1, 0},               // the listing ends
  };
  for (const Case& c : cases) {
    BookBuilder b(3);
    b.book(appt().on(Aug8).at(hm(9, 0)).client(1)).book(appt().provider(3).on(Aug8).at(hm(10, 0)).client(2));
    use(b);
    std::filesystem::remove(office / "LPT1.PRN");
    term.press(keys::Enter);  // the date
    term.type("x");           // waiting: breaks off after the first printed line
    for (platform::Key k : c.choice) term.press(k);
    reports::printScheduleListing(env(), reports::ScheduleScope::AllProviders);
    const std::string out = printed();
    EXPECT_EQ(count(out, "SCHEDULE FOR Provider 1 "), c.headersOfProvider1) << out;
    EXPECT_EQ(count(out, "SCHEDULE FOR Provider 3 "), c.headersOfProvider2) << out;
    EXPECT_EQ(count(out, "SCHEDULE FOR Provider 2 "), 0);  // no appointments that day: no page
  }
}

TEST_F(PrintRuns, TheBreakOffBoxWaitsWithItsStatusLine) {
  BookBuilder b(3);
  b.book(appt().on(Aug8).at(hm(9, 0)).client(1)).book(appt().provider(3).on(Aug8).at(hm(10, 0)).client(2));
  use(b);
  std::vector<platform::Page> shown;
  tk.helpHook = [&] { shown.push_back(tk.page()); };
  term.press(keys::Enter);  // the date
  term.type("x");           // breaks off
  term.press(keys::F1);     // while SELECT waits
  term.press(keys::Esc);
  reports::printScheduleListing(env(), reports::ScheduleScope::AllProviders);
  ASSERT_EQ(shown.size(), 1u);
  std::string status, title;
  for (int c = 1; c <= 80; ++c) status += static_cast<char>(shown[0][platform::cellIndex(25, c)].ch);
  for (int c = 35; c < 47; ++c) title += static_cast<char>(shown[0][platform::cellIndex(17, c)].ch);
  EXPECT_EQ(status, std::string(30, ' ') + "Esc=return to menu" + std::string(32, ' '));
  EXPECT_NE(title.find("SELECT"), std::string::npos) << title;
}

// A print command that fails: the job is not taken as printed.
TEST_F(PrintRuns, AFailedPrintJobIsReported) {
  BookBuilder b(1);
  b.book(appt().on(Aug8).at(hm(9, 0)).client(1));
  use(b);
  platform::Printer failing{platform::Environment(std::map<std::string, std::string, std::less<>>{
                                {"RIX_LPT1", "|false"}, {"PATH", "/usr/bin:/bin"}}),
                            office.dir};
  reports::ReportEnv e{tk, store, files, failing, config, run, client, [] { return false; }};
  std::vector<platform::Page> shown;
  tk.helpHook = [&] { shown.push_back(tk.page()); };
  term.press(keys::Enter);  // the date
  term.type("dr1");
  term.press(keys::Enter);
  term.press(keys::F1);     // inside the box after the job
  term.press(keys::Enter);
  reports::printScheduleListing(e, reports::ScheduleScope::OneProvider);
  ASSERT_EQ(shown.size(), 1u);
  std::string screen;
  for (const platform::Cell& c : shown[0]) screen += static_cast<char>(c.ch);
  EXPECT_NE(screen.find("Printer not ready!"), std::string::npos);
  EXPECT_EQ(term.keysLeft(), 0u);
}

}  // namespace

// Flagged slips whose job does not arrive: the flags stay, to be printed
// another time, and the book is not written.
TEST_F(PrintRuns, AFailedFlaggedJobKeepsTheFlags) {
  BookBuilder b(1);
  for (int client = 1; client <= 2; ++client)
    b.book(appt().on(mdy(8, 9 + client, 1988)).at(hm(9, 0)).client(client).last("Y").first("X").printLater());
  use(b);
  platform::Printer failing{platform::Environment(std::map<std::string, std::string, std::less<>>{
                                {"RIX_LPT1", "|false"}, {"PATH", "/usr/bin:/bin"}}),
                            office.dir};
  reports::ReportEnv e{tk, store, files, failing, config, run, client, [] { return false; }};
  std::vector<platform::Page> shown;
  tk.helpHook = [&] { shown.push_back(tk.page()); };
  term.pause(1);            // no key while the slips print
  term.press(keys::F1);     // inside the box after the job
  term.press(keys::Enter);
  reports::printSlipRun(e, reports::SlipRun::Flagged);
  ASSERT_EQ(shown.size(), 1u);
  std::string screen;
  for (const platform::Cell& c : shown[0]) screen += static_cast<char>(c.ch);
  EXPECT_NE(screen.find("Printer not ready!"), std::string::npos);
  for (int i = 1; i < store.apptCount(); ++i) EXPECT_TRUE(store.entry(i).printLater()) << i;
  EXPECT_FALSE(platform::fileExists(office / "APPTS.SCH"));
  EXPECT_EQ(term.keysLeft(), 0u);
}
