#pragma once
// Drive letters. C: is the office directory, a fixed disk; the floppy drives
// A: and B: are folders named by RIX_DRIVE_A and RIX_DRIVE_B, and without a
// setting the first removable medium mounted for the user (a USB stick
// under /media/$USER or /run/media/$USER), looked for at each use.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/environment.h"

namespace platform {

enum class DriveStatus {
  Ready,        // fixed disk, or a removable drive that can be used
  NoSuchDrive,  // "invalid drive"
  NotReady,     // "open door or no disk": the folder is missing
  BadDisk,      // "missing, bad, or unformatted disk": present but not usable
};

// What a command does with a drive: a write-protected disk serves reading.
enum class DriveUse { Write, Read };

class Drives {
 public:
  Drives(const Environment& env, std::filesystem::path officeDir);
  // mediaRoots: the folders whose sub-folders are mounted removable media.
  Drives(const Environment& env, std::filesystem::path officeDir, std::vector<std::filesystem::path> mediaRoots);

  // Where the desktop mounts removable media for the user ($USER, else
  // $LOGNAME; none when neither is set).
  static std::vector<std::filesystem::path> userMediaRoots(const Environment& env);
  // The setting that names the folder of a floppy letter ("" for others).
  static std::string settingName(char letter);

  static constexpr char currentDrive() { return 'C'; }
  // A blank or NUL letter means the current drive; case does not matter.
  DriveStatus status(char letter, DriveUse use = DriveUse::Write) const;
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
  std::vector<std::filesystem::path> mediaRoots_;
};

}  // namespace platform
