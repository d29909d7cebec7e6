/*
 * Loads the book's tables by way of the store's own loader, and reads single fields by name.
 * loadOffice gives the loader a callback; for each kind of reference file it asks for,
 * ReadOnlyFiles opens the table and fills in the rows. A failure leaves its words in
 * LoadedOffice::problem and the tables unfilled, so a caller tests problem first. FieldReader
 * works apart from this, on one file.
 */
#include "office_reader.h"

#include <algorithm>

#include "dbase/ndx.h"
#include "dbase/status.h"
#include "office_files.h"
#include "platform/ascii_text.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "quiet_terminal.h"
#include "settings/config_file.h"
#include "settings/run_state.h"
#include "ui/toolkit.h"

namespace office {

namespace fs = std::filesystem;

namespace {

using Records = book::Store::ReferenceRecords;

// Gives exactly count texts, with their padding. A narrower table yields empty strings for the
// rest: 22 fields and a count of 24 end in two empty texts.
std::vector<std::string> fieldsOf(const dbase::DbfTable& table, std::string_view record, int count) {
  std::vector<std::string> out;
  for (int f = 0; f < count && f < static_cast<int>(table.fields().size()); ++f) {
    const dbase::DbField& d = table.fields()[std::size_t(f)];
    out.emplace_back(record.substr(std::size_t(d.offset), std::size_t(d.width)));
  }
  out.resize(std::size_t(count));
  return out;
}

class ReadOnlyFiles {
 public:
  ReadOnlyFiles(const fs::path& dir, bool sample, int maxProviders, std::string& problem)
      : dir_(dir), sample_(sample), maxProviders_(maxProviders), problem_(problem) {}

  int read(book::Store::ReferenceFile kind, Records& out) {
    // Provider rows keep deleted records, so row i is record i + 1, up to maxProviders. Calendar
    // rows leave them out, and 1e12 lies above any 32-bit record number, so it sets no limit.
    switch (kind) {
      case book::Store::ReferenceFile::Provider: return inRecordOrder("PROVIDER", 24, maxProviders_, false, out);
      case book::Store::ReferenceFile::Calendar: return inRecordOrder("CALENDAR", 33, 1e12, true, out);
      case book::Store::ReferenceFile::Services: return servicesInIndexOrder(out);
    }
    return 0;
  }

 private:
  // Callers take any value but 0 as a stop; the words themselves travel in problem_.
  int failed(const std::string& name, const std::string& why) {
    problem_ = name + ": " + why;
    return dbase::status::Reported;
  }

  int open(dbase::DbfTable& table, std::string_view base, Records& out) {
    const std::string name = dataFileName(base, sample_);
    if (!platform::fileExists(dir_ / name)) return 0;  // no records: the loader says what is missing
    if (const int rc = table.open(dir_ / name); rc != dbase::status::Ok) return failed(name, dbase::DbErrorText(rc));
    out.fileRecords = table.recordCount();
    return 0;
  }

  int inRecordOrder(std::string_view base, int fields, double limit, bool skipDeleted, Records& out) {
    dbase::DbfTable table;
    if (const int rc = open(table, base, out)) return rc;
    const double count = std::min(out.fileRecords, limit);
    std::string_view record;
    for (std::uint32_t n = 1; n <= count; ++n) {
      if (table.scan(n, record) != dbase::status::Ok) return failed(dataFileName(base, sample_), "cannot be read");
      // The first byte of a DBF record is its deletion mark, "*" when deleted.
      if (skipDeleted && record[0] == '*') continue;
      out.rows.push_back(fieldsOf(table, record, fields));
    }
    return 0;
  }

  int servicesInIndexOrder(Records& out) {
    dbase::DbfTable table;
    if (const int rc = open(table, "SERVICES", out)) return rc;
    // Without records no index is needed, so a missing one is no failure here.
    if (out.fileRecords == 0) return 0;
    const std::string name = indexFileName("SERVICES", sample_);
    dbase::NdxIndex index;
    if (const int rc = index.open(dir_ / name); rc != dbase::status::Ok)
      return failed(name, dbase::DbErrorText(rc) + " (rix-office repair rebuilds it)");
    std::string key, record;
    std::uint32_t at = 0;
    for (int rc = index.move(dbase::NdxIndex::First, key, at);
         rc == dbase::status::Ok && out.rows.size() < std::size_t(book::MaxServices);
         rc = index.move(dbase::NdxIndex::Next, key, at)) {
      // An index that no longer fits its table can name a record past the end: record 12 of 10
      // ends the load with a hint to repair.
      if (at > table.recordCount() || table.read(at, record) != dbase::status::Ok)
        return failed(name, "does not fit SERVICES (rix-office repair rebuilds it)");
      out.rows.push_back(fieldsOf(table, record, 3));
    }
    return 0;
  }

  const fs::path& dir_;
  bool sample_;
  int maxProviders_;
  std::string& problem_;
};

}  // namespace

LoadedOffice loadOffice(const fs::path& dir, bool sample, platform::Clock& clock) {
  LoadedOffice loaded;
  const platform::ReadResult config = platform::readWholeFile(dir / "RIX.CFG");
  // Without a readable RIX.CFG the full capacity stands.
  const int maxAppts =
      config.ok() ? settings::parseConfiguration(config.bytes, book::ApptCapacity).maxAppts : book::ApptCapacity;
  QuietClock quiet(clock);
  QuietTerminal terminal(quiet);
  ui::Toolkit tk(terminal, quiet);
  settings::RunState run;
  run.sampleMode = sample;
  book::Store store(tk, run, dir);
  // Holds references to dir and loaded.problem, so both must outlive it. What it writes there
  // names the file at fault, and is therefore kept below in place of the loader's more general
  // words.
  ReadOnlyFiles files(dir, sample, run.maxProviders, loaded.problem);
  bool read = false;
  try {
    read = store.loadTablesFrom(
        [&](book::Store::ReferenceFile kind, Records& out) { return files.read(kind, out) == 0; }, maxAppts);
  } catch (const platform::ProgramEnd&) {
    // The loader asked a question or showed a failure: its words say why.
    if (loaded.problem.empty()) loaded.problem = terminal.stoppedAt();
    return loaded;
  }
  if (!read) {
    if (loaded.problem.empty()) loaded.problem = "the office's files could not be loaded";
    return loaded;
  }
  // The result takes only the tables; the store, toolkit and terminal end with this function.
  loaded.tables = store;
  return loaded;
}

FieldReader::FieldReader(const fs::path& file) {
  if (!platform::fileExists(file)) {
    problem_ = file.filename().string() + " is missing";
  } else if (const int rc = table_.open(file); rc != dbase::status::Ok) {
    problem_ = file.filename().string() + ": " + dbase::DbErrorText(rc);
  }
}

std::string FieldReader::field(std::uint32_t n, std::string_view name) {
  // Field and record numbers both count from 1, with 0 for a field that is not there, hence the f
  // - 1 below.
  const int f = table_.fieldNumber(0, name);
  std::string record;
  if (!problem_.empty() || f == 0 || n == 0 || n > records() || table_.read(n, record) != dbase::status::Ok) return "";
  const dbase::DbField& d = table_.fields()[std::size_t(f - 1)];
  return platform::trimRight(std::string_view(record).substr(std::size_t(d.offset), std::size_t(d.width)));
}

}  // namespace office
