/*
 * Mends what checkOffice finds, then checks again. repairOffice sorts the findings by their fix
 * and passes them to Repairer::apply, which picks the method and returns whether it was done, with
 * the words for the report in said. The methods share one Copies, whose folder is made once, on
 * first need, and receives the old file before the office's own is replaced or rebuilt. A failed
 * step marks its line as not done, and the remaining findings are still tried.
 */
#include "office_repair.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "book/store/store.h"
#include "dbase/dbf.h"
#include "dbase/little_endian.h"
#include "dbase/status.h"
#include "office_files.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "quiet_terminal.h"
#include "records/record_files.h"
#include "ui/toolkit.h"

namespace office {

namespace fs = std::filesystem;

namespace {

std::string reason(int error) { return std::strerror(error); }

// The repair's own folder of copies, made on the first change.
class Copies {
 public:
  explicit Copies(const fs::path& dir) : dir_(dir) {}

  const fs::path& folder() const { return folder_; }

  // Keeps the file as it is now; false (why in `error`) when it could not.
  bool keep(const std::string& name, std::string& error) {
    if (!ensureFolder(error)) return false;
    if (const platform::FileResult r = platform::keepCopyAs(dir_ / name, folder_ / name); !r.ok()) {
      error = "its copy could not be kept: " + reason(r.error);
      return false;
    }
    return true;
  }
  bool write(const std::string& name, std::string_view bytes, std::string& error) {
    if (!ensureFolder(error)) return false;
    if (const platform::FileResult r = platform::writeFileAtomically(folder_ / name, bytes); !r.ok()) {
      error = name + " could not be kept: " + reason(r.error);
      return false;
    }
    return true;
  }
  // Moves the file itself into the folder.
  bool take(const std::string& name, std::string& error) {
    if (!ensureFolder(error)) return false;
    if (const platform::FileResult r = platform::renameFile(dir_ / name, folder_ / name); !r.ok()) {
      error = "it could not be moved: " + reason(r.error);
      return false;
    }
    // Makes the rename last through a power cut. A false from here comes after the move, so the
    // file is already in the copies folder.
    if (const platform::FileResult r = platform::syncDirectory(dir_); !r.ok()) {
      error = "the move could not be made durable: " + reason(r.error);
      return false;
    }
    return true;
  }

 private:
  bool ensureFolder(std::string& error) {
    // One folder serves the whole repair; an empty path means that none has been made yet.
    if (!folder_.empty()) return true;
    for (int n = 1; n <= 999; ++n) {
      char name[16];
      std::snprintf(name, sizeof name, "REPAIR.%03d", n);
      std::error_code e;
      // create_directory gives false without an error when the folder already exists, so the loop
      // tries the next number: with REPAIR.001 and REPAIR.002 present it makes REPAIR.003. A real
      // error ends the search at once.
      if (fs::create_directory(dir_ / name, e)) {
        folder_ = dir_ / name;
        platform::syncDirectory(dir_);
        return true;
      }
      if (e) {
        error = "the folder " + std::string(name) + " could not be made: " + e.message();
        return false;
      }
    }
    error = "REPAIR.001 ... REPAIR.999 are all taken";
    return false;
  }

  fs::path dir_;
  fs::path folder_;
};

// Two endings keep the cut bytes of CLIENTS.DBF and CLIENTS.DBS apart in the one folder.
std::string cutName(std::string_view base, bool sample) { return std::string(base) + (sample ? ".CUS" : ".CUT"); }

class Repairer {
 public:
  Repairer(const fs::path& dir, platform::Clock& clock, const std::function<void(std::string_view)>& beforeChange)
      : dir_(dir), clock_(clock), beforeChange_(beforeChange), copies_(dir) {}

  const Copies& copies() const { return copies_; }

  // The said text, or a reason it was not done (returned false).
  bool apply(const Finding& f, std::string& said) {
    // A finding without a fix comes back as not done with its own why, so the report still lists
    // it.
    switch (f.fix) {
      case Fix::None: said = f.why; return false;
      case Fix::RemoveSideFile: return removeSideFile(f, said);
      case Fix::CutBook: return cutTail(f, bookFileName(f.sample), "APPTS", said);
      case Fix::CutDataFile: return cutTail(f, f.file, f.base, said);
      case Fix::RebuildIndex: return rebuildIndex(f, said);
    }
    return false;
  }

 private:
  void announce(std::string_view name) {
    if (beforeChange_) beforeChange_(name);
  }

  bool removeSideFile(const Finding& f, std::string& said) {
    announce(f.file);
    if (!copies_.take(f.file, said)) return false;
    // Expects why to hold a colon and a blank: "a: b" is reported as "moved to REPAIR.001; b".
    said = "moved to " + copies_.folder().filename().string() + "; " + f.why.substr(f.why.find(':') + 2);
    return true;
  }

  // A book or data file cut inside a record (or a data file whose count
  // runs ahead of its records) becomes its whole records; the bytes past
  // them go to the copies folder first.
  bool cutTail(const Finding& f, const std::string& name, std::string_view base, std::string& said) {
    const platform::ReadResult read = platform::readWholeFile(dir_ / name);
    if (!read.ok()) {
      said = "left: it could not be read: " + reason(read.error);
      return false;
    }
    std::string kept;
    if (f.fix == Fix::CutBook) {
      // The remainder is what an unfinished entry leaves: were an entry 100 bytes, a book of 1050
      // would keep 1000. A size that divides evenly is kept entire.
      kept = read.bytes.substr(0, read.bytes.size() - read.bytes.size() % book::ApptEntry::Size);
    } else if (!cutDataFile(name, read.bytes, kept, said)) {
      return false;
    }
    const std::string tail = read.bytes.size() > kept.size() ? read.bytes.substr(kept.size()) : "";
    announce(name);
    // Both copies must succeed before the file is replaced; if either fails, the office's file is
    // still as it was.
    if (!copies_.write(cutName(base, f.sample), tail, said) || !copies_.keep(name, said)) return false;
    if (const platform::FileResult r = platform::writeFileAtomically(dir_ / name, kept); !r.ok()) {
      said = "left: it could not be written: " + reason(r.error);
      return false;
    }
    said = f.why + " as " + copies_.folder().filename().string() + "/" + cutName(base, f.sample);
    return true;
  }

  // The header's count set to the whole records and the end mark after them.
  bool cutDataFile(const std::string& name, const std::string& bytes, std::string& kept, std::string& said) {
    dbase::DbfTable table;
    // The raw header is read only after a successful open. The table is closed again before
    // cutTail puts a new file under the same name.
    if (const int rc = table.open(dir_ / name); rc != dbase::status::Ok) {
      said = "left: it could not be read: " + dbase::DbErrorText(rc);
      return false;
    }
    const dbase::DbFileInfo info = table.info();
    table.close({});
    const std::size_t headerLength = dbase::le::get16(bytes.data() + 8);
    const std::size_t records = static_cast<std::size_t>(info.recordCount);
    // Header plus records, but no more than the bytes there are: a header of 100 bytes and 3
    // records of 50 keep 250, and the end mark makes 251.
    kept = bytes.substr(0, std::min(bytes.size(), headerLength + records * std::size_t(info.recordLength)));
    // A DBF header holds its record count in bytes 4 to 7, low byte first.
    dbase::le::put32(kept.data() + 4, static_cast<std::uint32_t>(records));
    kept.push_back('\x1A');
    return true;
  }

  bool rebuildIndex(const Finding& f, std::string& said) {
    const bool present = platform::fileExists(dir_ / f.file);
    // A missing index has nothing to keep and is simply built; an existing one is rebuilt only
    // once its copy is there.
    if (present && !copies_.keep(f.file, said)) return false;
    announce(f.file);
    QuietClock clock(clock_);
    QuietTerminal terminal(clock);
    ui::Toolkit tk(terminal, clock);
    records::RecordFiles files(dir_, tk, f.sample);
    // The rebuild can return false or end in ProgramEnd. Both become a line left undone, so the
    // repair goes on to the next finding.
    try {
      if (!files.RebuildIndex(f.base)) {
        said = "left: the rebuild failed at \"" + terminal.lastMessage() + "\"";
        return false;
      }
    } catch (const platform::ProgramEnd&) {
      said = "left: the rebuild stopped at \"" + terminal.stoppedAt() + "\"";
      return false;
    }
    said = f.why;
    return true;
  }

  // This and beforeChange_ are references to repairOffice's arguments, so a Repairer must not
  // outlive that call. beforeChange_ may be empty, which announce tests.
  const fs::path& dir_;
  platform::Clock& clock_;
  const std::function<void(std::string_view)>& beforeChange_;
  Copies copies_;
};

// Cuts go first (an index is rebuilt from the cut file), side files before
// the rebuilds that would leave their own.
int order(Fix fix) {
  switch (fix) {
    case Fix::CutDataFile: return 0;
    case Fix::CutBook: return 1;
    case Fix::RemoveSideFile: return 2;
    case Fix::RebuildIndex: return 3;
    case Fix::None: return 4;
  }
  return 4;
}

}  // namespace

RepairResult repairOffice(const fs::path& dir, platform::Clock& clock,
                          const std::function<void(std::string_view)>& beforeChange) {
  RepairResult result;
  Repairer repairer(dir, clock, beforeChange);
  CheckResult found = checkOffice(dir, true);
  // Stable, so findings with the same fix keep the check's order. An index, a side file and a data
  // file found in that order are handled as data file (0), side file (2), index (3).
  std::stable_sort(found.findings.begin(), found.findings.end(),
                   [](const Finding& a, const Finding& b) { return order(a.fix) < order(b.fix); });
  std::vector<std::string> rebuilt;
  for (const Finding& f : found.findings) {
    // Notes get no line, so an office with nothing worse gives an empty report.
    if (f.level == Level::Note) continue;
    RepairLine line{f, false, ""};
    // A cut data file's index is stale as well: rebuilt once.
    if (f.fix == Fix::RebuildIndex && std::count(rebuilt.begin(), rebuilt.end(), f.file) > 0) continue;
    line.done = repairer.apply(f, line.said);
    if (line.done && f.fix == Fix::CutDataFile) {
      Finding index{Level::Repairable, indexFileName(f.base, f.sample), "", "rebuilt from " + f.file,
                    Fix::RebuildIndex, f.base, f.sample};
      // A kind with an empty key expression has no index, so nothing follows its cut.
      const bool hasIndex = !records::KindOf(records::FileKindLetter(f.base))->expression.empty();
      if (hasIndex) {
        RepairLine follow{index, false, ""};
        follow.done = repairer.apply(index, follow.said);
        // Entered whether or not the rebuild worked, so the index's own finding, which sorts
        // later, does not try again.
        rebuilt.push_back(index.file);
        result.lines.push_back(line);
        // The cut's line is stored already; the index's line takes its place for the push below,
        // which keeps the two in the order they happened.
        line = follow;
      }
    }
    if (line.done && f.fix == Fix::RebuildIndex) rebuilt.push_back(f.file);
    result.lines.push_back(line);
  }
  result.copies = repairer.copies().folder();
  result.after = checkOffice(dir, true);
  return result;
}

}  // namespace office
