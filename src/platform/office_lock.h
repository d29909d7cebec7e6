#pragma once
// One run per office directory: an exclusive lock on RIX.LCK, held for the
// life of this object and released by the system if the process dies.
#include <filesystem>

namespace platform {

class OfficeLock {
 public:
  enum class State { Held, HeldByAnother, Failed };

  explicit OfficeLock(const std::filesystem::path& officeDir);
  ~OfficeLock();
  OfficeLock(const OfficeLock&) = delete;
  OfficeLock& operator=(const OfficeLock&) = delete;

  State state() const { return state_; }
  bool held() const { return state_ == State::Held; }
  bool heldByAnother() const { return state_ == State::HeldByAnother; }
  int error() const { return error_; }  // errno when Failed

 private:
  int fd_ = -1;
  State state_ = State::Failed;
  int error_ = 0;
};

}  // namespace platform
