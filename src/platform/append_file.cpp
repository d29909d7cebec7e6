/*
 * Writes at a tracked offset, end_, so that a failed append can be undone by cutting the file back
 * to it. open sets end_ and notes whether the file's size differs from it; append makes that cut
 * first, writes, flushes if asked, and moves end_ on only when all of it succeeded.
 */
#include "platform/append_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {
// A failed call that left errno at 0 is still reported as an error.
int lastError() { return errno != 0 ? errno : EIO; }
}  // namespace

AppendFile::~AppendFile() { close(); }

FileResult AppendFile::open(const std::filesystem::path& path, std::optional<std::uint64_t> end, bool create) {
  close();
  if (create) before("create");
  fd_ = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | (create ? O_CREAT : 0), 0666);
  if (fd_ < 0) return {lastError()};
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int error = S_ISREG(st.st_mode) ? lastError() : EISDIR;
    close();
    return {error};
  }
  const auto size = static_cast<std::uint64_t>(st.st_size);
  end_ = end.value_or(size);
  cutPending_ = size != end_;
  return {};
}

FileResult AppendFile::append(std::string_view bytes, bool durable) {
  if (fd_ < 0) return {EBADF};
  if (cutPending_) {
    before("truncate");
    if (::ftruncate(fd_, static_cast<off_t>(end_)) != 0) return {lastError()};
    cutPending_ = false;
  }
  std::size_t done = 0;
  int error = 0;
  before("write");
  while (done < bytes.size()) {
    // A short write goes on from done; the explicit offset makes the descriptor's own position
    // irrelevant.
    const ssize_t n = ::pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(end_ + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? lastError() : ENOSPC;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  if (error == 0 && durable) {
    before("flush");
    // EINVAL means this kind of file can't be synced, which doesn't count as a failure.
    if (::fdatasync(fd_) != 0 && errno != EINVAL) error = lastError();
  }
  if (error != 0) {
    // What did arrive is no whole record: it goes (or the next append cuts it).
    before("truncate");
    cutPending_ = ::ftruncate(fd_, static_cast<off_t>(end_)) != 0;
    return {error};
  }
  end_ += bytes.size();
  return {};
}

FileResult AppendFile::flush() {
  // With no file open there is nothing to flush, so this succeeds where append gives EBADF.
  if (fd_ < 0) return {};
  before("flush");
  if (::fdatasync(fd_) != 0 && errno != EINVAL) return {lastError()};
  return {};
}

void AppendFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace platform
