// The journal killed (SIGKILL) before each of its file calls in turn, and
// at random moments at full speed: at the next start the book holds every
// change whose operation had returned (the screen shows a change only
// then), and at most the one change under way besides, whole, exactly when
// its record had been written; never a change twice, never one in part.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "book/store/store.h"
#include "support/child_process.h"
#include "unit/book/journal_office.h"

namespace {

using rixtest::entriesOf;
using rixtest::appt;
using Book = std::vector<book::ApptEntry>;
using Clock = std::chrono::steady_clock;

// One operation of a run; a save is no change but writes the book and
// empties the journal.
struct Op {
  enum Kind { Add, Block, Delete, Flip, Undo, Redo, Series, Save } kind;
  int provider = 1, time = 540, client = 1;
};

std::vector<Op> someOps(unsigned seed, int count) {
  std::mt19937 rng(seed);
  std::vector<Op> ops;
  for (int i = 0; i < count; ++i) {
    const unsigned k = rng() % 20;
    Op op{k < 7 ? Op::Add : k < 8 ? Op::Block : k < 11 ? Op::Delete : k < 13 ? Op::Flip : k < 16 ? Op::Undo
          : k < 17 ? Op::Redo : k < 18 ? Op::Series : Op::Save};
    op.provider = 1 + static_cast<int>(rng() % 2);
    op.time = 480 + 15 * static_cast<int>(rng() % 8);
    op.client = 1 + static_cast<int>(rng() % 3);
    ops.push_back(op);
  }
  return ops;
}

void apply(book::Store& s, const Op& op) {
  const auto day = dates::makeDate(1988, 8, 8);
  switch (op.kind) {
    case Op::Add: s.addAppt(appt().provider(op.provider).at(op.time).client(op.client).services(1)); break;
    case Op::Block: s.addAppt(book::makeBlock(op.provider, day, op.time + 600, 15)); break;
    case Op::Delete: s.deleteAppt(op.provider, day, op.time, op.client); break;
    case Op::Flip:
      if (s.providerEntry(op.provider).lastAppt > 0) s.flipApptFlags(s.providerEntry(op.provider).firstAppt, book::NoShowFlag);
      break;
    case Op::Undo: s.undo(); break;
    case Op::Redo: s.redo(); break;
    case Op::Series: {
      book::BookChange change(s, "series");
      for (int w = 0; w < 3; ++w)
        s.addAppt(appt().provider(op.provider).at(op.time + 5 + w).client(op.client).services(1));
      change.commit();
      break;
    }
    case Op::Save: s.saveBook(); break;
  }
}

class KilledJournal : public ::testing::Test, protected rixtest::JournalOffice {
 protected:
  void SetUp() override { fresh(); }
  void fresh() {
    for (const auto& f : std::filesystem::directory_iterator(office.dir)) std::filesystem::remove(f.path());
    office.write("APPTS.SCH", std::string(23, '\0'));
  }

  // The run unkilled: the book after each operation, and for every file
  // call the operation it belongs to and its name.
  struct Reference {
    std::vector<Book> after;  // after[k]: the book once k operations returned
    std::vector<std::pair<std::size_t, std::string>> calls;
  };
  Reference reference(const std::vector<Op>& ops) {
    fresh();
    Reference r;
    book::Store s{tk, run, office.dir};
    EXPECT_TRUE(load(s));
    r.after.push_back(entriesOf(s));
    std::size_t current = 0;
    s.fileCallHook = [&](std::string_view call) { r.calls.emplace_back(current, std::string(call)); };
    for (; current < ops.size(); ++current) {
      apply(s, ops[current]);
      r.after.push_back(entriesOf(s));
    }
    fresh();
    return r;
  }

  // Runs the operations in a child that reports each one returned on a
  // pipe; killAt (1-based) kills it before that file call, 0 never. The
  // parent may kill it itself after `delay`. Returns how many returned.
  std::size_t runChild(const std::vector<Op>& ops, std::size_t killAt, Clock::duration delay = Clock::duration::max()) {
    int done[2];
    EXPECT_EQ(::pipe(done), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(done[0]);
      book::Store s{tk, run, office.dir};
      if (!load(s)) ::_exit(3);
      std::size_t calls = 0;
      s.fileCallHook = [&](std::string_view) {
        if (++calls == killAt) ::kill(::getpid(), SIGKILL);
      };
      for (const Op& op : ops) {
        apply(s, op);
        const char one = 1;
        if (::write(done[1], &one, 1) != 1) ::_exit(2);
      }
      ::_exit(0);
    }
    ::close(done[1]);
    std::thread killer;
    if (delay != Clock::duration::max())
      killer = std::thread([child, delay] {
        std::this_thread::sleep_for(delay);
        ::kill(child, SIGKILL);
      });
    std::size_t returned = 0;
    char byte;
    while (::read(done[0], &byte, 1) == 1) ++returned;
    ::close(done[0]);
    ::waitpid(child, nullptr, 0);
    if (killer.joinable()) killer.join();
    return returned;
  }
};

// Killed before each file call, the next start holds exactly the changes
// whose journal record was in the file: every change whose operation had
// returned, and the one under way if and only if its record had been
// written whole (appended, or a new journal renamed into place) before the
// kill. The system keeps a written record though its flush never came, so
// such a change is there, whole, without its screen having been shown; no
// order of calls closes that gap, as the screen can only follow the write.
TEST_F(KilledJournal, KilledBeforeEachFileCallTheNextStartHasEveryReturnedChange) {
  const std::vector<Op> ops = someOps(18, 30);
  const Reference ref = reference(ops);
  ASSERT_GT(ref.calls.size(), ops.size());
  int inFlightKept = 0, inFlightGone = 0;
  for (std::size_t n = 1; n <= ref.calls.size(); ++n) {
    const auto& [op, call] = ref.calls[n - 1];
    SCOPED_TRACE("killed before call " + std::to_string(n) + " (" + call + ") of operation " + std::to_string(op));
    // The call that puts the operation's record in place: a new journal's
    // rename, else the first write (the change log's lines come after it).
    bool renames = false;
    for (const auto& [o, c] : ref.calls) renames |= o == op && c == "rename";
    bool recordInPlace = false;
    for (std::size_t k = 0; k + 1 < n; ++k)
      recordInPlace |= ref.calls[k].first == op && ref.calls[k].second == (renames ? "rename" : "write");
    fresh();
    const std::size_t returned = runChild(ops, n);
    ASSERT_EQ(returned, op) << "the kill came where the unkilled run made that call";
    const Book next = restart();
    ASSERT_EQ(next, ref.after[returned + (recordInPlace ? 1 : 0)])
        << (recordInPlace ? "the change under way, written, is not whole" : "a change not yet written is there");
    if (ref.after[returned + 1] != ref.after[returned]) ++(recordInPlace ? inFlightKept : inFlightGone);
    // No side file stays in the way of the next save.
    book::Store again{tk, run, office.dir};
    ASSERT_TRUE(load(again));
    ASSERT_TRUE(again.saveBook());
    ASSERT_EQ(restart(), next);
  }
  EXPECT_GT(inFlightKept, 0);
  EXPECT_GT(inFlightGone, 0);
}

TEST_F(KilledJournal, KilledAtRandomMomentsTheNextStartHasEveryReturnedChange) {
  const std::vector<Op> ops = someOps(7, 200);
  const Reference ref = reference(ops);
  const auto start = Clock::now();
  runChild(ops, 0);
  const auto whole = Clock::now() - start;
  std::mt19937 rng(11);
  for (int round = 0; round < rixtest::killRounds(25); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    fresh();
    const auto delay = std::chrono::duration_cast<Clock::duration>(whole * std::uniform_real_distribution<>(0, 1)(rng));
    const std::size_t returned = runChild(ops, 0, delay);
    const Book next = restart();
    if (returned < ops.size() && next == ref.after[returned + 1]) continue;
    ASSERT_EQ(next, ref.after[returned]) << returned << " operations returned";
  }
}

}  // namespace
