// EXPORT.ICS from one export to the next: identities, sequence numbers,
// cancelled appointments, stamps and escaping.
#include <gtest/gtest.h>

#include <map>

#if RIX_HAVE_LIBICAL
#include <libical/ical.h>
#endif

#include "reports/export.h"
#include "screens/reports/book_office.h"

namespace {

using rixtest::appt;
using rixtest::day;

// The events of an iCalendar text: property name -> value, by UID.
using Event = std::map<std::string, std::string>;
// Unfolds the text first, then cuts it into CRLF lines and splits each at its first colon, so
// parameters stay part of the property name. A UID that comes twice leaves its later event in the
// map.
std::map<std::string, Event> eventsOf(std::string ics) {
  // Erasing a fold leaves the next character at the same position, so the search goes on from
  // there: "SUMMARY:M\r\n arg" becomes "SUMMARY:Marg". Folds made with a tab are not joined here.
  for (std::size_t at = ics.find("\r\n "); at != std::string::npos; at = ics.find("\r\n ", at)) ics.erase(at, 3);
  std::map<std::string, Event> events;
  Event event;
  for (std::size_t start = 0; start < ics.size();) {
    const std::size_t end = ics.find("\r\n", start);
    const std::string line = ics.substr(start, end - start);
    start = end + 2;
    // The clear also drops the calendar's own lines gathered before the first event, and keeps one
    // event's properties out of the next.
    if (line == "BEGIN:VEVENT") event.clear();
    else if (line == "END:VEVENT") events[event["UID"]] = event;
    else if (const std::size_t colon = line.find(':'); colon != std::string::npos)
      event[line.substr(0, colon)] = line.substr(colon + 1);
  }
  return events;
}

struct ExportCalendar : rixtest::BookOffice {
  // The tests change the book, the working date and the office details after this is set up, and
  // count on the next export seeing the change.
  reports::ExportEnv env{tk, store, files, run, config, client};

  ExportCalendar() {
    run.exportAtStart = true;
    // Record order matters: client(1) in a booking is Abbott's folder and client(2) is Jones's.
    openClients({{{"REG_NUMBER", "R-100"}, {"LASTNAME", "Abbott"}, {"FIRSTNAME", "Margaret"}},
                 {{"REG_NUMBER", "R-200"}, {"LASTNAME", "Jones"}, {"FIRSTNAME", "Mary"}}});
  }

  // Each call is a real export that takes the EXPORT.ICS in place as the previous one and replaces
  // it. An extra call therefore moves sequence numbers and cancellations on, and is not a harmless
  // second look.
  std::map<std::string, Event> exportEvents() {
    EXPECT_TRUE(reports::exportAppointments(env).written);
    return eventsOf(rixtest::fileBytes(office / "EXPORT.ICS"));
  }
  // The one event starting at this local time.
  static const Event* at(const std::map<std::string, Event>& events, const std::string& start) {
    // The result points into the caller's map and is null when nothing starts then. The map has to
    // outlive it, so no temporary may be passed if the pointer is kept.
    const Event* found = nullptr;
    for (const auto& [uid, e] : events)
      if (e.at("DTSTART") == start) {
        EXPECT_EQ(found, nullptr) << "two events at " << start;
        found = &e;
      }
    return found;
  }
};

TEST_F(ExportCalendar, AnAppointmentKeepsItsIdentityAndAMovedOneIsCancelledOnce) {
  book(appt().on(day(1994, 1, 12)).at(9 * 60).client(1).last("ABBOTT").first("MARGAR"));
  book(appt().provider(2).on(day(1994, 1, 13)).at(11 * 60).client(2).last("JONES").first("MARY"));
  const auto first = exportEvents();
  ASSERT_EQ(first.size(), 2u);
  // Copied out of the map; its UID is the thread followed through all the later exports.
  const Event moved = *at(first, "19940112T090000");
  // The booking holds only ABBOTT and MARGAR, so the full name in mixed case can only have come
  // from the client folder.
  EXPECT_EQ(moved.at("SUMMARY"), "Margaret Abbott - Dr. Ames");
  EXPECT_EQ(moved.at("SEQUENCE"), "0");
  EXPECT_EQ(moved.at("STATUS"), "CONFIRMED");

  // Unchanged, exported again: the same events.
  const auto again = exportEvents();
  EXPECT_EQ(again.size(), 2u);
  for (const auto& [uid, e] : first) {
    ASSERT_EQ(again.count(uid), 1u) << uid;
    EXPECT_EQ(again.at(uid).at("SEQUENCE"), "0") << uid;
  }

  // 9:00 moved to 10:00, Mary's length changed.
  store.deleteAppt(1, day(1994, 1, 12), 9 * 60, 1);
  // A move is a deletion and a new booking. The new start time gives a new identity, and the old
  // one has to be reported as cancelled.
  book(appt().on(day(1994, 1, 12)).at(10 * 60).client(1).last("ABBOTT").first("MARGAR"));
  store.deleteAppt(2, day(1994, 1, 13), 11 * 60, 2);
  // Also deleted and booked anew, but with the same provider, day, time and client, so it must
  // count as the same event with a changed length.
  book(appt().provider(2).on(day(1994, 1, 13)).at(11 * 60).length(45).client(2).last("JONES").first("MARY"));
  const auto second = exportEvents();
  // The cancelled 9:00, the new 10:00 and Mary's. A fourth would mean that Mary's event had lost
  // its UID.
  ASSERT_EQ(second.size(), 3u);
  const Event& cancelled = second.at(moved.at("UID"));
  EXPECT_EQ(cancelled.at("STATUS"), "CANCELLED");
  EXPECT_EQ(cancelled.at("SEQUENCE"), "1");
  EXPECT_EQ(cancelled.at("DTSTART"), "19940112T090000");
  const Event* now = at(second, "19940112T100000");
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->at("STATUS"), "CONFIRMED");
  EXPECT_NE(now->at("UID"), moved.at("UID"));
  const Event* changed = at(second, "19940113T110000");
  ASSERT_NE(changed, nullptr);
  EXPECT_EQ(changed->at("DURATION"), "PT45M");
  EXPECT_EQ(changed->at("SEQUENCE"), "1");

  // The cancellation stays (same sequence) until its day is over.
  const auto third = exportEvents();
  EXPECT_EQ(third.at(moved.at("UID")).at("SEQUENCE"), "1");
  // Only the working date moves, not the clock, so it is the working date that decides which days
  // are over. The 13th itself still counts as to come.
  run.workingDate = dates::packDate("01/13/94");
  const auto later = exportEvents();
  EXPECT_EQ(later.count(moved.at("UID")), 0u);
  EXPECT_EQ(later.size(), 1u);  // 01/12 is over; Mary's 01/13 stays
}

// The previous EXPORT.ICS is read by its logical lines, however another
// program folded or ended them: an event that still says the same keeps
// its SEQUENCE, one whose lines differ in any way gets a higher one.
TEST_F(ExportCalendar, ThePreviousCalendarIsReadByItsLinesWhateverWroteThem) {
  book(appt().on(day(1994, 1, 12)).at(9 * 60).client(1).last("ABBOTT").first("MARGAR"));
  exportEvents();
  std::string written = rixtest::fileBytes(office / "EXPORT.ICS");
  // Replaces every occurrence and resumes after the inserted text, so a replacement may contain
  // what it replaces, as beforeEnd's does, without looping.
  auto replaced = [](std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
    return text;
  };
  // Raised to 3 so that a number carried over can be told from that of a new event, which starts
  // at 0.
  const std::string stored = replaced(written, "SEQUENCE:0", "SEQUENCE:3");
  const std::size_t eventAt = stored.find("BEGIN:VEVENT");
  // The 12 is the length of END:VEVENT with its line end, so the copied event is complete and can
  // be put in a second time.
  const std::size_t eventEnd = stored.find("END:VEVENT\r\n") + 12;
  const std::string event = stored.substr(eventAt, eventEnd - eventAt);
  const std::string uid = event.substr(event.find("UID:") + 4, event.find("\r\n", event.find("UID:")) - event.find("UID:") - 4);
  // Its day, 01/20, is after the working date of 01/10, so it is still due a cancellation and does
  // not simply drop out.
  const std::string gone =
      "BEGIN:VEVENT\r\nUID:gone@elsewhere\r\nSEQUENCE:2\r\nSTATUS:CONFIRMED\r\nDTSTART:19940120T090000\r\n"
      "SUMMARY:Gone\r\nEND:VEVENT\r\n";
  auto beforeEnd = [&](const std::string& what) { return replaced(stored, "END:VCALENDAR\r\n", what + "END:VCALENDAR\r\n"); };
  struct Case {
    const char* what;
    std::string previous;
    const char* sequence;  // of the appointment's event now
    bool goneCancelled;    // gone@elsewhere written again as cancelled
  };
  // The first five differ only in folding or line ends and keep 3; a line added or changed makes
  // it 4. The last case cuts off END:VEVENT with its line end, 12 characters, and END:VCALENDAR
  // too, so the file stops inside the event.
  const Case cases[] = {
      {"as written", stored, "3", false},
      {"line feeds alone", replaced(stored, "\r\n", "\n"), "3", false},
      {"nothing folded", replaced(stored, "\r\n ", ""), "3", false},
      {"folded elsewhere", replaced(stored, "SUMMARY:Marg", "SUMMARY:M\r\n arg"), "3", false},
      {"its UID folded", replaced(stored, "UID:" + uid.substr(0, 10), "UID:" + uid.substr(0, 5) + "\r\n\t" + uid.substr(5, 5)), "3", false},
      {"a line of its own added before the content", replaced(stored, "SEQUENCE:3\r\n", "SEQUENCE:3\r\nX-NOTE:kept\r\n"), "4", false},
      {"a line changed", replaced(stored, "SUMMARY:Margaret", "SUMMARY:Maggie"), "4", false},
      {"given twice, the later with another SEQUENCE", beforeEnd(replaced(event, "SEQUENCE:3", "SEQUENCE:7")), "7", false},
      {"beside an event without a UID", beforeEnd("BEGIN:VEVENT\r\nSUMMARY:No UID\r\nEND:VEVENT\r\n"), "3", false},
      {"beside an appointment gone from the book", beforeEnd(gone), "3", true},
      {"beside a gone one cut short", replaced(stored, "END:VCALENDAR\r\n", gone.substr(0, gone.size() - 12)), "3", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Overwrites what the previous case's export left, so the cases do not depend on their order.
    rixtest::writeBytes(office / "EXPORT.ICS", c.previous);
    const auto events = exportEvents();
    ASSERT_EQ(events.count(uid), 1u);
    EXPECT_EQ(events.at(uid).at("SEQUENCE"), c.sequence);
    EXPECT_EQ(events.count("gone@elsewhere"), c.goneCancelled ? 1u : 0u);
    if (c.goneCancelled) {
      EXPECT_EQ(events.at("gone@elsewhere").at("STATUS"), "CANCELLED");
      // One above the 2 it had in the previous file.
      EXPECT_EQ(events.at("gone@elsewhere").at("SEQUENCE"), "3");
      EXPECT_EQ(events.at("gone@elsewhere").at("SUMMARY"), "Gone");
    }
    // Also shows that the event without a UID is not carried over and that the one given twice
    // comes out once.
    EXPECT_EQ(events.size(), c.goneCancelled ? 2u : 1u);
  }
}

TEST_F(ExportCalendar, TextValuesAreEscapedAndACodeWithACommaIsOneCategory) {
  store.setProviders({{"C,D ", "Dr. Semi;Colon"}, {"DRB ", "Dr. Brook"}}, 16);
  // Replaces the two folders of the fixture, so client 1 is now this one. The byte A0 is an
  // accented a in the DOS code page 437 and must come out as the UTF-8 pair C3 A1.
  openClients({{{"LASTNAME", "O\"Brien, Jr."}, {"FIRSTNAME", "Se\xA0n"}}});
  config.officeInfo = {"Back\\slash Clinic", "", "", ""};
  book(appt().on(day(1994, 1, 12)).at(9 * 60).client(1).last("OBRIEN").first("SEAN"));
  const auto events = exportEvents();
  ASSERT_EQ(events.size(), 1u);
  const Event& e = events.begin()->second;
  // An unescaped comma would separate two categories, C and D.
  EXPECT_EQ(e.at("CATEGORIES"), "C\\,D");
  EXPECT_EQ(e.at("SUMMARY"), "Se\xC3\xA1n O\"Brien\\, Jr. - Dr. Semi\\;Colon");
  EXPECT_EQ(e.at("LOCATION"), "Back\\\\slash Clinic");
  EXPECT_NE(e.at("DESCRIPTION").find("\\nProvider: C\\,D Dr. Semi\\;Colon\\n"), std::string::npos);
}

TEST_F(ExportCalendar, StampsAreTheClocksUtcTimeWhateverTheWorkingDate) {
  book(appt().on(day(1994, 1, 12)).at(9 * 60).client(1).last("ABBOTT").first("MARGAR"));
  clock.setSystemDate({1994, 3, 1});  // the working date typed at start-up
  run.workingDate = dates::packDate("01/11/94");
  // The clock counts 18.2 ticks a second: 182 ticks are 10 s, and 65 times that is 650 s, or 10
  // min 50 s, which gives 10:10:50.
  clock.advance(182 * 65);  // 10:00:00 + 650 s
  const Event e = exportEvents().begin()->second;
  // Neither the system date of 03/01 nor the working date of 01/11 may show here; the stamp keeps
  // to the clock's own 01/10.
  EXPECT_EQ(e.at("DTSTAMP"), "19940110T101050Z");
  EXPECT_EQ(e.at("LAST-MODIFIED"), "19940110T101050Z");
}

TEST_F(ExportCalendar, TwoOfficesNeverShareAnIdentity) {
  // A second office with a directory of its own. Client name and booking are made the same, so
  // only the office can set the two UIDs apart.
  rixtest::BookOfficeRig other;
  other.run.exportAtStart = true;
  other.openClients({{{"LASTNAME", "Abbott"}, {"FIRSTNAME", "Margaret"}}});
  const book::ApptEntry same = appt().on(day(1994, 1, 12)).at(9 * 60).client(1).last("ABBOTT").first("MARGAR");
  book(same);
  other.book(same);
  const auto ours = exportEvents();
  ASSERT_TRUE(reports::exportAppointments({other.tk, other.store, other.files, other.run, other.config, other.client})
                  .written);
  const auto theirs = eventsOf(rixtest::fileBytes(other.office / "EXPORT.ICS"));
  ASSERT_EQ(ours.size(), 1u);
  ASSERT_EQ(theirs.size(), 1u);
  EXPECT_NE(ours.begin()->first, theirs.begin()->first);
  // Each office keeps its identity from one export to the next.
  EXPECT_EQ(exportEvents().begin()->first, ours.begin()->first);
  EXPECT_EQ(rixtest::fileBytes(office / "OFFICE.ID").size(), 33u);
}

#if RIX_HAVE_LIBICAL
// libical's own parser and restriction checker find nothing wrong in a
// calendar with a cancellation.
TEST_F(ExportCalendar, LibicalFindsNoErrorInTheCalendar) {
  store.setProviders({{"C,D ", "Dr. Semi;Colon"}, {"DRB ", "Dr. Brook"}}, 16);
  book(appt().on(day(1994, 1, 12)).at(9 * 60).client(1).last("ABBOTT").first("MARGAR"));
  book(appt().provider(2).on(day(1994, 1, 13)).at(11 * 60).client(2).last("JONES").first("MARY").services(1, 2)
           .noShow());
  // Puts both events in the file; without this first export the deletion below would leave nothing
  // to cancel.
  exportEvents();
  store.deleteAppt(1, day(1994, 1, 12), 9 * 60, 1);
  const auto events = exportEvents();
  ASSERT_EQ(events.size(), 2u);
  const std::string ics = rixtest::fileBytes(office / "EXPORT.ICS");
  icalcomponent* calendar = icalparser_parse_string(ics.c_str());
  ASSERT_NE(calendar, nullptr);
  // Has to come before the count: it records what it finds as error properties inside the
  // calendar, where the parser leaves its own errors too.
  icalrestriction_check(calendar);
  EXPECT_EQ(icalcomponent_count_errors(calendar), 0) << icalcomponent_as_ical_string(calendar);
  int n = 0;
  for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); e != nullptr;
       e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
    ++n;
    EXPECT_TRUE(icaltime_is_utc(icalcomponent_get_dtstamp(e)));
  }
  // Guards against a loop that found no events and so checked no stamps.
  EXPECT_EQ(n, 2);
  icalcomponent_free(calendar);
}
#endif

}  // namespace
