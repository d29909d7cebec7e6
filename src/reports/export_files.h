#pragma once
// The export's files change together: each new file is written whole under
// its side name first, then all of them are renamed into place, with an
// intent file (EXPORT.INT) naming the renames written before the first and
// removed after the last. An export cut short between the renames is
// finished by the next one, so other programs never read a new EXPORT.DBF
// beside an old EXPORT.ICS. The intent notes each side file's stamp
// (platform::fileStamp): a side under that name that is not the noted file
// (a later export's, begun after the intent's removal was lost in a power
// cut) is never moved by it.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"

namespace reports {

struct FileSwap {
  std::string side;    // a complete, flushed file of the office folder
  std::string target;  // the name it takes
};

// All the renames, or (when something refuses before the first) none.
platform::FileResult replaceTogether(const std::filesystem::path& dir, bool sampleMode,
                                     const std::vector<FileSwap>& swaps);

// Finishes the renames of an export cut short; nothing without its intent.
platform::FileResult finishInterruptedExport(const std::filesystem::path& dir, bool sampleMode);

}  // namespace reports
