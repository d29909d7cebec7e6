/*
 * Checks that an office directory can be locked by one holder at a time, within a process and
 * between processes. A lock is taken by constructing an OfficeLock and released when it goes out
 * of scope, so the inner blocks in these tests mark how long it is held. Forked children supply
 * the second process, and report through an exit code or a pipe.
 */
#include "platform/office_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/temp_office.h"

namespace platform {
namespace {

using TempDir = rixtest::TempOffice;

TEST(OfficeLock, SecondLockInTheSameOfficeIsRefusedUntilReleased) {
  TempDir office, other;
  {
    OfficeLock first(office.dir);
    ASSERT_TRUE(first.held());
    EXPECT_TRUE(std::filesystem::exists(office / "RIX.LCK"));
    // Both objects belong to one process, so ownership by process alone would not be enough to
    // refuse the second.
    OfficeLock second(office.dir);
    EXPECT_TRUE(second.heldByAnother());
    EXPECT_FALSE(second.held());
    OfficeLock elsewhere(other.dir);
    EXPECT_TRUE(elsewhere.held());
  }
  OfficeLock again(office.dir);
  EXPECT_TRUE(again.held());
}

// Exit code of a child process that tries the lock: 0 held, 1 held by another.
int lockInChild(const std::filesystem::path& office) {
  const pid_t pid = ::fork();
  // The child must leave through _exit: returning would run the remaining tests a second time in
  // the copied process.
  if (pid == 0) {
    OfficeLock lock(office);
    ::_exit(lock.held() ? 0 : lock.heldByAnother() ? 1 : 2);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child ended by a signal has no exit code; -1 matches none of the expected values.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(OfficeLock, AnotherProcessSeesTheLock) {
  TempDir office;
  {
    OfficeLock lock(office.dir);
    ASSERT_TRUE(lock.held());
    EXPECT_EQ(lockInChild(office.dir), 1);
  }
  EXPECT_EQ(lockInChild(office.dir), 0);
}

TEST(OfficeLock, TheExportLockIsItsOwnBesideTheRunLock) {
  TempDir office;
  OfficeLock run(office.dir);
  ASSERT_TRUE(run.held());
  {
    OfficeLock exporting(office.dir, OfficeLock::Export);
    EXPECT_TRUE(exporting.held()) << "an export goes on while a run holds the office";
    EXPECT_TRUE(std::filesystem::exists(office / "EXPORT.LCK"));
    OfficeLock second(office.dir, OfficeLock::Export);
    EXPECT_TRUE(second.heldByAnother());
  }
  OfficeLock again(office.dir, OfficeLock::Export);
  EXPECT_TRUE(again.held());
}

TEST(OfficeLock, AWaitingLockIsHeldOnceTheOtherProcessLetsGo) {
  TempDir office;
  // The pipe fixes the order: the parent blocks in read until the child has reported its lock, so
  // the parent cannot take it first. The child then keeps it for 200 ms while the parent waits in
  // the constructor.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    OfficeLock held(office.dir, OfficeLock::Export);
    char c = held.held() ? 'y' : 'n';
    (void)!::write(ready[1], &c, 1);
    ::usleep(200 * 1000);
    ::_exit(0);  // lets go
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');
  OfficeLock waited(office.dir, OfficeLock::Export, OfficeLock::Wait::UntilFree);
  EXPECT_TRUE(waited.held());
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST(OfficeLock, MissingOfficeFails) {
  TempDir dir;
  OfficeLock lock(dir / "no-such-office");
  // A missing directory is a failure with its errno kept, distinct from a lock held by another.
  EXPECT_EQ(lock.state(), OfficeLock::State::Failed);
  EXPECT_EQ(lock.error(), ENOENT);
}

}  // namespace
}  // namespace platform
