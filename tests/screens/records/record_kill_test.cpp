// A re-shape killed at random moments: the data file is always the whole
// old or the whole new file, and the next start (and the next run of the
// same work) goes through without anyone deleting a file. Remove deleted is
// killed the same way in its own folder's tests.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <random>
#include <thread>

#include "screens/records/record_files_fixture.h"
#include "support/child_process.h"

namespace {

using rixtest::indexOnDisk;
using rixtest::padded;
using dbase::Handle;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct KilledWork : rixtest::RecordFilesTest {
  // Runs work in a child process and kills it after the delay (or lets it
  // finish when the delay is longer than the work); returns how long the
  // child ran.
  static Clock::duration runKilledAfter(const std::function<void()>& work, Clock::duration delay) {
    const auto start = Clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
      try {
        work();
      } catch (...) {
        ::_exit(3);
      }
      ::_exit(0);
    }
    EXPECT_GT(child, 0);
    std::this_thread::sleep_for(delay);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    return Clock::now() - start;
  }

  // What the work takes unkilled, so the kills spread over all of it.
  static Clock::duration measure(const std::function<void()>& setUp, const std::function<void()>& work) {
    setUp();
    const auto start = Clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
      work();
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return Clock::now() - start;
  }

  // The records of a file as our layer reads them: flag + fields.
  std::vector<std::string> recordsOf(const std::string& name, int& recordLength) {
    dbase::RecordLayer layer{[] { return platform::CivilDate{2026, 12, 22}; }};
    Handle h = 0;
    std::vector<std::string> out;
    recordLength = 0;
    if (layer.DbOpen(office / name, h) != 0) return out;
    dbase::DbFileInfo info;
    layer.DbInfo(h, info);
    recordLength = info.recordLength;
    std::string buffer;
    for (double n = 1; n <= info.recordCount; ++n)
      if (layer.DbRead(h, n, buffer) == 0) out.push_back(buffer);
    layer.DbClose(h);
    return out;
  }
};

// CLIENTS.DBF of the older layout: LASTNAME 12, FIRSTNAME 8, CLASSIF 15.
std::vector<records::SchemaField> olderClientLayout() {
  std::vector<records::SchemaField> old(records::SchemaOf('L').begin(), records::SchemaOf('L').end());
  old[1].width = 12;
  old[2].width = 8;
  old[14].width = 15;
  old[15].width = 15;
  return old;
}

TEST_F(KilledWork, ReshapeOfAnOlderClientFile) {
  constexpr int Records = 400;
  std::vector<std::string> oldRows, newRows;
  for (int i = 0; i < Records; ++i) {
    std::string r(489, ' ');
    r[0] = i % 7 == 3 ? '*' : ' ';
    r.replace(1, 10, padded("R" + std::to_string(i), 10));
    r.replace(11, 12, padded("Last" + std::to_string(i), 12));
    r.replace(23, 8, padded("First", 8));
    oldRows.push_back(r);
    newRows.push_back(client("Last" + std::to_string(i), "First", r[0]));
    newRows.back().replace(1, 10, padded("R" + std::to_string(i), 10));
  }
  auto setUp = [&] {
    for (const auto& f : fs::directory_iterator(office.dir)) fs::remove(f.path());
    makeFile("CLIENTS.DBF", olderClientLayout(), oldRows);
  };
  auto start = [this] {
    records::RecordFiles run(office.dir, tk, false);
    if (!run.OpenClientFiles()) ::_exit(1);
    run.CloseAllRecordFiles();
  };
  const auto whole = measure(setUp, start);
  setUp();
  const std::string original = rixtest::fileBytes(office / "CLIENTS.DBF");

  std::mt19937 rng(9);
  int oldSeen = 0, newSeen = 0;
  for (int round = 0; round < rixtest::killRounds(200); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    setUp();
    const auto delay = std::chrono::duration_cast<Clock::duration>(whole * std::uniform_real_distribution<>(0, 1.1)(rng));
    runKilledAfter(start, delay);

    int length = 0;
    const auto rows = recordsOf("CLIENTS.DBF", length);
    if (length == 489) {
      ASSERT_EQ(rixtest::fileBytes(office / "CLIENTS.DBF"), original);
      ++oldSeen;
    } else {
      ASSERT_EQ(length, 519);
      ASSERT_EQ(rows, newRows);
      ++newSeen;
    }
    if (fs::exists(office / "CLIENTS.OLD")) {
      ASSERT_EQ(rixtest::fileBytes(office / "CLIENTS.OLD"), original);
    }

    // The next start: no question, no file to delete by hand.
    records::RecordFiles next(office.dir, tk, false);
    ASSERT_TRUE(next.OpenClientFiles());
    ASSERT_EQ(indexOnDisk(office / "CLIENTS.NDX").size(), std::size_t(Records));
    next.CloseAllRecordFiles();
    ASSERT_EQ(recordsOf("CLIENTS.DBF", length), newRows);
    ASSERT_EQ(rixtest::fileBytes(office / "CLIENTS.OLD"), original);
    ASSERT_FALSE(fs::exists(office / "CLIENEW.DBF"));
  }
  // The kills landed both before and after the new file took over.
  EXPECT_GT(oldSeen, 0);
  EXPECT_GT(newSeen, 0);
}

}  // namespace
