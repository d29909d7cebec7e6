#include "platform/side_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

int lastError() { return errno != 0 ? errno : EIO; }

}  // namespace

std::string fileStamp(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" + std::to_string(st.st_size);
}

SideFile::~SideFile() {
  if (fd_ >= 0) ::close(fd_);
}

FileResult SideFile::write(const std::filesystem::path& path, std::string_view bytes) {
  if (fd_ >= 0) ::close(fd_);
  written_ = started_ = 0;
  // Non-blocking, so a FIFO under the name cannot hang the open (regular
  // files ignore the flag).
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd_ < 0) return {lastError()};
  return append(bytes);
}

FileResult SideFile::append(std::string_view bytes) {
  if (fd_ < 0) return {EBADF};
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return {lastError()};
    }
    if (n == 0) return {ENOSPC};
    bytes.remove_prefix(static_cast<std::size_t>(n));
    written_ += static_cast<std::uint64_t>(n);
  }
  startWriteback();
  return {};
}

// Only a hint: a file system that cannot start writeback early still
// writes everything at the flush.
void SideFile::startWriteback() {
  if (written_ == started_) return;
  ::sync_file_range(fd_, static_cast<off_t>(started_), static_cast<off_t>(written_ - started_), SYNC_FILE_RANGE_WRITE);
  started_ = written_;
}

FileResult SideFile::flush() {
  if (fd_ < 0) return {EBADF};
  int error = 0;
  if (::fdatasync(fd_) != 0) error = lastError();
  // Close errors count: on some file systems they are where a full disk shows.
  if (::close(fd_) != 0 && error == 0) error = lastError();
  fd_ = -1;
  return {error};
}

}  // namespace platform
