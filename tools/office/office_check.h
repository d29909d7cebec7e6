#pragma once
// The office check: every record file's shape, each index against its data
// file, the book's length, order and references, and side files left by an
// interrupted run. It only reads, so it runs while the program has the
// office open. Each finding says what the repair would do with it.
#include <filesystem>
#include <string>
#include <vector>

namespace office {

// Worst first is the exit code: 0 sound, 1 repairable, 2 damaged beyond repair.
enum class Level { Note = 0, Repairable = 1, Damaged = 2 };

// What the repair does with a finding.
enum class Fix {
  None,            // left as is (a note, or damage no tool may mend)
  RebuildIndex,    // the index built again from its data file
  CutDataFile,     // the data file down to its whole records, the count set to them
  CutBook,         // the book down to its whole records
  RemoveSideFile,  // an unfinished copy whose own file is there
};

struct Finding {
  Level level = Level::Note;
  std::string file;   // the office's file name, "CLIENTS.NDX"
  std::string what;   // for people: what is wrong
  std::string why;    // what the repair does, or why it leaves it
  Fix fix = Fix::None;
  std::string base;   // RebuildIndex / CutDataFile: the data file's base name
  bool sample = false;  // the finding is in the sample set (.DBS, .NDS, .SCS)
};

struct CheckResult {
  std::vector<Finding> findings;
  bool inUse = false;  // a run held the office while it was checked
  Level worst() const;
  int exitCode() const { return static_cast<int>(worst()); }
};

// heldHere: this process holds the office lock (the repair), so side files
// are no save in progress.
CheckResult checkOffice(const std::filesystem::path& dir, bool heldHere = false);

// "sound", "repairable", "damaged".
const char* levelName(Level level);

}  // namespace office
