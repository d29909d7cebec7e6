#pragma once
// Kills the process just before its N-th file-changing call: a write or
// pwrite to a regular file, an open that creates or empties a file, a
// rename, a link or an unlink. The calls are interposed for the whole test
// program (the program's own definitions come before the C library's), so
// include this header in one test file of a program only, and arm it only
// in a child process.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>

namespace rixtest {

struct FileCallKill {
  long callsLeft = 0;  // 0: not armed
  long callsSeen = 0;
};

// The one counter of this test program; the interposed calls must reach it
// without an argument.
inline FileCallKill& fileCallKill() {
  static FileCallKill kill;
  return kill;
}

// Kill before the n-th file-changing call from now (n >= 1).
inline void killBeforeFileCall(long n) {
  fileCallKill().callsLeft = n;
  fileCallKill().callsSeen = 0;
}

inline void fileCallComing() {
  FileCallKill& k = fileCallKill();
  ++k.callsSeen;
  if (k.callsLeft > 0 && --k.callsLeft == 0) ::kill(::getpid(), SIGKILL);
}

template <typename F>
F realCall(const char* name) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

inline bool regularFile(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

// The mode argument is there only with O_CREAT or O_TMPFILE.
using OpenCall = int (*)(const char*, int, ...);
inline int openChanging(OpenCall real, const char* path, int flags, va_list args) {
  const mode_t mode = flags & (O_CREAT | O_TMPFILE) ? static_cast<mode_t>(va_arg(args, int)) : 0;
  if (flags & (O_CREAT | O_TRUNC)) fileCallComing();
  return real(path, flags, mode);
}

}  // namespace rixtest

extern "C" {

ssize_t write(int fd, const void* data, size_t size) {
  if (rixtest::regularFile(fd)) rixtest::fileCallComing();
  static auto real = rixtest::realCall<ssize_t (*)(int, const void*, size_t)>("write");
  return real(fd, data, size);
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
  if (rixtest::regularFile(fd)) rixtest::fileCallComing();
  static auto real = rixtest::realCall<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
  return real(fd, data, size, offset);
}

int rename(const char* from, const char* to) noexcept {
  rixtest::fileCallComing();
  static auto real = rixtest::realCall<int (*)(const char*, const char*)>("rename");
  return real(from, to);
}

int link(const char* from, const char* to) noexcept {
  rixtest::fileCallComing();
  static auto real = rixtest::realCall<int (*)(const char*, const char*)>("link");
  return real(from, to);
}

int unlink(const char* path) noexcept {
  rixtest::fileCallComing();
  static auto real = rixtest::realCall<int (*)(const char*)>("unlink");
  return real(path);
}

int open(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  static auto real = rixtest::realCall<rixtest::OpenCall>("open");
  const int fd = rixtest::openChanging(real, path, flags, args);
  va_end(args);
  return fd;
}

// The same call on this 64-bit system, under its large-file name.
int open64(const char* path, int flags, ...) __attribute__((alias("open")));

}  // extern "C"
