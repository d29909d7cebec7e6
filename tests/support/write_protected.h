#pragma once
// A write-protected disk for a test: a read-only file system where the test
// may mount one (as root, whom permission bits do not bind), else a folder
// without write permission. What it should hold is put there first.
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>

namespace rixtest {

struct WriteProtected {
  std::filesystem::path dir;
  bool mounted = false;

  explicit WriteProtected(std::filesystem::path at, const std::function<void(const std::filesystem::path&)>& fill = {})
      : dir(std::move(at)) {
    std::filesystem::create_directory(dir);
    mounted = ::geteuid() == 0 && ::mount("rix-ro", dir.c_str(), "tmpfs", 0, "size=64k") == 0;
    if (fill) fill(dir);
    if (mounted && ::mount("rix-ro", dir.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k") != 0) {
      ::umount(dir.c_str());
      mounted = false;
      if (fill) fill(dir);  // into the folder itself now
    }
    if (!mounted) std::filesystem::permissions(dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  }
  ~WriteProtected() {
    if (mounted) ::umount(dir.c_str());
  }
  WriteProtected(const WriteProtected&) = delete;
  WriteProtected& operator=(const WriteProtected&) = delete;

  // Whether writing there fails at all for this test's user.
  bool binds() const { return mounted || ::geteuid() != 0; }
  // What a write there fails with.
  int writeError() const { return mounted ? EROFS : EACCES; }
};

}  // namespace rixtest
