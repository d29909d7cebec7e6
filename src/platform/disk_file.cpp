/*
 * Wraps one file descriptor in calls that turn errno into DOS numbers, and adds the mapping and
 * the replace and delete steps around it. openReadWrite or create sets the descriptor, and the
 * other calls answer InvalidHandle without one. map hands its pages to a FileMapping, which then
 * owns them and the guard slot and gives both up in release. Since a mapping outlives the
 * descriptor it was made from, closing the file does not end it.
 */
#include "platform/disk_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>

#include "platform/dos_error.h"
#include "platform/files.h"
#include "platform/mapping_guard.h"

namespace platform {

namespace {

// A folder where the file should be is not a file in use.
int openFailure(int error, bool writing) {
  return error == EISDIR ? doserror::NotAFile : dosErrorFromErrno(error, writing);
}

}  // namespace

DiskFile::~DiskFile() {
  if (fd_ >= 0) ::close(fd_);
}

int DiskFile::openReadWrite(const std::filesystem::path& path) {
  // An object can be opened again: the earlier file is closed first, so its descriptor does not
  // leak, and the result of that close is dropped.
  if (fd_ >= 0) close();
  if (path.empty()) return doserror::BadFileName;
  fd_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  // Opening counts as reading here, so an errno without a DOS number comes back as ReadFault;
  // create passes true and gets WriteFault.
  if (fd_ < 0) return openFailure(errno, false);
  struct stat st {};
  // O_RDWR already refuses a folder, but a pipe or a device can open; only a regular file has the
  // positions and size the other calls rely on.
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    close();
    return doserror::NotAFile;
  }
  return doserror::Ok;
}

int DiskFile::create(const std::filesystem::path& path) {
  if (fd_ >= 0) close();
  if (path.empty()) return doserror::BadFileName;
  // O_TRUNC empties an existing file at the open itself, so its old contents are gone even if a
  // later step fails.
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) return openFailure(errno, true);
  // A pipe of that name opens, but what is written to it is gone.
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    close();
    return doserror::NotAFile;
  }
  return doserror::Ok;
}

int DiskFile::readAt(std::uint64_t offset, void* data, std::size_t size, std::size_t& got) {
  got = 0;
  if (fd_ < 0) return doserror::InvalidHandle;
  auto* out = static_cast<char*>(data);
  while (got < size) {
    // pread may return less than asked, so the loop goes on from got: 100 of 512 bytes read leaves
    // 412 to ask for at offset + 100.
    ssize_t n = ::pread(fd_, out + got, size - got, static_cast<off_t>(offset + got));
    if (n < 0) {
      if (errno == EINTR) continue;
      return dosErrorFromErrno(errno, false);
    }
    // Zero means the end of the file: the call still returns Ok, and the caller must compare got
    // with size.
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return doserror::Ok;
}

int DiskFile::writeAt(std::uint64_t offset, const void* data, std::size_t size) {
  if (fd_ < 0) return doserror::InvalidHandle;
  const auto* in = static_cast<const char*>(data);
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = ::pwrite(fd_, in + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return dosErrorFromErrno(errno, true);
    }
    // A write that takes no bytes sets no errno and would loop for ever, so it is reported as a
    // full disk.
    if (n == 0) return dosErrorFromErrno(ENOSPC, true);
    done += static_cast<std::size_t>(n);
  }
  return doserror::Ok;
}

int DiskFile::size(std::uint64_t& bytes) {
  bytes = 0;
  if (fd_ < 0) return doserror::InvalidHandle;
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return dosErrorFromErrno(errno, false);
  bytes = static_cast<std::uint64_t>(st.st_size);
  return doserror::Ok;
}

int DiskFile::identity(FileIdentity& id) {
  id = {};
  if (fd_ < 0) return doserror::InvalidHandle;
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return dosErrorFromErrno(errno, false);
  id = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
  return doserror::Ok;
}

int DiskFile::sync() {
  if (fd_ < 0) return doserror::InvalidHandle;
  // EINVAL and EROFS mean the descriptor has nothing that can be flushed, which is not taken for
  // lost data.
  if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) return dosErrorFromErrno(errno, true);
  return doserror::Ok;
}

int DiskFile::close() {
  if (fd_ < 0) return doserror::InvalidHandle;
  int rc = ::close(fd_);
  // Forgotten even when close fails: Linux has freed the number by then, and a second close could
  // hit a file opened since.
  fd_ = -1;
  if (rc != 0 && errno != EINTR) return dosErrorFromErrno(errno, true);
  return doserror::Ok;
}

int DiskFile::map(std::uint64_t length, FileMapping& into) {
  into.release();
  if (fd_ < 0) return doserror::InvalidHandle;
  // mmap refuses a length of zero, so an empty file needs a length beyond its end.
  if (length == 0 || length > std::uint64_t(SIZE_MAX)) return doserror::OutOfMemory;
  void* at = ::mmap(nullptr, static_cast<std::size_t>(length), PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
  if (at == MAP_FAILED) return doserror::OutOfMemory;
  // What the mapping first reads from the disk comes into the page cache in
  // 2 MB pieces, which are then mapped and let go of whole, where 4 KB
  // pages cost a fault each to map and as much again to let go. Only a
  // hint: without it the mapping works as before.
  ::madvise(at, static_cast<std::size_t>(length), MADV_HUGEPAGE);
  const int guard = mapping_guard::guard(static_cast<char*>(at), static_cast<std::size_t>(length));
  if (guard < 0) {
    ::munmap(at, static_cast<std::size_t>(length));
    return doserror::OutOfMemory;
  }
  into.data_ = static_cast<char*>(at);
  into.length_ = length;
  into.guard_ = guard;
  return doserror::Ok;
}

bool FileMapping::cut() const { return mapping_guard::cut(guard_); }

void FileMapping::letGo() {
  if (data_ != nullptr) ::madvise(data_, static_cast<std::size_t>(length_), MADV_DONTNEED);
}

void FileMapping::release() {
  // Unmapped before the guard is dropped, so the pages are guarded for as long as they can be
  // touched. The fields are then reset, which makes a second release, as from the destructor, do
  // nothing.
  if (data_ != nullptr) {
    ::munmap(data_, static_cast<std::size_t>(length_));
    mapping_guard::unguard(guard_);
  }
  data_ = nullptr;
  length_ = 0;
  guard_ = -1;
}

static int syncDirectoryOf(const std::filesystem::path& path) {
  std::filesystem::path dir = path.parent_path();
  if (dir.empty()) dir = ".";
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return doserror::Ok;  // nothing to flush through; the rename itself stands
  ::fsync(fd);
  ::close(fd);
  return doserror::Ok;
}

int replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (const FileResult r = renameFile(from, to); !r.ok()) return dosErrorFromErrno(r.error, true);
  return syncDirectoryOf(to);
}

int deleteFile(const std::filesystem::path& path) {
  if (::unlink(path.c_str()) != 0) return dosErrorFromErrno(errno, true);
  return syncDirectoryOf(path);
}

std::filesystem::path buildNameFor(const std::filesystem::path& path) {
  std::string name = path.filename().string();
  std::size_t dot = name.rfind('.');
  // A name without an extension gains one: CLIENTS becomes CLIENTS.$, while A.B becomes A.$. The
  // folder stays the same, which keeps the later rename within one file system.
  if (dot == std::string::npos || dot + 1 == name.size())
    name += ".$";
  else
    name.back() = '$';
  return path.parent_path() / name;
}

}  // namespace platform
