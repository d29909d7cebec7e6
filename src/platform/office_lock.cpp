#include "platform/office_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

OfficeLock::OfficeLock(const std::filesystem::path& officeDir, const char* fileName, Wait wait) {
  const std::filesystem::path name = officeDir / fileName;
  // Close-on-exec: a shell command started by this run must not keep the
  // office locked after the run ends.
  fd_ = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd_ < 0) {
    error_ = errno;
    return;
  }
  int rc;
  do {
    rc = ::flock(fd_, wait == Wait::UntilFree ? LOCK_EX : LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc == 0) {
    state_ = State::Held;
    return;
  }
  error_ = errno;
  state_ = errno == EWOULDBLOCK ? State::HeldByAnother : State::Failed;
  ::close(fd_);
  fd_ = -1;
}

OfficeLock::~OfficeLock() {
  // Closing the descriptor releases the lock; the file stays for the next run.
  if (fd_ >= 0) ::close(fd_);
}

bool officeInUse(const std::filesystem::path& officeDir) {
  const std::filesystem::path name = officeDir / "RIX.LCK";
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // A shared lock is refused only while a run holds its exclusive one; it is
  // given back at once, so a run starting now still gets the office.
  int rc;
  do {
    rc = ::flock(fd, LOCK_SH | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  const bool held = rc != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

}  // namespace platform
