/*
 * Compares the files of an office folder with one another and lists each disagreement as a finding
 * with a level and a fix. A Checker goes over the office's own set and then the sample set; intent
 * files and side files follow, all adding to one list. Within a set the record files come before
 * the book, because they supply the client and service counts that the appointments are tested
 * against. The loaded book in turn supplies the fingerprint that the journal is matched with.
 */
#include "office_check.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "book/store/journal.h"
#include "book/store/store.h"
#include "dbase/dbf.h"
#include "dbase/key_expression.h"
#include "dbase/ndx.h"
#include "dbase/record_layer.h"
#include "dbase/status.h"
#include "office_files.h"
#include "platform/files.h"
#include "platform/office_lock.h"
#include "records/index_fit.h"
#include "records/intent.h"
#include "records/schemas.h"

namespace office {

namespace fs = std::filesystem;

// Starts at the lowest level, so an empty list counts as a Note and gives exit code 0. std::max
// compares the enum's values, so their order from 0 to 2 must stay from best to worst.
Level CheckResult::worst() const {
  Level w = Level::Note;
  for (const Finding& f : findings) w = std::max(w, f.level);
  return w;
}

// A Note reads as "sound" because notes alone do not count against the office. The empty text is
// reached only by a value outside the enum.
const char* levelName(Level level) {
  switch (level) {
    case Level::Note: return "sound";
    case Level::Repairable: return "repairable";
    case Level::Damaged: return "damaged";
  }
  return "";
}

namespace {

// Takes a double because record counts are held as doubles, and drops any fraction. The "s" is
// left off for 1 only: 1 gives "1 record", 0 gives "0 records".
std::string count(double n, std::string_view one) {
  const long long v = static_cast<long long>(n);
  return std::to_string(v) + " " + std::string(one) + (v == 1 ? "" : "s");
}

// What one set (the office's own or the sample set) holds, as far as the
// book's references need it.
struct SetCounts {
  // While a count is below 0, checkBook skips the comparison that needs it; otherwise one
  // unreadable file would make every appointment look wrong.
  double clients = -1;  // -1: not known (the file is missing or unreadable)
  int services = -1;
};

// Checks one set. It keeps references to the folder and the findings list, so both must outlive
// it; checkOffice uses it as a temporary within one statement.
class Checker {
 public:
  Checker(const fs::path& dir, bool sample, std::vector<Finding>& out) : dir_(dir), sample_(sample), out_(out) {}

  void run() {
    // This loop must run before checkBook, which reads the counts that checkPair stores in
    // counts_.
    for (std::string_view base : RecordBases) checkPair(base);
    checkBook();
  }

 private:
  // Stamps the finding with the set being checked. The base name is filled in by the callers whose
  // fix works on a data file or its index, and stays empty otherwise.
  void add(Level level, std::string file, std::string what, std::string why, Fix fix = Fix::None,
           std::string_view base = {}) {
    out_.push_back({level, std::move(file), std::move(what), std::move(why), fix, std::string(base), sample_});
  }

  // Tests the data file first and its index only after the table has opened, since the index is
  // judged against the table's records.
  void checkPair(std::string_view base) {
    const std::string dataName = dataFileName(base, sample_);
    const fs::path data = dir_ / dataName;
    if (!platform::fileExists(data)) return;  // made empty at the next start
    dbase::DbfTable table;
    if (const int rc = table.open(data); rc != dbase::status::Ok) {
      add(Level::Damaged, dataName, "cannot be read: " + dbase::DbErrorText(rc),
          "left as is: the program stops on it too; put it back from a backup");
      return;
    }
    const dbase::DbFileInfo info = table.info();
    // Stored before the shape tests, so the book can be checked even when this file needs cutting.
    // The count is of the records the file really holds, not the header's figure.
    if (base == "CLIENTS") counts_.clients = info.recordCount;
    // Either fault alone leads to the same cut, so both go into one finding. A header count of 12
    // over 10 whole records and a piece gives "ends in a partial record; its header counts 12
    // records, the file holds 10".
    if (info.partialRecord || info.storedCount > info.recordCount) {
      std::string what = info.partialRecord ? "ends in a partial record" : "";
      if (info.storedCount > info.recordCount)
        what += std::string(what.empty() ? "" : "; ") + "its header counts " + count(info.storedCount, "record") +
                ", the file holds " + std::to_string(static_cast<long long>(info.recordCount));
      add(Level::Repairable, dataName, what,
          "cut to its " + count(info.recordCount, "whole record") + ", the cut bytes kept", Fix::CutDataFile, base);
    }
    // A base without a known kind gives null, and then neither the layout nor an index is checked.
    const records::FileKind* kind = records::KindOf(records::FileKindLetter(base));
    if (kind != nullptr && info.recordLength != kind->recordLength)
      add(Level::Note, dataName, "is of another layout (" + std::to_string(info.recordLength) + "-byte records)",
          "the program re-shapes it at its next open and keeps the original as " +
              std::string(base) + (sample_ ? ".OLS" : ".OLD"));
    // Capped at what the book can use, so a service number above MaxServices counts as past the
    // end even if the file has more records.
    if (base == "SERVICES") counts_.services = static_cast<int>(std::min<double>(info.recordCount, book::MaxServices));
    if (kind != nullptr && !kind->expression.empty()) checkIndex(base, *kind, table, info);
  }

  // Runs from the coarse tests to the fine ones and stops at the first that fails, so an index
  // gets at most one finding; one rebuild would mend all the repairable ones.
  void checkIndex(std::string_view base, const records::FileKind& kind, dbase::DbfTable& table,
                  const dbase::DbFileInfo& info) {
    const std::string name = indexFileName(base, sample_);
    const std::string rebuild = "rebuilt from " + dataFileName(base, sample_);
    if (!platform::fileExists(dir_ / name)) {
      add(Level::Repairable, name, "is missing", rebuild, Fix::RebuildIndex, base);
      return;
    }
    dbase::NdxIndex index;
    const int rc = index.open(dir_ / name);
    if (rc != dbase::status::Ok) {
      // Only damage within the index itself is cured by a rebuild. Other errors on opening say
      // nothing about its content, so the file is left alone.
      if (records::isIndexDamage(rc))
        add(Level::Repairable, name, "is damaged: " + dbase::DbErrorText(rc), rebuild, Fix::RebuildIndex, base);
      else
        add(Level::Damaged, name, "cannot be read: " + dbase::DbErrorText(rc), "left as is");
      return;
    }
    const dbase::NdxInfoResult held{index.expression(), index.keyLength(), index.unique(), index.entryCount(),
                                    index.highestRecord()};
    const std::optional<Entries> wanted = entriesOf(kind, table, info, index);
    std::optional<double> keys;
    // The true number of keys can be lower than the number of records: in a unique index, 10
    // records of which two share a key make 9 entries. It is passed on only where the fit test
    // asks for it.
    if (wanted && records::wantsKeyCount(held, info.recordCount)) keys = static_cast<double>(wanted->size());
    const int fit = records::indexFitsData(base, held, info.recordCount, false, keys);
    if (fit == dbase::status::NotNdx) {
      add(Level::Repairable, name, "is the index of another file (key " + index.expression() + ")", rebuild,
          Fix::RebuildIndex, base);
    } else if (fit != dbase::status::Ok) {
      add(Level::Repairable, name, "is stale: its entries do not match the data file's records", rebuild,
          Fix::RebuildIndex, base);
    } else if (index.verify() != dbase::status::Ok) {
      // Tested before keysMatch, which walks the entries through this same tree.
      add(Level::Repairable, name, "is damaged: its tree breaks the index rules", rebuild, Fix::RebuildIndex, base);
    } else if (wanted && !keysMatch(*wanted, index)) {
      add(Level::Repairable, name, "does not match " + dataFileName(base, sample_) + ": keys differ from the records",
          rebuild, Fix::RebuildIndex, base);
    }
    index.close();
  }

  // The entries a rebuild would make from the records: all records, in key
  // order, equal keys by record number, a unique index keeping the first of
  // equal keys. Nothing for a file of another layout (it is re-shaped before
  // its index is used); an empty list when a record cannot be read.
  using Entries = std::vector<std::pair<std::string, std::uint32_t>>;
  // Builds the list in memory from the data file alone; the index is asked only for its key length
  // and whether it is unique.
  static std::optional<Entries> entriesOf(const records::FileKind& kind, dbase::DbfTable& table,
                                          const dbase::DbFileInfo& info, dbase::NdxIndex& index) {
    dbase::CompiledKey key;
    // The key is compiled against the fields the table really has, so a failure here means there
    // is nothing to compare with, and the caller skips the key comparison.
    if (dbase::CompileKeyExpression(kind.expression, table.fields(), table.recordLength(), key) != dbase::status::Ok)
      return std::nullopt;
    const auto length = static_cast<std::size_t>(index.keyLength());
    Entries wanted;
    wanted.reserve(static_cast<std::size_t>(info.recordCount));
    // This is only a view of the record's bytes, so the key is copied out of it before the next
    // scan.
    std::string_view record;
    std::string text;
    // Record numbers start at 1, and n is stored as the entry's record number.
    for (std::uint32_t n = 1; n <= static_cast<std::uint32_t>(info.recordCount); ++n) {
      if (table.scan(n, record) != dbase::status::Ok) return Entries{};
      dbase::EvaluateKey(key, record, text);
      // Brings each key to the index's fixed length: "AB" at length 5 becomes "AB" and three
      // blanks. keysMatch does the same to the keys it reads, so the two compare equal.
      text.resize(length, ' ');
      wanted.emplace_back(text, n);
    }
    // Pairs sort by key first and record number second, so records 7 and 3 with the same key come
    // out as 3, 7.
    std::sort(wanted.begin(), wanted.end());
    // std::unique keeps the first of each run, which after the sort is the lowest record number.
    // It needs equal keys side by side, so it must follow the sort.
    if (index.unique())
      wanted.erase(std::unique(wanted.begin(), wanted.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
                   wanted.end());
    return wanted;
  }

  // Every entry of the index against the ones a rebuild would make.
  static bool keysMatch(const Entries& wanted, dbase::NdxIndex& index) {
    // Differing counts settle the answer without walking the index.
    if (wanted.size() != index.entryCount()) return false;
    const auto length = static_cast<std::size_t>(index.keyLength());
    std::string found;
    std::uint32_t at = 0;
    std::size_t i = 0;
    // Each move fills in the key and its record number. The loop ends at any status other than Ok,
    // whether that is the end of the index or an error.
    for (int rc = index.move(dbase::NdxIndex::First, found, at); rc == dbase::status::Ok;
         rc = index.move(dbase::NdxIndex::Next, found, at), ++i) {
      found.resize(length, ' ');
      // The bound is tested first, so an index that yields more entries than it counted is a
      // mismatch and not a read past the list.
      if (i >= wanted.size() || found != wanted[i].first || at != wanted[i].second) return false;
    }
    // Catches a walk that stopped early: 6 matching entries out of 10 are not a match.
    return i == wanted.size();
  }

  // Goes from the file's length to its order, then to the journal and the references, since the
  // last two need a book that loaded.
  void checkBook() {
    const std::string name = bookFileName(sample_);
    // Without a book file nothing more is checked for this set, the journal included.
    if (!platform::fileExists(dir_ / name)) return;
    const platform::ReadResult bytes = platform::readWholeFile(dir_ / name);
    if (!bytes.ok()) {
      add(Level::Damaged, name, "cannot be read", "left as is");
      return;
    }
    // Three whole entries and 5 bytes more give whole = 3 and cut = 5. An empty file gives 0 for
    // both and no finding here.
    const std::size_t whole = bytes.bytes.size() / book::ApptEntry::Size;
    if (const std::size_t cut = bytes.bytes.size() % book::ApptEntry::Size; cut != 0)
      add(Level::Repairable, name, "ends in a partial record (" + count(double(cut), "byte") + " past its last whole record)",
          "cut to its " + count(double(whole), "whole record") + ", the cut bytes kept", Fix::CutBook);
    book::BookTables tables;
    // A book that does not load ends the check here, because neither its fingerprint nor its
    // entries could be relied on.
    switch (tables.loadBookBytes(bytes.bytes, book::ApptCapacity)) {
      case book::BookTables::BookCheck::Ok: break;
      case book::BookTables::BookCheck::TooLarge:
        add(Level::Damaged, name, "holds more than 2800 appointments", "left as is: put it back from a backup");
        return;
      case book::BookTables::BookCheck::OutOfOrder:
        add(Level::Damaged, name, "is damaged: entries out of order", "left as is: put it back from a backup");
        return;
    }
    checkJournal(tables);
    int pastClients = 0, pastServices = 0;
    for (int i = 1; i <= tables.apptsInBook(); ++i) {
      const book::ApptEntry& e = tables.entry(i);
      // Blocks are passed over: their client and service numbers are not tested.
      if (e.isBlock()) continue;
      if (counts_.clients >= 0 && e.clientRecord > counts_.clients) ++pastClients;
      // An appointment counts once even if both its services are out of range: with 40 services,
      // 41 and 45 in one entry add 1. A service number of 0 passes.
      if (counts_.services >= 0 && (e.service1 > counts_.services || e.service2 > counts_.services)) ++pastServices;
    }
    if (pastClients > 0)
      add(Level::Damaged, name,
          count(pastClients, "appointment") + " name client records past the end of " +
              dataFileName("CLIENTS", sample_) + " (" + count(counts_.clients, "record") + ")",
          "left as is: the client file lost records; put it back from a backup");
    if (pastServices > 0)
      add(Level::Damaged, name,
          count(pastServices, "appointment") + " name services past the end of " + dataFileName("SERVICES", sample_),
          "left as is: the service file lost records; put it back from a backup");
  }

  // The journal holds the changes made since the book's last save; the next
  // start applies them, or keeps aside a journal that does not fit the book.
  void checkJournal(const book::BookTables& tables) {
    const std::string name = sample_ ? "APPTS.JNS" : "APPTS.JNL";
    const platform::ReadResult read = platform::readWholeFile(dir_ / name);
    // A journal that is absent, unreadable or empty gives no finding.
    if (!read.ok() || read.bytes.empty()) return;
    const book::JournalContents j = book::decodeJournal(read.bytes);
    const book::BookFingerprint book = tables.fingerprint();
    // How many of the journal's leading changes the saved book already contains; it stays empty if
    // the book matches no point in the journal.
    std::optional<std::size_t> first;
    if (j.header && j.base == book) first = 0;
    // Searches from the last change back, so the latest matching state wins and the fewest changes
    // count as pending. With five changes and a book equal to the state after the third, first
    // becomes 3 and two are pending. A match on the base has already set first, and the loop does
    // not run.
    for (std::size_t k = j.changes.size(); !first && k > 0; --k)
      if (j.header && j.changes[k - 1].after == book) first = k;
    const std::string aside = sample_ ? "APPTS.JXS" : "APPTS.JNX";
    if (!first) {
      add(Level::Note, name, "does not fit " + bookFileName(sample_),
          "the next start keeps it aside as " + aside + " and uses the book as saved");
      return;
    }
    const std::size_t pending = j.changes.size() - *first;
    if (pending > 0)
      add(Level::Note, name, "holds " + count(double(pending), "change") + " not saved in " + bookFileName(sample_) + " yet",
          "the next start applies them");
    if (j.cutEnd) add(Level::Note, name, "ends in a cut change", "the next start leaves it out");
  }

  const fs::path& dir_;
  bool sample_;
  std::vector<Finding>& out_;
  SetCounts counts_;
};

// Used both to look for intent files and to recognise their temporaries, so a new kind of intent
// must be added here for either check to see it.
const std::string_view IntentKinds[] = {records::intents::ProviderCode, records::intents::DeleteOld,
                                        records::intents::Release,      records::intents::Reindex,
                                        records::intents::RecordSave,   records::intents::Export};

// The whole stem must be equal, in the same case; a name that merely starts with a kind does not
// count.
bool isIntentName(std::string_view stem) {
  for (std::string_view kind : IntentKinds)
    if (kind == stem) return true;
  return false;
}

// Side files: what an interrupted write leaves beside the file it was to
// replace. One whose own file is there is an unfinished copy; one without
// it may be the only copy, so it is left for a person to look at.
void checkSideFiles(const fs::path& dir, bool inUse, std::vector<Finding>& out) {
  // All names are gathered before any is judged, because sideFileOf looks in the set for the
  // owner. The set also puts the findings in name order.
  std::set<std::string> names;
  // With an error code, a folder that cannot be opened yields an empty listing and does not throw.
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(dir, error))
    if (entry.is_regular_file(error)) names.insert(entry.path().filename().string());
  for (const std::string& name : names) {
    std::optional<SideFile> side = sideFileOf(name, names);
    if (!side) continue;
    // If no owner could be named, the side file's own name decides which set it belongs to.
    const bool sample = isSampleName(side->owner.empty() ? name : side->owner);
    // An intent's temporary never renamed: its change had not begun.
    if (!side->ownerPresent && isIntentName(name.substr(0, name.find('.')))) side->ownerPresent = true;
    // Tested before the owner, so that no fix is offered for a file a running program may still be
    // writing.
    if (inUse) {
      out.push_back({Level::Note, name, "is a side file", "the program is running: it may be a save in progress",
                     Fix::None, "", sample});
    } else if (side->ownerPresent) {
      out.push_back({Level::Repairable, name, "is left from an interrupted write of " + side->owner,
                     "moved out: " + side->owner + " is there", Fix::RemoveSideFile, "", sample});
    } else {
      out.push_back({Level::Damaged, name, "is left from an interrupted write, and " + side->owner + " is missing",
                     "left as is: it may be the only copy; look at it and rename it by hand", Fix::None, "", sample});
    }
  }
}

// A change across files that was cut short leaves its intent file; the
// program finishes or undoes it the next time it starts or runs that command.
void checkIntents(const fs::path& dir, std::vector<Finding>& out) {
  for (const std::string_view kind : IntentKinds)
    for (bool sample : {false, true}) {
      // Each kind has a separate intent for the office's own set and for the sample set, so both
      // are asked.
      const records::IntentFile intent(dir, sample, kind);
      if (!intent.pending()) continue;
      out.push_back({Level::Note, intent.path().filename().string(), "records a change cut short (" + std::string(kind) + ")",
                     "the program finishes or undoes it when it next starts or runs that command", Fix::None, "", sample});
    }
}

}  // namespace

// Findings come out in a fixed order: own set, sample set, intents, side files.
CheckResult checkOffice(const fs::path& dir, bool heldHere) {
  CheckResult result;
  // A lock held by this process does not count as use; with heldHere set, the folder's lock is not
  // even asked about.
  result.inUse = !heldHere && platform::officeInUse(dir);
  for (bool sample : {false, true}) Checker(dir, sample, result.findings).run();
  checkIntents(dir, result.findings);
  checkSideFiles(dir, result.inUse, result.findings);
  return result;
}

}  // namespace office
