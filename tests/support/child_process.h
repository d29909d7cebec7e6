#pragma once
// Running part of a test in a child process, so that what it changes for the
// process (limits, mounts, the user it runs as) ends with it; and a full disk
// for such a child.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <random>
#include <thread>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace rixtest {

// Rounds of a kill test: the given number, or RIX_KILL_ROUNDS for a long run.
inline int killRounds(int usual) {
  const char* env = std::getenv("RIX_KILL_ROUNDS");
  return env != nullptr && std::atoi(env) > 0 ? std::atoi(env) : usual;
}

// Runs body in a child process and expects it to exit with 0; gtest failures
// in the child become exit 1.
template <typename Body>
void inChild(Body body) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    body();
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A save killed at random moments, round after round: a child process runs
// save(i) for i = 0, 1, 2, ... without end; the parent lets 0-2 of them
// finish, kills the child within the next maxMicros microseconds, then calls
// check(completed) on what the files hold. setUp() runs before each round.
template <typename SetUp, typename Save, typename Check>
void killRepeatedSaves(int rounds, unsigned seed, int maxMicros, SetUp setUp, Save save, Check check) {
  std::mt19937 rng(seed);
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    setUp(round);
    int done[2];
    ASSERT_EQ(::pipe(done), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(done[0]);
      for (int i = 0;; ++i) {
        save(i);
        const char one = 1;
        if (::write(done[1], &one, 1) != 1) ::_exit(2);
      }
    }
    ::close(done[1]);
    const int completed = std::uniform_int_distribution<int>(0, 2)(rng);
    for (int k = 0; k < completed; ++k) {
      char byte;
      ASSERT_EQ(::read(done[0], &byte, 1), 1);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, maxMicros)(rng)));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(done[0]);
    check(round, completed);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// Inside inChild: drops root to the unprivileged "nobody", so file
// permissions bind (they do not bind root). Folders the child must write
// are handed over to that user first.
inline void runAsUnprivileged(const std::filesystem::path& ownFolder) {
  if (::geteuid() != 0) return;
  constexpr uid_t Nobody = 65534;
  ASSERT_EQ(::chown(ownFolder.c_str(), Nobody, Nobody), 0);
  for (const auto& f : std::filesystem::directory_iterator(ownFolder)) ASSERT_EQ(::chown(f.path().c_str(), Nobody, Nobody), 0);
  ASSERT_EQ(::setgid(Nobody), 0);
  ASSERT_EQ(::setuid(Nobody), 0);
}

// Inside inChild: a folder whose disk can be made full and emptied again.
// Where this user may mount, the folder becomes a small file system of its
// own (in the child's own mount namespace, gone with the child), filled to
// the last byte: writes fail with ENOSPC as on a real full disk. Elsewhere
// (CI without root) a file-size limit refuses the writes (EFBIG), which the
// program treats as the same full disk.
class FullDisk {
 public:
  // dir: an empty folder.
  explicit FullDisk(const std::filesystem::path& dir) : filler_(dir / "FILLER.$$$") {
    ::signal(SIGXFSZ, SIG_IGN);
    ownFileSystem_ = ::unshare(CLONE_NEWNS) == 0 &&
                     ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                     ::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=2m") == 0;
  }
  bool ownFileSystem() const { return ownFileSystem_; }

  // Fills the disk to its last byte, then gives back roomLeft bytes (whole
  // pages on this file system); without a file system of its own the limit
  // refuses every write past 16 bytes whatever roomLeft says.
  void fill(std::size_t roomLeft = 0) {
    if (!ownFileSystem_) {
      limit(16);
      return;
    }
    const int fd = ::open(filler_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    const std::string block(4096, 'F');
    off_t filled = 0;
    for (std::size_t size = block.size(); size > 0;) {
      const ssize_t n = ::write(fd, block.data(), size);
      if (n >= 0) {
        filled += n;
      } else {
        ASSERT_EQ(errno, ENOSPC);
        size /= 2;
      }
    }
    if (roomLeft > 0) {
      ASSERT_EQ(::ftruncate(fd, std::max<off_t>(0, filled - off_t(roomLeft))), 0);
    }
    ::close(fd);
  }
  void free() {
    if (!ownFileSystem_) {
      limit(RLIM_INFINITY);
      return;
    }
    std::filesystem::remove(filler_);
  }

 private:
  static void limit(rlim_t bytes) {
    struct rlimit l {};
    ::getrlimit(RLIMIT_FSIZE, &l);
    l.rlim_cur = bytes == RLIM_INFINITY ? l.rlim_max : bytes;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &l), 0);
  }

  std::filesystem::path filler_;
  bool ownFileSystem_ = false;
};

// One way a save can be refused, for a table of them: put() makes the
// obstacle, clear() takes it away, message is what the user is shown.
struct SaveObstacle {
  const char* what;
  std::function<void(FullDisk&)> put;
  std::function<void(FullDisk&)> clear;
  const char* message;
};

}  // namespace rixtest
