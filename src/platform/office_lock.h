#pragma once
// Locks of an office directory, each an exclusive flock on its own file,
// held for the life of this object and released by the system if the
// process dies: RIX.LCK for one run per office, EXPORT.LCK for one export
// at a time (an unattended export runs beside an open office, so it cannot
// rely on the run lock to keep two exports' files apart).
#include <filesystem>

namespace platform {

class OfficeLock {
 public:
  enum class State { Held, HeldByAnother, Failed };
  enum class Wait { No, UntilFree };
  static constexpr const char* Run = "RIX.LCK";
  static constexpr const char* Export = "EXPORT.LCK";

  explicit OfficeLock(const std::filesystem::path& officeDir, const char* name = Run, Wait wait = Wait::No);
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

// Whether a run holds the office now, asked without creating RIX.LCK; a
// reader outside the program (the office tool) uses it to say so.
bool officeInUse(const std::filesystem::path& officeDir);

}  // namespace platform
