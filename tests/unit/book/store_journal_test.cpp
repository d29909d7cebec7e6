// The journal: every change to the book comes back after a run that ended
// without saving, a saved one never comes back twice, a cut journal gives
// its whole changes, a journal that does not fit is never applied, and a
// change the journal cannot take is not made. Undo and redo on the store.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "book/store/journal.h"
#include "book/store/store.h"
#include "platform/files.h"
#include "settings/run_state.h"
#include "support/child_process.h"
#include "support/temp_office.h"
#include "support/ui_fixture.h"
#include "unit/book/journal_office.h"

namespace fs = std::filesystem;

namespace {

namespace keys = platform::keys;
using rixtest::appt;
using rixtest::entriesOf;

// Runs the store against files in a temporary office and collects every screen row presented,
// because a message may be gone again by the time the call returns.
class StoreJournal : public ::testing::Test, protected rixtest::JournalOffice {
 protected:
  StoreJournal() {
    term.onPresent = [this](const platform::Page&) {
      for (int r = 1; r <= 25; ++r) shown.insert(presentedRowText(r));
    };
  }
  // Finds part of a row from any screen since the set was last cleared, so a test that expects
  // silence must clear it first or have shown nothing before.
  bool wasShown(const std::string& text) const {
    for (const std::string& row : shown)
      if (row.find(text) != std::string::npos) return true;
    return false;
  }
  // Reads the file and not the store's memory, so the tests see what the next start would find.
  std::vector<book::JournalChange> journalChanges() const {
    return book::decodeJournal(office.read("APPTS.JNL")).changes;
  }

  // A set keeps equal rows once: it tells that a text was shown, not how many times.
  std::set<std::string> shown;
};

TEST_F(StoreJournal, EveryKindOfChangeComesBackAtTheNextStart) {
  // A single record of 23 zero bytes is just the terminator, an empty book.
  office.write("APPTS.SCH", std::string(23, '\0'));
  ASSERT_TRUE(load(store));
  const int a = store.addAppt(appt().at(540).client(7).services(1));
  ASSERT_GT(a, 0);
  ASSERT_GT(store.addAppt(appt().at(540).client(8).last("JONES").services(1)), 0);  // group add
  ASSERT_GT(store.addAppt(book::makeBlock(2, dates::makeDate(1988, 8, 8), 600, 60)), 0);
  ASSERT_GT(store.addAppt(appt().provider(2).at(480).client(9).services(1)), 0);
  // Entries 1 and 2 are provider 1's group at 09:00; provider 2's entries follow them.
  ASSERT_TRUE(store.setApptFlags(2, book::PrintLaterFlag, true));
  ASSERT_TRUE(store.flipApptFlags(1, book::NoShowFlag));
  ASSERT_TRUE(store.deleteAppt(2, dates::makeDate(1988, 8, 8), 480, 9));
  // Undo goes from the latest change backwards, so the delete comes back before the flag does.
  ASSERT_TRUE(store.undo().done);  // the delete taken back
  ASSERT_TRUE(store.undo().done);  // and the no-show flag
  ASSERT_TRUE(store.redo().done);  // the flag again
  {
    book::BookChange two(store, "series");
    store.addAppt(appt().at(600).client(7).services(1));
    store.addAppt(appt().at(660).client(7).services(1));
    ASSERT_TRUE(two.commit());
  }
  // Nothing has been saved, so the book on disk is still empty and everything compared here comes
  // out of the journal.
  EXPECT_EQ(restart(), entriesOf(store));

  const std::vector<std::string> names = [&] {
    std::vector<std::string> out;
    for (const auto& c : journalChanges()) out.push_back(c.what);
    return out;
  }();
  // An undo or redo adds a change of its own and takes none out, so the ten single operations and
  // the series make eleven names.
  EXPECT_EQ(names, (std::vector<std::string>{"booking", "group add", "block", "booking", "print-later on",
                                             "no-show on", "delete", "undo delete", "undo no-show on",
                                             "redo no-show on", "series"}));
  // The two bookings of the series are steps of one change, so they come back together or not at
  // all.
  EXPECT_EQ(journalChanges().back().steps.size(), 2u);
}

TEST_F(StoreJournal, TheLogHasALineForEveryStepWithWhatAFlagChangeReplaced) {
  office.write("APPTS.SCH", std::string(23, '\0'));
  ASSERT_TRUE(load(store));
  // No key wait below: the fake clock stands still.
  const platform::TimeOfDay t = clock.timeOfDay();
  store.addAppt(appt().at(540).client(7).services(1));
  store.setApptFlags(1, book::PrintLaterFlag, true);
  store.deleteAppt(1, dates::makeDate(1988, 8, 8), 540, 7);
  store.undo();
  // The whole file is compared, so an extra line would fail too. A booking put in is marked "in",
  // one taken out "out", and only a change of flags shows what was there before. The undone delete
  // brings the entry back with its P/L flag.
  const std::string log = office.read("APPTS.LOG");
  const platform::CivilDate d = clock.machineDate();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d  ", d.year, d.month, d.day, t.hour, t.minute,
                t.second);
  const std::string when = stamp;
  EXPECT_EQ(log,
            when + "booking          in    AB   08/08/88 09:00a  SMITH,JOHN          OV       30 min  flags -\n" +
            when + "print-later on   flags AB   08/08/88 09:00a  SMITH,JOHN          OV       30 min  flags P/L (was -)\n" +
            when + "delete           out   AB   08/08/88 09:00a  SMITH,JOHN          OV       30 min  flags P/L\n" +
            when + "undo delete      in    AB   08/08/88 09:00a  SMITH,JOHN          OV       30 min  flags P/L\n");
}

TEST_F(StoreJournal, ASavedChangeNeverComesBackTwice) {
  office.write("APPTS.SCH", std::string(23, '\0'));
  ASSERT_TRUE(load(store));
  store.addAppt(appt().at(540).client(7).services(1));
  store.addAppt(appt().provider(2).at(540).client(8).services(1));
  // Kept from before the save, to be put back below as a journal that was never emptied.
  const std::string unsaved = office.read("APPTS.JNL");
  ASSERT_TRUE(store.saveBook());
  // Saving leaves just the header, with no change after it.
  EXPECT_EQ(office.read("APPTS.JNL").size(), book::JournalHeaderSize);
  EXPECT_EQ(restart(), entriesOf(store));

  // A run ended between the book's save and the journal's emptying: the
  // book already holds the journal's changes.
  office.write("APPTS.JNL", unsaved);
  EXPECT_EQ(restart(), entriesOf(store));
  // And a change made after such a start comes back once, with the others.
  {
    book::Store next{tk, run, dir};
    ASSERT_TRUE(load(next));
    next.addAppt(appt().at(600).client(9).services(1));
    // The store holds the two saved bookings and the new one; replaying the old changes on top
    // would give doubles.
    const std::vector<book::ApptEntry> expected = entriesOf(next);
    EXPECT_EQ(restart(), expected);
  }
  // A journal whose changes are already in the book is normal and must not bring up a message.
  EXPECT_FALSE(wasShown("APPTS.JNL"));
}

TEST_F(StoreJournal, ACutOrGarbledEndGivesTheWholeChangesAndIsSaidOnce) {
  office.write("APPTS.SCH", std::string(23, '\0'));
  ASSERT_TRUE(load(store));
  store.addAppt(appt().at(540).client(7).services(1));
  const std::vector<book::ApptEntry> afterOne = entriesOf(store);
  const std::string one = office.read("APPTS.JNL");
  store.addAppt(appt().at(600).client(8).services(1));
  const std::string two = office.read("APPTS.JNL");
  // The length of the second change's record, taken from how much the file grew.
  const std::size_t record = two.size() - one.size();

  struct Damage {
    const char* what;
    std::string bytes;
  };
  std::vector<Damage> damages;
  // The longest cut, record - 1, leaves a single byte of the second change. Cutting the full
  // record would end the file cleanly after the first change, which is no damage.
  for (std::size_t cut : {std::size_t{1}, std::size_t{4}, std::size_t{10}, record / 2, record - 1})
    damages.push_back({"cut", two.substr(0, two.size() - cut)});
  std::string flipped = two;
  // The first change ends at one.size(), so this byte lies inside the second. The length stays
  // right, so only the content can give the damage away.
  flipped[one.size() + 12] ^= 0x20;
  damages.push_back({"a byte of the last change changed", flipped});
  damages.push_back({"zero bytes after it", one + std::string(record, '\0')});

  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what + std::string(", ") + std::to_string(d.bytes.size()) + " bytes");
    office.write("APPTS.JNL", d.bytes);
    shown.clear();
    // The message waits for a key, so Enter has to be queued before the load; that none is left
    // afterwards shows that it was read.
    term.press(keys::Enter);
    {
      book::Store next{tk, run, dir};
      ASSERT_TRUE(load(next));
      EXPECT_EQ(entriesOf(next), afterOne);
      EXPECT_TRUE(wasShown("APPTS.JNL ends in a cut change: 1 change taken from it"));
      EXPECT_EQ(term.keysLeft(), 0u);
      // Said once a run: a load after maintenance does not say it again.
      shown.clear();
      // No key is queued for this load, as no message is expected.
      ASSERT_TRUE(load(next));
      EXPECT_FALSE(wasShown("APPTS.JNL"));
      // The next change follows the whole ones, not the damage.
      next.addAppt(appt().provider(2).at(700).client(9).services(1));
      const std::vector<book::ApptEntry> expected = entriesOf(next);
      EXPECT_EQ(restart(), expected);
    }
  }
}

TEST_F(StoreJournal, AJournalThatDoesNotFitTheBookIsKeptAsideAndNotApplied) {
  office.write("APPTS.SCH", std::string(23, '\0'));
  ASSERT_TRUE(load(store));
  store.addAppt(appt().at(540).client(7).services(1));
  // This journal began on the empty book, so it does not belong to the one written next, which
  // already holds an entry of provider 2.
  const std::string journal = office.read("APPTS.JNL");
  // Another book copied in (a restored backup) with the journal still there.
  std::string other;
  for (const book::ApptEntry e : {book::ApptEntry(appt().provider(2).at(480).client(3).services(1))}) {
    const auto b = e.toBytes();
    other.append(reinterpret_cast<const char*>(b.data()), b.size());
  }
  other += std::string(23, '\0');
  office.write("APPTS.SCH", other);
  term.press(keys::Enter);
  book::Store next{tk, run, dir};
  ASSERT_TRUE(load(next));
  ASSERT_EQ(next.apptCount(), 2);
  EXPECT_EQ(next.entry(1), appt().provider(2).at(480).client(3).services(1));
  // Setting the journal aside leaves the book as read, with nothing to save.
  EXPECT_FALSE(next.apptsChanged());
  EXPECT_TRUE(wasShown("APPTS.JNL does not fit the book: kept as APPTS.JNX"));
  EXPECT_EQ(office.read("APPTS.JNX"), journal);
  // The old name must be free, or the next start would meet the same journal again.
  EXPECT_FALSE(fs::exists(dir / "APPTS.JNL"));
}

TEST_F(StoreJournal, AJournalThatCannotBeReadIsKeptAsideNotReplaced) {
  // Rights given up cannot be taken back, so the test runs in a child process and the later tests
  // keep theirs.
  rixtest::inChild([&] {
    office.write("APPTS.SCH", std::string(23, '\0'));
    ASSERT_TRUE(load(store));
    store.addAppt(appt().at(540).client(7).services(1));
    const std::string journal = office.read("APPTS.JNL");
    ASSERT_EQ(::chmod((dir / "APPTS.JNL").c_str(), 0), 0);
    // File modes do not stop root from reading, so without this the chmod would have no effect
    // when the tests run as root.
    rixtest::runAsUnprivileged(dir);
    term.press(keys::Enter);
    book::Store next{tk, run, dir};
    ASSERT_TRUE(load(next));
    EXPECT_TRUE(wasShown("APPTS.JNL cannot be read: kept as APPTS.JNX"));
    // The booking was only in the unreadable journal, so the book starts empty.
    EXPECT_EQ(next.apptsInBook(), 0);
    // The next change starts a journal of its own beside the kept one.
    next.addAppt(appt().provider(2).at(600).client(8).services(1));
    EXPECT_EQ(restart(), entriesOf(next));
    // The kept file still has mode 0 and has to be made readable before it can be compared.
    ASSERT_EQ(::chmod((dir / "APPTS.JNX").c_str(), 0600), 0);
    EXPECT_EQ(office.read("APPTS.JNX"), journal);
  });
}

TEST_F(StoreJournal, SampleModeHasAJournalAndALogOfItsOwn) {
  // Set before the load, since the mode decides which files the store opens.
  run.sampleMode = true;
  office.write("APPTS.SCS", std::string(23, '\0'));
  ASSERT_TRUE(load(store));
  store.addAppt(appt().at(540).client(7).services(1));
  EXPECT_TRUE(fs::exists(dir / "APPTS.JNS"));
  EXPECT_TRUE(fs::exists(dir / "APPTS.LGS"));
  EXPECT_FALSE(fs::exists(dir / "APPTS.JNL"));
  EXPECT_FALSE(fs::exists(dir / "APPTS.LOG"));
  EXPECT_EQ(restart(), entriesOf(store));
}

// A change the journal cannot take is not made, and the message says why.
TEST_F(StoreJournal, AChangeTheJournalCannotTakeIsNotMade) {
  struct Case {
    const char* what;
    // Puts the obstacle in place once the journal already holds one change; it runs in the child,
    // so its effects end with it.
    std::function<void(rixtest::FullDisk&)> obstacle;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"full disk", [](rixtest::FullDisk& d) { d.fill(); }, "Disk full (error 61) - change not made"},
      {"file-size limit",
       [](rixtest::FullDisk&) {
         struct rlimit l {};
         ::getrlimit(RLIMIT_FSIZE, &l);
         // Lowers the soft limit to 64 bytes for this process only.
         l.rlim_cur = 64;
         ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &l), 0);
       },
       "Disk full (error 61) - change not made"},
      {"read-only journal",
       [this](rixtest::FullDisk&) {
         ASSERT_EQ(::chmod((dir / "APPTS.JNL").c_str(), 0444), 0);
         rixtest::runAsUnprivileged(dir);
       },
       "APPTS.JNL cannot be written (error 70) - change not made"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rixtest::inChild([&] {
      rixtest::FullDisk disk(dir);
      office.write("APPTS.SCH", std::string(23, '\0'));
      ASSERT_TRUE(load(store));
      // Made while writing still works: the journal has to exist for the chmod, and the delete and
      // the flag change below need an entry.
      ASSERT_GT(store.addAppt(appt().at(540).client(7).services(1)), 0);
      c.obstacle(disk);
      // A full disk still takes appends into the journal's last block:
      // changes go through until that is full too.
      std::vector<book::ApptEntry> before;
      std::string journal;
      term.press(keys::Enter);
      // The copies are taken before each try, so after the break they hold the book and the
      // journal as they were just before the refused change. 200 tries are enough to use up the
      // space left.
      for (int i = 0; i < 200; ++i) {
        before = entriesOf(store);
        journal = office.read("APPTS.JNL");
        if (store.addAppt(appt().provider(2).at(480 + i).client(8).services(1)) == 0) break;
      }
      EXPECT_EQ(entriesOf(store), before);
      EXPECT_TRUE(wasShown(c.message));
      // Nothing else refused: the delete and the flag go the same way.
      term.press(keys::Enter);
      // Even a delete needs room in the journal, so it is refused as well although it would make
      // the book smaller. Each refusal shows its message again and needs an Enter of its own.
      EXPECT_FALSE(store.deleteAppt(1, dates::makeDate(1988, 8, 8), 540, 7));
      term.press(keys::Enter);
      EXPECT_FALSE(store.setApptFlags(1, book::PrintLaterFlag, true));
      EXPECT_EQ(entriesOf(store), before);
      // A refused change must not leave part of a record behind, as the next start would read that
      // as a cut end.
      EXPECT_EQ(office.read("APPTS.JNL"), journal);
      if (::testing::Test::HasFailure()) return;
      disk.free();
    });
  }
}

TEST_F(StoreJournal, UndoTakesChangesBackInTurnToTheStartOfTheRunAndRedoMakesThemAgain) {
  office.write("APPTS.SCH", std::string(23, '\0'));
  ASSERT_TRUE(load(store));
  // states[k] is the book after k changes, with the book as loaded at 0.
  std::vector<std::vector<book::ApptEntry>> states{entriesOf(store)};
  store.addAppt(appt().at(540).client(7).services(1));
  states.push_back(entriesOf(store));
  store.addAppt(appt().at(540).client(8).last("JONES").services(1));
  states.push_back(entriesOf(store));
  store.addAppt(appt().at(540).client(9).last("BROWN").services(1));  // a group of three, newest first
  states.push_back(entriesOf(store));
  // All three have the same provider, date and time, so sorting alone could not tell where the
  // entry belongs; undo has to put it back between the other two.
  store.deleteAppt(1, dates::makeDate(1988, 8, 8), 540, 8);  // the middle one
  states.push_back(entriesOf(store));

  // Four changes make five states, so the loop undoes from state 3 down to 0, comparing the order
  // of the entries each time.
  for (int k = static_cast<int>(states.size()) - 2; k >= 0; --k) {
    const book::UndoResult r = store.undo();
    ASSERT_TRUE(r.done) << k;
    EXPECT_EQ(entriesOf(store), states[static_cast<std::size_t>(k)]) << "after undoing to state " << k;
  }
  EXPECT_FALSE(store.undo().done);  // the start of the run
  // Redo starts with the change that was undone last, here the first booking, and reports its name
  // and its entry.
  const book::UndoResult again = store.redo();
  EXPECT_TRUE(again.done);
  EXPECT_EQ(again.what, "booking");
  EXPECT_EQ(again.at, appt().at(540).client(7).services(1));
  EXPECT_EQ(entriesOf(store), states[1]);
  store.redo();
  EXPECT_EQ(entriesOf(store), states[2]);
  // A new change forgets what redo had.
  store.addAppt(appt().provider(2).at(480).client(3).services(1));
  EXPECT_FALSE(store.redo().done);
  EXPECT_EQ(restart(), entriesOf(store));
}

TEST_F(StoreJournal, ABookChangeIsOneUndoAndLeavesNothingWhenNotCommitted) {
  office.write("APPTS.SCH", std::string(23, '\0'));
  ASSERT_TRUE(load(store));
  const std::vector<book::ApptEntry> empty = entriesOf(store);
  {
    // Leaving the block without a commit takes both bookings back and writes nothing to the
    // journal.
    book::BookChange left(store, "series");
    store.addAppt(appt().at(540).client(7).services(1));
    store.addAppt(appt().provider(2).at(540).client(7).services(1));
  }
  EXPECT_EQ(entriesOf(store), empty);
  EXPECT_TRUE(journalChanges().empty());
  {
    book::BookChange made(store, "series");
    store.addAppt(appt().at(540).client(7).services(1));
    {
      // The inner commit writes no change of its own: its booking joins the outer one, which gives
      // the single change of two steps its name, "series".
      book::BookChange inner(store, "inner");
      store.addAppt(appt().provider(2).at(540).client(7).services(1));
      EXPECT_TRUE(inner.commit());
    }
    EXPECT_TRUE(made.commit());
  }
  ASSERT_EQ(journalChanges().size(), 1u);
  EXPECT_EQ(journalChanges()[0].steps.size(), 2u);
  const book::UndoResult r = store.undo();
  EXPECT_EQ(r.what, "series");
  EXPECT_EQ(entriesOf(store), empty);
  // The journal now holds the series and its undo, and replaying both must end at the empty book
  // again.
  EXPECT_EQ(restart(), empty);
}

}  // namespace
