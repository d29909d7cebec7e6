// Random bookings, blocks, deletions, undos and redos through the day
// screen's commands, answered by scripted keys, against a plain model of
// the book: a sorted list that knows the booking rules and keeps the books
// before each change. After every command the book and the model hold the
// same entries in the same order and the provider ranges are those of the
// entries; at the end the next start (from the journal) and the written
// book read back equal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "book/booking/booking.h"
#include "book/day/day_keys.h"
#include "platform/files.h"
#include "screens/book/day_book_builder.h"
#include "screens/clients/clients_fixture.h"
#include "screens/book/day_fixture.h"

namespace {

namespace keys = platform::keys;
using book::ApptEntry;
using rixtest::appt;
using rixtest::hm;
using rixtest::mdy;

constexpr int Providers = 2;
constexpr int MaxAppts = 120;  // small, so the book is often full
const dates::PackedDate Days[] = {mdy(8, 8, 1988), mdy(8, 9, 1988)};

struct ServiceSpec {
  const char* code;  // as typed (lower case too)
  int length;
};
const ServiceSpec Services[] = {{"est", 30}, {"LAB", 15}, {"x1", 60}};

const char* const First[] = {"", "ANN", "BO", "CY", "DEE", "ED"};
const char* const Last[] = {"", "LEE", "KIM", "ORR", "POE", "FOX"};

// The book as a list in table order (provider, date, time; a group newest
// first), without the terminator.
struct Model {
  std::vector<ApptEntry> entries;

  static bool before(const ApptEntry& a, int p, dates::PackedDate d, int t) {
    if (a.provider != p) return a.provider < p;
    if (a.date != d) return a.date < d;
    return a.startTime < t;
  }
  // Where a new entry goes: before every entry at or after its time.
  std::size_t insertAt(int p, dates::PackedDate d, int t) const {
    std::size_t i = 0;
    while (i < entries.size() && before(entries[i], p, d, t)) ++i;
    return i;
  }
  // The next entry of that day at or after t.
  const ApptEntry* nextOfDay(int p, dates::PackedDate d, int t) const {
    const std::size_t i = insertAt(p, d, t);
    if (i < entries.size() && entries[i].provider == p && entries[i].date == d) return &entries[i];
    return nullptr;
  }
  bool overlaps(int p, dates::PackedDate d, int t, int length) const {
    const ApptEntry* next = nextOfDay(p, d, t);
    return next && t + length > next->startTime;
  }
  bool doubleBooked(int client, dates::PackedDate d, int t, int length) const {
    for (const ApptEntry& e : entries)
      if (e.clientRecord == client && e.date == d && e.provider >= 1 && e.provider <= Providers &&
          ((e.startTime <= t && e.startTime + e.length > t) || (e.startTime >= t && t + length > e.startTime)))
        return true;
    return false;
  }
  void insert(const ApptEntry& e) {
    entries.insert(entries.begin() + static_cast<long>(insertAt(e.provider, e.date, e.startTime)), e);
  }
  // F8: among the entries at that time the first of the client; a time
  // holding one entry gives that one.
  void remove(int p, dates::PackedDate d, int t, int client) {
    std::size_t i = insertAt(p, d, t);
    auto atTime = [&](std::size_t k) {
      return k < entries.size() && entries[k].provider == p && entries[k].date == d && entries[k].startTime == t;
    };
    if (!atTime(i)) return;
    if (atTime(i + 1))
      while (atTime(i) && entries[i].clientRecord != client) ++i;
    if (atTime(i)) entries.erase(entries.begin() + static_cast<long>(i));
  }
  bool full() const { return static_cast<int>(entries.size()) + 1 >= MaxAppts - 1; }
};

class BookingModel : public rixtest::DayFixture {
 protected:
  BookingModel() {
    config.minIncrement = 30;
    rixtest::openClients(files, dir, 5);
  }

  // A day of provider p on view, `pages` pages on, as the screen draws it.
  book::DaySession sessionOn(int p, dates::PackedDate d, int pages) {
    run.setCurrentProvider(p);
    run.setViewDate(d);
    book::DaySession s(book::DayScreenEnv{tk, store, files, run, config, client, printer, form});
    s.hours = store.computeWorkHours(p, d);
    const book::ViewStart v = book::computeViewStart(store, p, d, config.normalStart, s.hours);
    s.range = v.range;
    s.pageStart = v.rowTime;
    s.draw = book::DrawState{s.range.dayFirst, v.rowTime, book::NoPreviousAppt};
    book::drawDayGrid(s);
    for (int i = 0; i < pages && !book::dayExhausted(s.range, s.drawEnd); ++i) {
      s.draw = s.drawEnd;
      s.afterPgDn = true;
      book::drawDayGrid(s);
    }
    return s;
  }

  void typeNumber(int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%3d", n);
    term.type(buf);
    term.press(keys::Enter);
  }

  // The book and the model agree, and the ranges and order hold.
  ::testing::AssertionResult agrees(const Model& m) const {
    if (store.apptCount() != static_cast<int>(m.entries.size()) + 1)
      return ::testing::AssertionFailure() << "apptCount " << store.apptCount() << ", model " << m.entries.size() + 1;
    for (int i = 1; i < store.apptCount(); ++i)
      if (!(store.entry(i) == m.entries[static_cast<std::size_t>(i - 1)]))
        return ::testing::AssertionFailure() << "entry " << i << " differs";
    if (!(store.entry(store.apptCount()) == ApptEntry{})) return ::testing::AssertionFailure() << "terminator";
    int next = 1;
    for (int p = 1; p <= Providers; ++p) {
      const book::ProviderEntry& pe = store.providerEntry(p);
      int last = 0;
      for (int i = next; i < store.apptCount() && store.entry(i).provider == p; ++i) last = i;
      if (pe.firstAppt != next || pe.lastAppt != last)
        return ::testing::AssertionFailure() << "provider " << p << " range " << pe.firstAppt << "-" << pe.lastAppt
                                             << ", entries " << next << "-" << last;
      if (last) next = last + 1;
    }
    for (int i = 2; i < store.apptCount(); ++i)
      if (Model::before(store.entry(i), store.entry(i - 1).provider, store.entry(i - 1).date,
                        store.entry(i - 1).startTime))
        return ::testing::AssertionFailure() << "entry " << i << " out of order";
    return ::testing::AssertionSuccess();
  }
};

// The next start of the office over the same files: the book file of the
// start and the journal of every change since.
std::vector<ApptEntry> restartedBook(ui::Toolkit& tk, settings::RunState& run, const std::filesystem::path& dir) {
  book::Store next{tk, run, dir};
  auto read = [](book::Store::ReferenceFile f, book::Store::ReferenceRecords& got) {
    for (int p = 1; p <= Providers; ++p) {
      const std::string code = "DR" + std::to_string(p) + " ";
      if (f == book::Store::ReferenceFile::Provider) {
        std::vector<std::string> row{code, "Provider " + std::to_string(p), "", ""};
        row.resize(24, "");
        got.rows.push_back(row);
      } else if (f == book::Store::ReferenceFile::Calendar) {
        got.rows.push_back({code, "8808"});
        got.rows.back().resize(33, "1");
      }
    }
    if (f == book::Store::ReferenceFile::Services)
      for (const ServiceSpec& sv : Services) got.rows.push_back({sv.code, "Service", std::to_string(sv.length)});
    got.fileRecords = static_cast<double>(got.rows.size());
    return true;
  };
  EXPECT_TRUE(next.loadTablesFrom(read, MaxAppts));
  std::vector<ApptEntry> out;
  for (int i = 1; i < next.apptCount(); ++i) out.push_back(next.entry(i));
  return out;
}

TEST_F(BookingModel, TwentyThousandCommandsKeepTheBookAsTheModelSaysAndItReadsBack) {
  rixtest::BookBuilder b(Providers, MaxAppts);
  for (const ServiceSpec& sv : Services) {
    std::string code = sv.code;
    for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    code.resize(3, ' ');
    char length[8];
    std::snprintf(length, sizeof length, "%3d", sv.length);
    b.service(code, "Service " + code + "    ", length);
  }
  use(b);
  // The book file the run started from; the journal holds the rest.
  ASSERT_TRUE(platform::writeFileAtomically(dir / "APPTS.SCH", store.bookBytes()).ok());
  Model m;
  // The model's books before each change not undone, and before each undo.
  std::vector<std::vector<ApptEntry>> undoable, redoable;
  int undone = 0, redone = 0;
  std::mt19937 rng(20000);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  int booked = 0, blocked = 0, deleted = 0, refused = 0;

  for (int op = 0; op < 20000; ++op) {
    const int p = 1 + pick(Providers);
    const dates::PackedDate d = Days[pick(2)];
    book::DaySession s = sessionOn(p, d, pick(3));
    s.cursorRow = 1 + pick(s.drawnRows);
    const book::RowRecord row = s.cursorRecord();
    const int t = row.rowTime;
    const int c = 1 + pick(5);
    client = clients::CurrentClient{c, std::to_string(1000 + c), First[c], Last[c]};
    const std::size_t before = m.entries.size();
    const std::vector<ApptEntry> bookBefore = m.entries;
    const int kind = pick(100);

    if (kind < 40) {  // F7
      std::optional<ApptEntry> expect;
      if (row.rowIsBlock) {
      } else if (m.full()) {
        term.press(keys::Enter);  // "Appts full" waits for a key
      } else {
        ApptEntry e = appt().provider(p).on(d).at(t).length(0).client(c).first(First[c]).last(Last[c]);
        bool dropped = false;
        if (row.rowClient != 0) {
          const bool yes = pick(4) != 0;
          term.press(yes ? platform::charKey('y') : (pick(2) ? keys::Enter : keys::Esc));
          if (yes) {
            const ApptEntry& newest = *m.nextOfDay(p, d, t);
            e.service1 = newest.service1;
            e.service2 = newest.service2;
            e.length = newest.length;
          }
          dropped = !yes;
        } else if (pick(4) == 0) {
          term.press(keys::Enter);  // no service
          e.length = static_cast<std::uint8_t>(config.minIncrement);
        } else {
          if (pick(6) == 0) {
            term.type("zz");
            term.press(keys::Enter);  // INVALID, asked again
          }
          const int sv = pick(3);
          term.type(Services[sv].code);
          term.press(keys::Enter);
          // Lengths tried in turn: the offered one (Enter), then typed ones.
          std::optional<int> accepted;
          for (int attempt = 0; attempt < 3 && !accepted; ++attempt) {
            int v = Services[sv].length;
            if (attempt == 0 && pick(2)) {
              term.press(keys::Enter);
            } else {
              v = pick(8) == 0 ? 256 + pick(50) : pick(8) == 0 ? 0 : 1 + pick(120);
              typeNumber(v);
            }
            if (v >= 1 && v <= 255 && !m.overlaps(p, d, t, v)) accepted = v;
          }
          if (!accepted) {
            term.press(keys::Esc);
            dropped = true;
          } else {
            e.service1 = static_cast<std::uint8_t>(sv + 1);
            e.length = static_cast<std::uint8_t>(*accepted);
            if (pick(2)) {
              const int sv2 = pick(3);
              term.type(Services[sv2].code);
              e.service2 = static_cast<std::uint8_t>(sv2 + 1);
            }
            term.press(keys::Enter);
          }
        }
        if (!dropped && m.doubleBooked(c, d, t, e.length)) {
          const bool yes = pick(2) != 0;
          term.press(yes ? platform::charKey('y') : keys::Enter);
          dropped = !yes;
        }
        if (!dropped) expect = e;
      }
      book::makeAppointment(s);
      if (expect) m.insert(*expect);
    } else if (kind < 65) {  // F6
      std::optional<ApptEntry> expect;
      if (row.rowClient != 0) {
      } else if (m.full()) {
        term.press(keys::Enter);
      } else {
        bool done = false;
        for (int attempt = 0; attempt < 3 && !done; ++attempt) {
          const int v = pick(10) == 0 ? 256 + pick(50) : pick(10) == 0 ? 0 : 1 + pick(150);
          typeNumber(v);
          if (v >= 1 && v <= 255 && !m.overlaps(p, d, t, v)) {
            expect = book::makeBlock(p, d, t, v);
            done = true;
          }
        }
        if (!done) term.press(keys::Esc);
      }
      book::makeNotAvailable(s);
      if (expect) m.insert(*expect);
    } else if (kind < 90) {  // F8
      const int answer = pick(6);
      term.press(answer == 0 ? keys::Esc : answer == 1 ? keys::Enter : platform::charKey('y'));
      book::deleteEntry(s);
      if (answer >= 2 && (row.rowClient != 0 || row.rowIsBlock)) m.remove(p, d, t, row.rowClient);
    } else {  // Ctrl+Z or Alt+Z, Ctrl+Y or Alt+Y
      const bool undo = kind < 96;
      const platform::Key key = undo ? (pick(2) ? platform::charKey(26) : platform::extKey(44))
                                     : (pick(2) ? platform::charKey(25) : platform::extKey(21));
      const book::DayKey* command = book::findDayKey(key);
      ASSERT_NE(command, nullptr);
      command->command(s);
      std::vector<std::vector<ApptEntry>>& from = undo ? undoable : redoable;
      std::vector<std::vector<ApptEntry>>& to = undo ? redoable : undoable;
      if (from.empty()) {
        ASSERT_EQ(s.message, std::vector<std::string>{undo ? "Nothing to undo" : "Nothing to redo"}) << "op " << op;
      } else {
        ASSERT_EQ(s.message.at(0).substr(0, 8), undo ? "Undone: " : "Redone: ") << "op " << op;
        to.push_back(m.entries);
        m.entries = from.back();
        from.pop_back();
        ++(undo ? undone : redone);
      }
    }
    if (kind < 90 && !(m.entries == bookBefore)) {
      undoable.push_back(bookBefore);
      redoable.clear();
    }

    ASSERT_EQ(term.keysLeft(), 0u) << "op " << op << ": the dialogue went otherwise than the model said";
    ASSERT_TRUE(agrees(m)) << "op " << op << " kind " << kind << " provider " << p << " row " << s.cursorRow;
    if (op % 5000 == 4999) {
      ASSERT_EQ(restartedBook(tk, run, dir), m.entries) << "op " << op;
    }
    if (kind >= 90) continue;
    if (m.entries.size() > before) (kind < 40 ? booked : blocked) += 1;
    else if (m.entries.size() < before) ++deleted;
    else ++refused;
  }
  EXPECT_GT(undone, 300);
  EXPECT_GT(redone, 100);
  // A run that ends here without a save loses nothing at the next start.
  ASSERT_EQ(restartedBook(tk, run, dir), m.entries);
  // Every path was taken many times.
  EXPECT_GT(booked, 1000);
  EXPECT_GT(blocked, 300);
  EXPECT_GT(deleted, 1000);
  EXPECT_GT(refused, 1000);

  ASSERT_TRUE(store.saveBook());
  book::BookTables back;
  back.ProviderTable.resize(Providers + 1);
  const platform::ReadResult file = platform::readWholeFile(dir / "APPTS.SCH");
  ASSERT_TRUE(file.ok());
  ASSERT_EQ(back.loadBookBytes(file.bytes, MaxAppts), book::BookTables::BookCheck::Ok);
  ASSERT_EQ(back.apptCount(), store.apptCount());
  for (int i = 1; i <= back.apptCount(); ++i) ASSERT_TRUE(back.entry(i) == store.entry(i)) << "entry " << i;
  for (int p = 1; p <= Providers; ++p) {
    EXPECT_EQ(back.providerEntry(p).firstAppt, store.providerEntry(p).firstAppt);
    EXPECT_EQ(back.providerEntry(p).lastAppt, store.providerEntry(p).lastAppt);
  }
}

}  // namespace
