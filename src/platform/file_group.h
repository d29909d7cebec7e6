#pragma once
// Files that must change together (an export's files, read side by side by
// other programs): each new file is written whole under a side name first,
// then all of them are renamed into place. A small intent file, written
// once every side file is complete and durable, lists the renames; a run
// cut short between the renames is finished from it later, so readers
// never keep a mix of old and new files.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"

namespace platform {

struct FileSwap {
  std::string side;    // a file name in the group's folder, already complete on disk
  std::string target;  // the name it takes
};

// Renames every side file over its target, all of them or (on a failure
// before the first rename) none; intent is the intent file's name.
FileResult replaceTogether(const std::filesystem::path& dir, const std::vector<FileSwap>& swaps,
                           const std::string& intent);

// Finishes the renames of an intent file left by a run cut short (the side
// files still there are put in place) and removes it. Without an intent file
// nothing happens: side files without one were never complete.
FileResult finishReplacement(const std::filesystem::path& dir, const std::string& intent);

}  // namespace platform
