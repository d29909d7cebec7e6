// Delete old killed at random moments: the next start finds either the
// whole old book, or the new book beside a complete archive of everything it
// removed; never a book with entries gone and no archive of them. Finished
// and run again, it leaves each archived appointment in the archive once.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "reports/archive_file.h"
#include "reports/delete_old.h"
#include "screens/reports/book_office.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using rixtest::appt;
using rixtest::day;

struct KilledDeleteOld : rixtest::BookOffice {
  reports::DeleteOldEnv env{tk, store, files, run, config, client};
  const dates::PackedDate cutOff = day(1993, 12, 31);
  std::string oldBook;

  void SetUp() override {
    std::mt19937 rng(5);
    while (store.apptsInBook() < 1500) {
      const int provider = 1 + static_cast<int>(rng() % 2);
      const auto date = *dates::addDays(day(1993, 10, 1), static_cast<long>(rng() % 150));
      const int time = 8 * 60 + 15 * static_cast<int>(rng() % 36);
      if (rng() % 9 == 0)
        store.addAppt(book::makeBlock(provider, date, time, 30));
      else
        store.addAppt(appt()
                          .provider(provider)
                          .on(date)
                          .at(time)
                          .length(15 + static_cast<int>(rng() % 100))
                          .client(1 + static_cast<int>(rng() % 50))
                          .last("CLIENT")
                          .first("ANN")
                          .services(static_cast<int>(rng() % 3), static_cast<int>(rng() % 3))
                          .noShow(rng() % 7 == 0));
    }
    oldBook = store.bookBytes();
  }

  std::string archiveName() const { return config.exportType == "D" ? "AD123193.DBF" : "AD123193.ASC"; }

  void resetOffice() {
    for (const char* name : {"AD123193.DBF", "AD123193.ASC", "AD12NEW.DBF", "AD123193.TMP", "APPTS.TMP", "APPTS.BAK",
                             "DELOLD.INT", "APPTS.JNL"})
      fs::remove(office / name);
    rixtest::writeBytes(office / "APPTS.SCH", oldBook);
    store.loadBookBytes(oldBook, 2800);
  }

  // The work in a child process, killed after the delay unless it ended first.
  void runKilledAfter(Clock::duration delay) {
    const auto start = Clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
      reports::deleteThrough(env, cutOff);
      ::_exit(0);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
      if (Clock::now() - start >= delay) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        return;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
  }
};

TEST_F(KilledDeleteOld, EveryNextStartHasTheOldBookOrTheNewOneWithItsWholeArchive) {
  // What an unkilled run leaves, for both archive kinds.
  std::map<std::string, std::string> newBook, archive;
  Clock::duration whole{};
  for (const char* kind : {"A", "D"}) {
    config.exportType = kind;
    resetOffice();
    const auto start = Clock::now();
    runKilledAfter(std::chrono::seconds(5));
    whole = std::max(whole, Clock::now() - start);
    newBook[kind] = rixtest::fileBytes(office / "APPTS.SCH");
    archive[kind] = rixtest::fileBytes(office / archiveName());
    ASSERT_NE(newBook[kind], oldBook);
    ASSERT_FALSE(archive[kind].empty());
  }
  ASSERT_EQ(newBook["A"], newBook["D"]);

  std::mt19937 rng(31);
  int oldSeen = 0, newSeen = 0;
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    config.exportType = round % 2 ? "D" : "A";
    resetOffice();
    runKilledAfter(std::chrono::duration_cast<Clock::duration>(whole * std::uniform_real_distribution<>(0, 1.1)(rng)));
    const std::string bookNow = rixtest::fileBytes(office / "APPTS.SCH");
    const bool archived = fs::exists(office / archiveName());
    // An archive in place is always whole, even beside the old book.
    if (archived) {
      ASSERT_EQ(rixtest::fileBytes(office / archiveName()), archive[config.exportType]);
    }
    if (bookNow == oldBook) {
      ++oldSeen;
    } else {
      ASSERT_EQ(bookNow, newBook[config.exportType]);
      ASSERT_TRUE(archived) << "entries removed without their archive";
      ++newSeen;
    }
    // The next start finishes what was cut short, and the same Delete old
    // run again archives nothing a second time.
    store.loadBookBytes(bookNow, 2800);
    reports::finishCutShortDeleteOld(store, files, run);
    reports::deleteThrough(env, cutOff);
    ASSERT_EQ(rixtest::fileBytes(office / archiveName()), archive[config.exportType]);
    ASSERT_EQ(rixtest::fileBytes(office / "APPTS.SCH"), newBook[config.exportType]);
  }
  EXPECT_GT(oldSeen, 0);
  EXPECT_GT(newSeen, 0);
}

}  // namespace
