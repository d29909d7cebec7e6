#include "platform/drives.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>

namespace platform {

namespace fs = std::filesystem;

namespace {
std::optional<fs::path> folderSetting(const Environment& env, const char* name) {
  auto value = env.get(name);
  if (!value || value->empty()) return std::nullopt;
  return fs::path(*value);
}

char normalised(char letter) {
  if (letter == ' ' || letter == '\0') return Drives::currentDrive();
  return static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
}
}  // namespace

Drives::Drives(const Environment& env, fs::path officeDir)
    : officeDir_(std::move(officeDir)),
      driveA_(folderSetting(env, "RIX_DRIVE_A")),
      driveB_(folderSetting(env, "RIX_DRIVE_B")) {}

std::optional<fs::path> Drives::folder(char letter) const {
  switch (normalised(letter)) {
    case 'A': return driveA_;
    case 'B': return driveB_;
    case 'C': return officeDir_;
    default: return std::nullopt;
  }
}

bool Drives::removable(char letter) const {
  const char l = normalised(letter);
  return (l == 'A' || l == 'B') && folder(l).has_value();
}

DriveStatus Drives::status(char letter) const {
  const auto dir = folder(letter);
  if (!dir) return DriveStatus::NoSuchDrive;
  if (!removable(letter)) return DriveStatus::Ready;
  struct stat st {};
  if (::stat(dir->c_str(), &st) != 0) return DriveStatus::NotReady;
  if (!S_ISDIR(st.st_mode) || ::access(dir->c_str(), R_OK | W_OK | X_OK) != 0) return DriveStatus::BadDisk;
  return DriveStatus::Ready;
}

const char* Drives::reasonText(DriveStatus status) {
  switch (status) {
    case DriveStatus::NotReady: return "open door or no disk";
    case DriveStatus::BadDisk: return "missing, bad, or unformatted disk";
    default: return "";
  }
}

}  // namespace platform
