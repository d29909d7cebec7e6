#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>

#include "platform/ascii_text.h"
#include "platform/errors.h"

namespace platform {

namespace fs = std::filesystem;

namespace {
int lastError() { return errno != 0 ? errno : EIO; }

// Closes on every path; close errors count (on some file systems they are
// where a full disk shows).
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  int close() {
    const int rc = ::close(fd_);
    fd_ = -1;
    return rc;
  }

 private:
  int fd_;
};

int writeAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return lastError();
    }
    if (n == 0) return ENOSPC;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return 0;
}

// Below this a replaced file is freed sooner than a thread starts.
constexpr off_t LargeFileBytes = 1 << 20;

// A reference to a large file that a rename is about to replace (the name
// itself, not what a symbolic link names); -1 for anything else.
int holdIfLarge(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= LargeFileBytes) return fd;
  ::close(fd);
  return -1;
}

// The last reference to a replaced file dropped on a thread of its own:
// freeing its blocks and cached pages is then no longer paid inside the
// rename (about a millisecond for a few megabytes here).
void dropInTheBackground(int fd) {
  try {
    std::thread([fd] { ::close(fd); }).detach();
  } catch (const std::system_error&) {
    ::close(fd);
  }
}

void before(const FileCallHook& hook, std::string_view call) {
  if (hook) hook(call);
}

// Writes a complete new file under name, flushed to the disk.
int writeDurably(const fs::path& name, std::string_view bytes, const FileCallHook& hook = {}) {
  before(hook, "create");
  Fd fd(::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (!fd.valid()) return lastError();
  before(hook, "write");
  if (int e = writeAll(fd.get(), bytes)) return e;
  before(hook, "flush");
  if (::fsync(fd.get()) != 0) return lastError();
  if (fd.close() != 0) return lastError();
  return 0;
}

// The backup is made under a side name and renamed over the old backup, so
// a whole backup exists at every moment once one has existed.
int makeBackup(const fs::path& path, const fs::path& backup, const FileCallHook& hook = {}) {
  fs::path side = backup;
  side.replace_extension(".BK$");
  // A side file left by an interrupted backup is only ever a partial copy.
  before(hook, "remove");
  if (::unlink(side.c_str()) != 0 && errno != ENOENT) return lastError();
  before(hook, "link");
  if (::link(path.c_str(), side.c_str()) != 0) {
    // File systems without hard links (FAT on a stick) get a copy instead.
    if (errno != EPERM && errno != EXDEV && errno != ENOTSUP && errno != EMLINK && errno != ENOSYS)
      return lastError();
    ReadResult old = readWholeFile(path);
    if (!old.ok()) return old.error;
    if (int e = writeDurably(side, old.bytes, hook)) {
      ::unlink(side.c_str());
      return e;
    }
  }
  before(hook, "rename");
  if (const FileResult r = renameFile(side, backup); !r.ok()) {
    ::unlink(side.c_str());
    return r.error;
  }
  // A backup that already was this file (a run cut short just after its
  // backup) is left as it is by rename, and so is the side name.
  if (::unlink(side.c_str()) != 0 && errno != ENOENT) return lastError();
  return 0;
}

fs::path directoryOf(const fs::path& path) {
  const fs::path dir = path.parent_path();
  return dir.empty() ? fs::path(".") : dir;
}
}  // namespace

bool fileExists(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

FileResult removeFile(const fs::path& path) {
  if (::unlink(path.c_str()) != 0) return {lastError()};
  return {};
}

FileResult renameFile(const fs::path& from, const fs::path& to) {
  const int replaced = holdIfLarge(to);
  if (::rename(from.c_str(), to.c_str()) != 0) {
    const int error = lastError();
    if (replaced >= 0) ::close(replaced);
    return {error};
  }
  if (replaced >= 0) dropInTheBackground(replaced);
  return {};
}

ReadResult readWholeFile(const fs::path& path) {
  ReadResult result;
  // Non-blocking, so a FIFO or device under the name cannot hang the
  // open; it is refused below (regular files ignore the flag).
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!fd.valid()) return {{}, lastError()};
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return {{}, lastError()};
  if (!S_ISREG(st.st_mode)) return {{}, EISDIR};
  result.bytes.resize(static_cast<std::size_t>(st.st_size));
  std::size_t got = 0;
  // One read for the whole file; the loop only covers a short read.
  while (got < result.bytes.size()) {
    const ssize_t n = ::read(fd.get(), result.bytes.data() + got, result.bytes.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return {{}, lastError()};
    }
    if (n == 0) break;  // the file shrank meanwhile
    got += static_cast<std::size_t>(n);
  }
  result.bytes.resize(got);
  return result;
}

std::string readWholeFileOrThrow(const fs::path& path) {
  ReadResult r = readWholeFile(path);
  if (!r.ok()) throw PlatformError::fromErrno(r.error, path.filename().string(), "cannot read " + path.string() + ": " + std::strerror(r.error));
  return std::move(r.bytes);
}

fs::path temporaryNameFor(const fs::path& path) {
  const std::string ext = AsciiUpper(path.extension().string());
  fs::path temp = path;
  temp.replace_extension(ext == ".TMP" ? ".$$$" : ".TMP");
  return temp;
}

FileResult checkReplaceable(const fs::path& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) return {EISDIR};
  const fs::path temp = temporaryNameFor(path);
  Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (!fd.valid()) {
    // A temporary file left by an earlier run is replaced by the write.
    if (errno == EEXIST) return {};
    return {lastError()};
  }
  ::unlink(temp.c_str());
  return {};
}

FileResult writeFileAtomically(const fs::path& path, std::string_view bytes,
                               const std::optional<fs::path>& keepBackup, const FileCallHook& hook) {
  const fs::path temp = temporaryNameFor(path);
  int error = writeDurably(temp, bytes, hook);
  if (error == 0 && keepBackup && fileExists(path)) error = makeBackup(path, *keepBackup, hook);
  if (error == 0) before(hook, "rename");
  if (error == 0) error = renameFile(temp, path).error;
  if (error != 0) {
    ::unlink(temp.c_str());
    return {error};
  }
  before(hook, "flush directory");
  return syncDirectory(directoryOf(path));
}

FileResult writeFileDurably(const fs::path& path, std::string_view bytes) { return {writeDurably(path, bytes)}; }

FileResult syncFile(const fs::path& path) {
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valid()) return {lastError()};
  if (::fsync(fd.get()) != 0) return {lastError()};
  return {};
}

void writeFileAtomicallyOrThrow(const fs::path& path, std::string_view bytes) {
  const FileResult r = writeFileAtomically(path, bytes);
  if (!r.ok()) throw PlatformError::fromErrno(r.error, path.filename().string(), "cannot write " + path.string() + ": " + std::strerror(r.error));
}

FileResult keepCopyAs(const fs::path& path, const fs::path& copy) {
  if (int e = makeBackup(path, copy)) return {e};
  return syncDirectory(directoryOf(copy));
}

FileResult copyFile(const fs::path& from, const fs::path& to) {
  ReadResult r = readWholeFile(from);
  if (!r.ok()) return {r.error};
  return writeFileAtomically(to, r.bytes);
}

std::optional<std::uint64_t> freeSpace(const fs::path& path) {
  struct statvfs st {};
  if (::statvfs(path.c_str(), &st) != 0) return std::nullopt;
  return static_cast<std::uint64_t>(st.f_bavail) * st.f_frsize;
}

std::uint64_t freeSpaceOrThrow(const fs::path& path) {
  const auto free = freeSpace(path);
  if (!free) throw PlatformError::fromErrno(lastError(), path.filename().string(), "cannot read the free space of " + path.string());
  return *free;
}

FileResult syncDirectory(const fs::path& dir) {
  Fd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.valid()) return {lastError()};
  // Some file systems cannot sync a directory; their renames are as safe as they get.
  if (::fsync(fd.get()) != 0 && errno != EINVAL && errno != ENOTSUP) return {lastError()};
  return {};
}

}  // namespace platform
