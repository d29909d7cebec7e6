#include "reports/export_files.h"

#include <cerrno>
#include <system_error>

#include "platform/side_file.h"
#include "records/intent.h"

namespace reports {

namespace fs = std::filesystem;

namespace {

// renamed: how many renames were made before a failure. A side that is
// not the file the intent noted (stamps differ) is not this export's.
platform::FileResult renameAll(const fs::path& dir, const std::vector<FileSwap>& swaps,
                               const std::vector<std::string>& stamps, int& renamed) {
  renamed = 0;
  for (std::size_t i = 0; i < swaps.size(); ++i) {
    const FileSwap& s = swaps[i];
    if (!platform::fileExists(dir / s.side)) continue;  // renamed before the run was cut short
    if (i < stamps.size() && platform::fileStamp(dir / s.side) != stamps[i]) continue;
    if (platform::FileResult r = platform::renameFile(dir / s.side, dir / s.target); !r.ok()) return r;
    ++renamed;
  }
  return platform::syncDirectory(dir);
}

// Only plain names of the office folder are acted on.
bool plainName(const std::string& name) { return !name.empty() && name.find('/') == std::string::npos; }

}  // namespace

platform::FileResult replaceTogether(const fs::path& dir, bool sampleMode, const std::vector<FileSwap>& swaps) {
  // What would refuse a rename halfway (a folder where a file goes) refuses
  // the whole group before anything moves.
  for (const FileSwap& s : swaps) {
    std::error_code error;
    if (fs::is_directory(dir / s.target, error)) return {EISDIR};
  }
  records::IntentFile intent(dir, sampleMode, records::intents::Export);
  records::IntentFields fields;
  std::vector<std::string> stamps;
  for (const FileSwap& s : swaps) {
    stamps.push_back(platform::fileStamp(dir / s.side));
    if (stamps.back().empty()) return {ENOENT};
    fields.add("SIDE", s.side);
    fields.add("TARGET", s.target);
    fields.add("STAMP", stamps.back());
  }
  if (platform::FileResult r = intent.begin(fields); !r.ok()) return r;
  int renamed = 0;
  if (platform::FileResult r = renameAll(dir, swaps, stamps, renamed); !r.ok()) {
    // Nothing moved yet: the old files stay, and no later run may move these.
    if (renamed == 0) intent.done();
    return r;
  }
  // The renames are on the disk. The intent goes without waiting for the
  // disk again: should a power cut bring it back, it names its sides by
  // their stamps, so it moves nothing of a later export (and its own sides
  // are renamed already).
  return platform::removeFile(intent.path());
}

platform::FileResult finishInterruptedExport(const fs::path& dir, bool sampleMode) {
  records::IntentFile intent(dir, sampleMode, records::intents::Export);
  const std::optional<records::IntentFields> left = intent.pending();
  if (!left) return {};
  const std::vector<std::string> sides = left->all("SIDE"), targets = left->all("TARGET");
  const std::vector<std::string> noted = left->all("STAMP");
  // An intent of an earlier version names no stamps; one naming them for
  // only part of its files is not whole and moves nothing.
  const bool stamped = !noted.empty();
  std::vector<FileSwap> swaps;
  std::vector<std::string> stamps;
  if (!stamped || noted.size() == sides.size())
    for (std::size_t i = 0; i < sides.size() && i < targets.size(); ++i)
      if (plainName(sides[i]) && plainName(targets[i])) {
        swaps.push_back({sides[i], targets[i]});
        if (stamped) stamps.push_back(noted[i]);
      }
  int renamed = 0;
  if (platform::FileResult r = renameAll(dir, swaps, stamps, renamed); !r.ok()) return r;
  return intent.done();
}

}  // namespace reports
