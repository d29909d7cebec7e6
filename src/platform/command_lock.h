#pragma once
// A lock that the commands a run starts while holding it hold with it: the
// lock is free again only once the run and every such command have ended.
// A run killed while its command runs leaves that command holding it, so
// the next run can wait for the command before it touches the same files.
#include <filesystem>
#include <functional>

namespace platform {

class CommandLock {
 public:
  // Takes an exclusive lock on an existing file; held() is false when that
  // failed (the file is gone, or another holds it).
  explicit CommandLock(const std::filesystem::path& file);
  ~CommandLock();
  CommandLock(const CommandLock&) = delete;
  CommandLock& operator=(const CommandLock&) = delete;
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// Whether a run or a command it started holds the file's lock now.
bool commandLockHeld(const std::filesystem::path& file);
// Returns true once nobody holds it (at once when nobody does or the file is
// gone), or false as soon as giveUp() says to stop waiting: a command left
// running in the background may keep the lock for good. giveUp is asked
// about ten times a second.
bool waitForCommandLock(const std::filesystem::path& file, const std::function<bool()>& giveUp);

}  // namespace platform
