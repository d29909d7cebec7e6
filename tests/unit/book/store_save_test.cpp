// Saving the book: the file on disk is always a whole book (old or new),
// even when the writer is killed at any moment; a failed write is said, the
// run goes on with the changes kept; the idle save runs after 90 seconds
// without a key.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "book/store/store.h"
#include "support/appt_builder.h"
#include "support/child_process.h"
#include "support/test_office.h"

namespace fs = std::filesystem;

namespace {

using rixtest::appt;
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void spit(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

class StoreSave : public ::testing::Test, public rixtest::TestOffice {
 protected:

  // A store of two providers over the book file of the mode, as loaded.
  book::Store& storeWith(const std::string& bookBytes) {
    store = std::make_unique<book::Store>(tk, run, dir);
    store->ProviderTable.assign(3, book::ProviderEntry{});
    store->ProviderHours.assign(3, book::ProviderSchedules{});
    EXPECT_EQ(store->loadBookBytes(bookBytes, 2800), book::BookTables::BookCheck::Ok);
    return *store;
  }
  // A book of n entries plus the terminator.
  static std::string bookOf(int n, int client) {
    book::BookTables t;
    t.ProviderTable.assign(3, book::ProviderEntry{});
    t.createEmptyBook(2800);
    t.computeProviderRanges();
    for (int i = 0; i < n; ++i) t.addAppt(appt().provider(1 + i % 2).at(480 + i % 600).client(client));
    return t.bookBytes();
  }

  std::unique_ptr<book::Store> store;
};

TEST_F(StoreSave, WritesTheBookAndKeepsThePreviousAsBak) {
  const std::string old = bookOf(3, 1);
  spit(dir / "APPTS.SCH", old);
  book::Store& s = storeWith(old);
  fillPattern();
  const std::string before = rowText(12);
  ASSERT_GT(s.addAppt(appt().provider(2).at(900).client(7)), 0);
  EXPECT_TRUE(s.saveBookIfChanged());
  EXPECT_FALSE(s.apptsChanged());
  EXPECT_TRUE(slurp(dir / "APPTS.SCH") == s.bookBytes()) << "content of " << dir / "APPTS.SCH";
  EXPECT_TRUE(slurp(dir / "APPTS.BAK") == old) << "content of " << dir / "APPTS.BAK";
  EXPECT_FALSE(fs::exists(dir / "APPTS.TMP"));
  EXPECT_EQ(rowText(12), before);  // the " Saving " box is gone again
  EXPECT_EQ(s.bookBytes().size(), 5u * 23);
}

TEST_F(StoreSave, SampleModeWritesOnlyTheSampleBook) {
  run.sampleMode = true;
  spit(dir / "APPTS.SCH", "real book");
  spit(dir / "APPTS.BAK", "real backup");
  spit(dir / "APPTS.SCS", "sample book");
  book::Store& s = storeWith(bookOf(2, 1));
  ASSERT_GT(s.addAppt(appt().at(600).client(3)), 0);
  EXPECT_TRUE(s.saveBook());
  EXPECT_TRUE(slurp(dir / "APPTS.SCS") == s.bookBytes()) << "content of " << dir / "APPTS.SCS";
  EXPECT_TRUE(slurp(dir / "APPTS.SCH") == "real book") << "content of " << dir / "APPTS.SCH";
  EXPECT_TRUE(slurp(dir / "APPTS.BAK") == "real backup") << "content of " << dir / "APPTS.BAK";
  EXPECT_TRUE(slurp(dir / "APPTS.BKS") == "sample book") << "the sample book's own backup";
  EXPECT_EQ(s.bookPath().filename(), "APPTS.SCS");
}

TEST_F(StoreSave, NothingToSaveWritesNothing) {
  book::Store& s = storeWith(bookOf(1, 1));
  EXPECT_TRUE(s.saveBookIfChanged());
  EXPECT_FALSE(fs::exists(dir / "APPTS.SCH"));
}

// The writer is killed at random moments while it saves book B and book C
// in turn over book A; every time the book file is whole and one of the
// three, and never the old one once a save has completed; APPTS.BAK, once
// there, is whole too.
TEST_F(StoreSave, KilledWriterAlwaysLeavesAWholeBook) {
  const std::string a = bookOf(2000, 1), b = bookOf(2400, 2), c = bookOf(1500, 3);
  auto setUp = [&](int round) {
    spit(dir / "APPTS.SCH", a);
    // Every other round starts with a backup: from then on one must be there.
    if (round % 2 == 0) spit(dir / "APPTS.BAK", a);
    else fs::remove(dir / "APPTS.BAK");
  };
  auto save = [&](int i) {
    book::Store& s = i == 0 ? storeWith(b) : *store;
    s.loadBookBytes((i % 2 == 0) ? b : c, 2800);
    s.markBookChanged();
    s.saveBook();
  };
  auto check = [&](int round, int completed) {
    const std::string now = slurp(dir / "APPTS.SCH");
    ASSERT_TRUE(now == a || now == b || now == c) << now.size() << " bytes";
    if (completed > 0) {
      ASSERT_TRUE(now != a);
    }
    if (round % 2 == 0 || completed > 0) {
      ASSERT_TRUE(fs::exists(dir / "APPTS.BAK")) << "the backup went missing";
      const std::string backup = slurp(dir / "APPTS.BAK");
      ASSERT_TRUE(backup == a || backup == b || backup == c) << backup.size() << " bytes";
    }
    book::BookTables t;
    t.ProviderTable.assign(3, book::ProviderEntry{});
    ASSERT_EQ(t.loadBookBytes(now, 2800), book::BookTables::BookCheck::Ok);
  };
  rixtest::killRepeatedSaves(rixtest::killRounds(300), 42, 1500, setUp, save, check);
}

using rixtest::inChild;

TEST_F(StoreSave, WriteFailureIsShownAndLosesNothing) {
  const rixtest::SaveObstacle cases[] = {
      // A full disk: the new book cannot be written (61, BASIC's "Disk full").
      {"write refused (full disk)", [](rixtest::FullDisk& disk) { disk.fill(); },
       [](rixtest::FullDisk& disk) { disk.free(); },
       "Appt file write error#  61 . Press a key"},
      // The new file cannot be made: its name is taken by a directory
      // (access denied).
      {"create refused",
       [this](rixtest::FullDisk&) { fs::create_directory(dir / "APPTS.TMP"); },
       [this](rixtest::FullDisk&) { fs::remove(dir / "APPTS.TMP"); },
       "Appt file create error# : 5 press a key"},
  };
  for (const rixtest::SaveObstacle& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string old = bookOf(300, 1);
    inChild([&] {
      rixtest::FullDisk disk(dir);
      spit(dir / "APPTS.SCH", old);
      spit(dir / "APPTS.BAK", "previous");
      book::Store& s = storeWith(old);
      ASSERT_GT(s.addAppt(appt().at(700).client(9)), 0);
      const std::string inMemory = s.bookBytes();
      fillPattern();
      const std::string row3 = rowText(3);
      c.put(disk);
      term.type("x");
      EXPECT_FALSE(s.saveBook());
      EXPECT_EQ(presentedRowText(1), c.message);
      EXPECT_TRUE(s.apptsChanged());
      EXPECT_TRUE(s.bookBytes() == inMemory);
      EXPECT_EQ(rowText(3), row3);  // the screen is back
      EXPECT_TRUE(slurp(dir / "APPTS.SCH") == old) << "content of " << dir / "APPTS.SCH";
      // Releasing the tables (to load them again) would drop the changes.
      term.type("x");
      EXPECT_FALSE(s.releaseTables());
      EXPECT_EQ(s.providerCount(), 2);
      EXPECT_TRUE(s.bookBytes() == inMemory);
      c.clear(disk);
      // The next save point succeeds with everything kept.
      EXPECT_TRUE(s.saveBookIfChanged()) << presentedRowText(1);
      EXPECT_TRUE(slurp(dir / "APPTS.SCH") == inMemory) << "content of " << dir / "APPTS.SCH";
    });
  }
}

TEST_F(StoreSave, IdleSaveRunsAfterNinetySecondsWithoutAKey) {
  const std::string old = bookOf(2, 1);
  spit(dir / "APPTS.SCH", old);
  book::Store& s = storeWith(old);
  ASSERT_GT(s.addAppt(appt().at(700).client(9)), 0);
  s.armIdleSave();
  term.pause(1637);  // 89.9 seconds: not yet
  term.type("a");
  tk.ReadKey();
  EXPECT_TRUE(slurp(dir / "APPTS.SCH") == old) << "content of " << dir / "APPTS.SCH";
  term.pause(2);  // past 90 seconds after arming
  term.type("b");
  tk.ReadKey();
  EXPECT_TRUE(slurp(dir / "APPTS.SCH") == s.bookBytes()) << "content of " << dir / "APPTS.SCH";
  EXPECT_FALSE(s.apptsChanged());
  // It keeps running every 90 seconds until stopped.
  ASSERT_GT(s.addAppt(appt().at(720).client(9)), 0);
  term.pause(1638);
  term.type("c");
  tk.ReadKey();
  EXPECT_FALSE(s.apptsChanged());
  ASSERT_GT(s.addAppt(appt().at(740).client(9)), 0);
  s.stopIdleSave();
  term.pause(5000);
  term.type("d");
  tk.ReadKey();
  EXPECT_TRUE(s.apptsChanged());
}

// The idle save fires inside whatever key wait is running; a screen that
// keeps its screen in a numbered slot at that moment still gets it back.
TEST_F(StoreSave, IdleSaveLeavesTheScreenSlotsAlone) {
  const std::string old = bookOf(2, 1);
  spit(dir / "APPTS.SCH", old);
  book::Store& s = storeWith(old);
  fillPattern();
  const std::string saved = rowText(12);
  tk.SaveScreenSlot(3);
  tk.PutText("a screen drawn over it", 12, 1, tk.normalAttribute());
  const std::string covering = rowText(12);
  ASSERT_GT(s.addAppt(appt().at(700).client(9)), 0);
  s.armIdleSave();
  term.pause(1700);
  term.type("a");
  tk.ReadKey();
  EXPECT_FALSE(s.apptsChanged());
  EXPECT_EQ(rowText(12), covering);  // the save put back the screen it covered
  tk.RestoreScreenSlot(3);
  EXPECT_EQ(rowText(12), saved);
}

}  // namespace
