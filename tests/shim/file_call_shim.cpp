// Preloaded into a program under test (LD_PRELOAD): counts the calls that
// change files (writes to regular files, renames, unlinks, links, truncates,
// opens that create or truncate) and, at the call numbered RIX_SHIM_AT,
// either kills the process before the call (RIX_SHIM_DO=kill) or makes that
// one call fail as on a full disk (RIX_SHIM_DO=enospc). Without RIX_SHIM_AT
// every call goes through unchanged.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

long calls = 0;

// False when the call is to fail (errno is then set).
bool changingCall() {
  const char* at = std::getenv("RIX_SHIM_AT");
  if (at == nullptr || ++calls != std::atol(at)) return true;
  const char* what = std::getenv("RIX_SHIM_DO");
  if (what != nullptr && std::strcmp(what, "enospc") == 0) {
    errno = ENOSPC;
    return false;
  }
  ::raise(SIGKILL);
  return true;
}

bool regular(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

template <typename F>
F real(F& slot, const char* name) {
  if (slot == nullptr) slot = reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
  return slot;
}

using OpenFn = int (*)(const char*, int, ...);

// An open's mode argument comes only with O_CREAT.
int opening(OpenFn& slot, const char* name, const char* path, int flags, va_list args) {
  const mode_t mode = (flags & O_CREAT) != 0 ? static_cast<mode_t>(va_arg(args, int)) : 0;
  if ((flags & (O_CREAT | O_TRUNC)) != 0 && !changingCall()) return -1;
  return real(slot, name)(path, flags, mode);
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* buf, size_t n) {
  static ssize_t (*slot)(int, const void*, size_t) = nullptr;
  if (regular(fd) && !changingCall()) return -1;
  return real(slot, "write")(fd, buf, n);
}

ssize_t pwrite(int fd, const void* buf, size_t n, off_t at) {
  static ssize_t (*slot)(int, const void*, size_t, off_t) = nullptr;
  if (!changingCall()) return -1;
  return real(slot, "pwrite")(fd, buf, n, at);
}

ssize_t pwrite64(int fd, const void* buf, size_t n, off_t at) {
  static ssize_t (*slot)(int, const void*, size_t, off_t) = nullptr;
  if (!changingCall()) return -1;
  return real(slot, "pwrite64")(fd, buf, n, at);
}

int rename(const char* from, const char* to) {
  static int (*slot)(const char*, const char*) = nullptr;
  if (!changingCall()) return -1;
  return real(slot, "rename")(from, to);
}

int unlink(const char* path) {
  static int (*slot)(const char*) = nullptr;
  if (!changingCall()) return -1;
  return real(slot, "unlink")(path);
}

int link(const char* from, const char* to) {
  static int (*slot)(const char*, const char*) = nullptr;
  if (!changingCall()) return -1;
  return real(slot, "link")(from, to);
}

int ftruncate(int fd, off_t size) {
  static int (*slot)(int, off_t) = nullptr;
  if (!changingCall()) return -1;
  return real(slot, "ftruncate")(fd, size);
}

int open(const char* path, int flags, ...) {
  static OpenFn slot = nullptr;
  va_list args;
  va_start(args, flags);
  const int fd = opening(slot, "open", path, flags, args);
  va_end(args);
  return fd;
}

int open64(const char* path, int flags, ...) {
  static OpenFn slot = nullptr;
  va_list args;
  va_start(args, flags);
  const int fd = opening(slot, "open64", path, flags, args);
  va_end(args);
  return fd;
}

}  // extern "C"
