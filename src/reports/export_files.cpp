#include "reports/export_files.h"

#include <cerrno>
#include <system_error>

#include "records/intent.h"

namespace reports {

namespace fs = std::filesystem;

namespace {

// renamed: how many renames were made before a failure.
platform::FileResult renameAll(const fs::path& dir, const std::vector<FileSwap>& swaps, int& renamed) {
  renamed = 0;
  for (const FileSwap& s : swaps) {
    if (!platform::fileExists(dir / s.side)) continue;  // renamed before the run was cut short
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
  for (const FileSwap& s : swaps) {
    fields.add("SIDE", s.side);
    fields.add("TARGET", s.target);
  }
  if (platform::FileResult r = intent.begin(fields); !r.ok()) return r;
  int renamed = 0;
  if (platform::FileResult r = renameAll(dir, swaps, renamed); !r.ok()) {
    // Nothing moved yet: the old files stay, and no later run may move these.
    if (renamed == 0) intent.done();
    return r;
  }
  return intent.done();
}

platform::FileResult finishInterruptedExport(const fs::path& dir, bool sampleMode) {
  records::IntentFile intent(dir, sampleMode, records::intents::Export);
  const std::optional<records::IntentFields> left = intent.pending();
  if (!left) return {};
  const std::vector<std::string> sides = left->all("SIDE"), targets = left->all("TARGET");
  std::vector<FileSwap> swaps;
  for (std::size_t i = 0; i < sides.size() && i < targets.size(); ++i)
    if (plainName(sides[i]) && plainName(targets[i])) swaps.push_back({sides[i], targets[i]});
  int renamed = 0;
  if (platform::FileResult r = renameAll(dir, swaps, renamed); !r.ok()) return r;
  return intent.done();
}

}  // namespace reports
