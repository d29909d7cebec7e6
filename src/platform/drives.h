#pragma once
// Drive letters. C: is the office directory, a fixed disk; the floppy drives
// A: and B: are folders named by RIX_DRIVE_A and RIX_DRIVE_B.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/environment.h"

namespace platform {

enum class DriveStatus {
  Ready,        // fixed disk, or a removable drive that can be used
  NoSuchDrive,  // "invalid drive"
  NotReady,     // "open door or no disk": the folder is missing
  BadDisk,      // "missing, bad, or unformatted disk": present but not usable
};

class Drives {
 public:
  Drives(const Environment& env, std::filesystem::path officeDir);

  static constexpr char currentDrive() { return 'C'; }
  // A blank or NUL letter means the current drive; case does not matter.
  DriveStatus status(char letter) const;
  bool removable(char letter) const;  // true for A: and B: when they exist
  // The folder of a drive, or nothing when the drive does not exist.
  std::optional<std::filesystem::path> folder(char letter) const;

  // The reason text for a not-ready removable drive ("" for Ready and
  // NoSuchDrive, which callers report differently).
  static const char* reasonText(DriveStatus status);

 private:
  std::filesystem::path officeDir_;
  std::optional<std::filesystem::path> driveA_;
  std::optional<std::filesystem::path> driveB_;
};

}  // namespace platform
