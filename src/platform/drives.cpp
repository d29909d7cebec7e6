/*
 * Turns a drive letter into a folder and says whether that folder can be used. Letters are folded
 * by normalised first, then folder picks the office directory, a configured folder or a mounted
 * medium, and removable and status build on its answer. Settings and media roots are fixed at
 * construction, but the roots are scanned again on each lookup, so two calls can differ when a
 * stick comes or goes.
 */
#include "platform/drives.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/ascii_text.h"

namespace platform {

namespace fs = std::filesystem;

namespace {
// An empty setting counts as unset, so the drive still falls back to mounted media.
std::optional<fs::path> folderSetting(const Environment& env, const char* name) {
  auto value = env.get(name);
  if (!value || value->empty()) return std::nullopt;
  return fs::path(*value);
}

char normalised(char letter) {
  if (letter == ' ' || letter == '\0') return Drives::currentDrive();
  return AsciiUpper(letter);
}
}  // namespace

Drives::Drives(const Environment& env, fs::path officeDir) : Drives(env, std::move(officeDir), userMediaRoots(env)) {}

Drives::Drives(const Environment& env, fs::path officeDir, std::vector<fs::path> mediaRoots)
    : officeDir_(std::move(officeDir)),
      driveA_(folderSetting(env, "RIX_DRIVE_A")),
      driveB_(folderSetting(env, "RIX_DRIVE_B")),
      mediaRoots_(std::move(mediaRoots)) {}

std::vector<fs::path> Drives::userMediaRoots(const Environment& env) {
  auto user = env.get("USER");
  if (!user || user->empty()) user = env.get("LOGNAME");
  // A slash would make the name more than one path component and lead out of the per-user folder,
  // so such a name gives no roots.
  if (!user || user->empty() || user->find('/') != std::string::npos) return {};
  return {fs::path("/media") / *user, fs::path("/run/media") / *user};
}

std::string Drives::settingName(char letter) {
  const char l = normalised(letter);
  return l == 'A' || l == 'B' ? std::string("RIX_DRIVE_") + l : std::string();
}

namespace {
// The first folder by name in the first root that holds one.
std::optional<fs::path> firstMedium(const std::vector<fs::path>& roots) {
  for (const fs::path& root : roots) {
    std::error_code ec;
    std::vector<fs::path> found;
    // A missing or unreadable root sets ec and ends the loop, and the next root is tried. Folders
    // found before an error still count.
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
      if (it->is_directory(ec)) found.push_back(it->path());
    // Directory order is unspecified, so the smallest path keeps the choice stable: DISK is taken
    // before USB.
    if (!found.empty()) return *std::min_element(found.begin(), found.end());
  }
  return std::nullopt;
}
}  // namespace

std::optional<fs::path> Drives::folder(char letter) const {
  switch (normalised(letter)) {
    case 'A': return driveA_ ? driveA_ : firstMedium(mediaRoots_);
    case 'B': return driveB_ ? driveB_ : firstMedium(mediaRoots_);
    case 'C': return officeDir_;
    default: return std::nullopt;
  }
}

bool Drives::removable(char letter) const {
  const char l = normalised(letter);
  // A configured folder counts even when it is missing on disk, which lets status answer NotReady
  // for it rather than NoSuchDrive.
  return (l == 'A' || l == 'B') && folder(l).has_value();
}

DriveStatus Drives::status(char letter, DriveUse use) const {
  const auto dir = folder(letter);
  if (!dir) return DriveStatus::NoSuchDrive;
  // The fixed drive is Ready without a look at the disk.
  if (!removable(letter)) return DriveStatus::Ready;
  struct stat st {};
  if (::stat(dir->c_str(), &st) != 0) return DriveStatus::NotReady;
  // X_OK is needed as well, since without search permission on a folder the files in it cannot be
  // opened.
  const int needed = use == DriveUse::Write ? R_OK | W_OK | X_OK : R_OK | X_OK;
  if (!S_ISDIR(st.st_mode) || ::access(dir->c_str(), needed) != 0) return DriveStatus::BadDisk;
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
