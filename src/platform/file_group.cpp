#include "platform/file_group.h"

#include <cerrno>
#include <string_view>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {

// One line per rename: side name, a tab, target name. Names are 8.3 names
// of the office folder, never holding a tab or a line end.
std::string intentText(const std::vector<FileSwap>& swaps) {
  std::string text;
  for (const FileSwap& s : swaps) text += s.side + '\t' + s.target + '\n';
  return text;
}

std::vector<FileSwap> parseIntent(std::string_view text) {
  std::vector<FileSwap> swaps;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos || tab == 0 || tab + 1 == line.size()) continue;
    const std::string side(line.substr(0, tab)), target(line.substr(tab + 1));
    // Only plain names of this folder are acted on.
    if (side.find('/') != std::string::npos || target.find('/') != std::string::npos) continue;
    swaps.push_back({side, target});
  }
  return swaps;
}

// renamed: how many renames were made before a failure.
FileResult renameAll(const fs::path& dir, const std::vector<FileSwap>& swaps, int& renamed) {
  renamed = 0;
  for (const FileSwap& s : swaps) {
    if (!fileExists(dir / s.side)) continue;  // renamed before the run was cut short
    if (FileResult r = renameFile(dir / s.side, dir / s.target); !r.ok()) return r;
    ++renamed;
  }
  return syncDirectory(dir);
}

}  // namespace

FileResult replaceTogether(const fs::path& dir, const std::vector<FileSwap>& swaps, const std::string& intent) {
  // What would refuse a rename halfway (a folder where a file goes) refuses
  // the whole group before anything moves.
  for (const FileSwap& s : swaps) {
    std::error_code error;
    if (fs::is_directory(dir / s.target, error)) return {EISDIR};
  }
  if (FileResult r = writeFileAtomically(dir / intent, intentText(swaps)); !r.ok()) return r;
  int renamed = 0;
  if (FileResult r = renameAll(dir, swaps, renamed); !r.ok()) {
    // Nothing moved yet: the old files stay, and no later run may move these.
    if (renamed == 0) removeFile(dir / intent);
    return r;
  }
  if (FileResult r = removeFile(dir / intent); !r.ok()) return r;
  return syncDirectory(dir);
}

FileResult finishReplacement(const fs::path& dir, const std::string& intent) {
  if (!fileExists(dir / intent)) return {};
  const ReadResult text = readWholeFile(dir / intent);
  if (!text.ok()) return {text.error};
  int renamed = 0;
  if (FileResult r = renameAll(dir, parseIntent(text.bytes), renamed); !r.ok()) return r;
  if (FileResult r = removeFile(dir / intent); !r.ok()) return r;
  return syncDirectory(dir);
}

}  // namespace platform
