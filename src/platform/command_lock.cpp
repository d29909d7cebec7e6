/*
 * Built on flock, whose lock belongs to the open file, not to the process: descriptors inherited
 * by started commands keep it until the last one closes.
 */
#include "platform/command_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace platform {

namespace {

// 0 when taken; errno otherwise.
int lockOnce(int fd, int how) {
  int rc;
  do {
    rc = ::flock(fd, how);
  } while (rc != 0 && errno == EINTR);
  return rc == 0 ? 0 : errno;
}

}  // namespace

CommandLock::CommandLock(const std::filesystem::path& file) {
  // Without close-on-exec: the commands started meanwhile inherit the
  // descriptor, and with it the lock.
  fd_ = ::open(file.c_str(), O_RDONLY);
  if (fd_ >= 0 && lockOnce(fd_, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

CommandLock::~CommandLock() {
  // Closed without LOCK_UN, which would free the lock for the commands still holding the
  // descriptor too.
  if (fd_ >= 0) ::close(fd_);
}

bool commandLockHeld(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool held = lockOnce(fd, LOCK_EX | LOCK_NB) == EWOULDBLOCK;
  ::close(fd);
  return held;
}

bool waitForCommandLock(const std::filesystem::path& file, const std::function<bool()>& giveUp) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return true;
  bool free = false;
  // The lock is tried before giveUp is asked, so a free one returns true at once. Failures other
  // than EWOULDBLOCK also end the wait as free.
  while (!(free = lockOnce(fd, LOCK_EX | LOCK_NB) != EWOULDBLOCK) && !giveUp()) {
    const timespec tenth{0, 100'000'000};
    ::nanosleep(&tenth, nullptr);
  }
  ::close(fd);
  return free;
}

}  // namespace platform
