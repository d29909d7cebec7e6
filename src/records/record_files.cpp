#include "platform/files.h"
#include "records/record_files.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "dbase/key_expression.h"
#include "platform/disk_file.h"
#include "platform/dos_error.h"
#include "platform/errors.h"
#include "records/field_widths.h"
#include "records/index_fit.h"
#include "records/record_file_error.h"
#include "ui/boxes.h"

namespace records {

std::string NumberText(double n) {
  const long long v = std::llround(n);
  std::string text(v < 0 ? "" : " ");
  text.append(std::to_string(v));
  return text;
}

RecordFiles::RecordFiles(std::filesystem::path officeDirectory, ui::Toolkit& toolkit, bool sampleMode)
    : dbase::RecordLayer([&toolkit] { return toolkit.clock().systemDate(); }),
      clients(*this, "CLIENTS"),
      providers(*this, "PROVIDER"),
      services(*this, "SERVICES"),
      calendars(*this, "CALENDAR"),
      directory_(std::move(officeDirectory)),
      toolkit_(toolkit),
      sampleMode_(sampleMode) {}

RecordFiles::~RecordFiles() = default;

std::string RecordFiles::dataFileName(std::string_view baseName) const {
  const bool sample = sampleMode_ && FileKindLetter(baseName) != 'X';
  return std::string(baseName) + (sample ? ".DBS" : ".DBF");
}

std::string RecordFiles::indexFileName(std::string_view baseName) const {
  return std::string(baseName) + (sampleMode_ ? ".NDS" : ".NDX");
}

std::string RecordFiles::keptFileName(std::string_view baseName) const {
  return std::string(baseName) + (sampleMode_ ? ".OLS" : ".OLD");
}

std::optional<double> RecordFiles::recordsIn(std::string_view baseName) {
  const std::filesystem::path path = pathOf(dataFileName(baseName));
  const int kept = RecordFileStatus;
  std::optional<double> count;
  dbase::Handle h = 0;
  if (platform::fileExists(path) && DbOpen(path, h) == dbase::status::Ok) {
    dbase::DbFileInfo info;
    DbInfo(h, info);
    DbClose(h);
    count = info.recordCount;
  }
  RecordFileStatus = kept;
  return count;
}

bool RecordFiles::indexOpens(std::string_view baseName) {
  const int kept = RecordFileStatus;
  dbase::Handle h = 0;
  const bool opened = NdxOpen(pathOf(indexFileName(baseName)), h) == dbase::status::Ok;
  if (opened) NdxClose(h);
  RecordFileStatus = kept;
  return opened;
}

void RecordFiles::ShowWriteFailure(const std::string& fileName, int error) {
  ShowRecordFileError(platform::dosErrorFromErrno(error, true), fileName);
}

RecordFile& RecordFiles::fileOf(std::string_view baseName) {
  for (RecordFile* f : {&clients, &providers, &services})
    if (f->baseName() == baseName) return *f;
  return calendars;
}

bool RecordFiles::saveWasCutShort(std::string_view baseName) const {
  const std::optional<IntentFields> left = recordSaveIntent().pending();
  return left && (left->get("FILE") == baseName || !left->has("FILE"));
}

void RecordFiles::ShowRecordFileError() {
  if (!ShowRecordFileErrorBox(toolkit_, RecordFileStatus, CurrentFileName)) return;
  CloseAllRecordFiles();
  throw platform::ProgramEnd(RecordFileErrorExitCode, false);
}

void RecordFiles::ShowRecordFileError(int code, const std::string& fileName) {
  CurrentFileName = fileName;
  RecordFileStatus = code;
  ShowRecordFileError();
}

bool RecordFiles::anyFileOpen() const {
  for (dbase::Handle h = 1; h <= MaxHandles; ++h)
    if (isOpenDb(h) || isOpenNdx(h)) return true;
  return false;
}

// The running number goes at its fixed column (40 re-indexing, 42 updating),
// inside the blank run between the box's label and its "/". Only a one-digit
// count narrows the re-indexing box so far that column 40 is the label's
// colon: the number then starts the run instead.
int RecordFiles::countColumn(std::string_view label, int column) const {
  const std::string row = toolkit_.textAt(13, 1, 80);
  const std::size_t at = row.find(label);
  if (at == std::string::npos) return column;
  return std::max(column, static_cast<int>(at + label.size()) + 1);
}

void RecordFiles::showCount(double n, int row, int column) {
  toolkit_.PutText(std::to_string(std::llround(n)), row, column, toolkit_.boxAttribute());
  toolkit_.presentThrottled();
}

dbase::Handle RecordFiles::openDataFile(std::string_view baseName) {
  RecordFileStatus = dbase::status::Ok;
  dbase::Handle file = 0;
  const std::string name = dataFileName(baseName);
  if (!platform::fileExists(pathOf(name))) {
    // Without its data file a side file may be the only copy of the
    // records: it is never replaced by an empty file.
    const std::string side = dataFileName(SideBaseName(baseName));
    if (!SideFileOwner(SideBaseName(baseName)).empty() && platform::fileExists(pathOf(side))) {
      ui::ErrorBox(toolkit_, "Data file: " + side + " already exists!");
      RecordFileStatus = dbase::status::Reported;
      return 0;
    }
    CreateDataFile(baseName);
    if (RecordFileStatus != dbase::status::Ok) return 0;
  }
  // A re-shaped file is opened once more; a second re-shape cannot be due.
  for (int attempt = 0; attempt < 2; ++attempt) {
    CurrentFileName = name;
    if (DbOpen(pathOf(name), file) != dbase::status::Ok) {
      ShowRecordFileError();
      return 0;
    }
    dbase::DbFileInfo info;
    DbInfo(file, info);
    LastFileInfo = {info.recordCount, info.fieldCount, info.recordLength};
    if (info.partialRecord) reportPartialRecord(name);
    if (!UpdateFileStructure(baseName, file)) break;
  }
  if (RecordFileStatus != dbase::status::Ok) {
    const int failure = RecordFileStatus;
    if (file != 0) DbClose(file);
    RecordFileStatus = failure;
    return 0;
  }
  return file;
}

// The records whole at the end are used; the cut one is said once a run.
void RecordFiles::reportPartialRecord(const std::string& name) {
  if (std::find(partialReported_.begin(), partialReported_.end(), name) != partialReported_.end()) return;
  partialReported_.push_back(name);
  ui::ErrorBox(toolkit_, "Data file: " + name + " ends in a partial record");
}

// An index that opens but does not fit its data file: another key, entries
// for records the file does not hold (a stale copy, a cut file), or fewer
// entries than records (records another program appended, a run cut short
// before an entry was added). Every record has one entry, but a unique
// index leaves out each key an earlier record has: said when it was built,
// and accepted as it is after.
int RecordFiles::indexFitsItsFile(std::string_view baseName, dbase::Handle index, bool justBuilt) {
  dbase::NdxInfoResult info;
  NdxInfo(index, info);
  double records = 0;
  std::optional<double> keys;
  dbase::Handle data = 0;
  const std::filesystem::path file = pathOf(dataFileName(baseName));
  if (platform::fileExists(file)) {
    // Only the header is read; a file that cannot be opened is reported
    // when it is opened itself.
    if (DbOpen(file, data) != dbase::status::Ok) {
      RecordFileStatus = dbase::status::Ok;
      return dbase::status::Ok;
    }
    dbase::DbFileInfo fileInfo;
    DbInfo(data, fileInfo);
    records = fileInfo.recordCount;
    if (!justBuilt && wantsKeyCount(info, records)) keys = differentKeys(baseName, data, records, info.keyLength);
    DbClose(data);
    RecordFileStatus = dbase::status::Ok;
  }
  return indexFitsData(baseName, info, records, justBuilt, keys);
}

// How many different keys the records of an open data file hold, as a build
// of its unique index keeps them; nothing when a record cannot be read (the
// index is then rebuilt, which shows the failure).
std::optional<double> RecordFiles::differentKeys(std::string_view baseName, dbase::Handle data, double records,
                                                 int keyLength) {
  const FileKind* kind = KindOf(FileKindLetter(baseName));
  dbase::CompiledKey key;
  if (kind == nullptr || CompileProgramKey(*this, data, kind->letter, kind->expression, key) != dbase::status::Ok)
    return std::nullopt;
  std::unordered_set<std::string> keys;
  std::string keyText;
  std::string_view record;
  for (double n = 1; n <= records; ++n) {
    if (DbScan(data, n, record) != dbase::status::Ok || NdxEvalKey(key, n, record, keyText) != dbase::status::Ok)
      return std::nullopt;
    keyText.resize(static_cast<std::size_t>(keyLength), ' ');
    keys.insert(keyText);
  }
  return static_cast<double>(keys.size());
}

dbase::Handle RecordFiles::openIndexFile(std::string_view baseName) {
  RecordFileStatus = dbase::status::Ok;
  const std::string name = indexFileName(baseName);
  // A save cut short between its data file and its index leaves its marker:
  // the index may not hold what the file does.
  const bool interrupted = saveWasCutShort(baseName);
  bool built = false;
  if (interrupted || !platform::fileExists(pathOf(name))) {
    built = true;
    RebuildIndex(baseName);
    if (RecordFileStatus != dbase::status::Ok) return 0;
    if (interrupted) recordSaveIntent().done();
  }
  // A damaged or stale index is rebuilt once from its data file (which this
  // never changes); only a second failure is shown.
  dbase::Handle index = 0;
  for (int attempt = 0;; ++attempt) {
    CurrentFileName = name;
    int rc = NdxOpen(pathOf(name), index);
    if (rc == dbase::status::Ok) rc = indexFitsItsFile(baseName, index, built);
    if (rc == dbase::status::Ok) return index;
    if (index != 0) NdxClose(index);
    if (attempt == 0 && isIndexDamage(rc)) {
      built = true;
      RebuildIndex(baseName);
      if (RecordFileStatus != dbase::status::Ok) return 0;
      continue;
    }
    CurrentFileName = name;
    RecordFileStatus = rc;
    ShowRecordFileError();
    return 0;
  }
}

bool RecordFiles::RebuildIndex(std::string_view baseName) {
  dbase::Handle file = openDataFile(baseName);
  if (RecordFileStatus != dbase::status::Ok) return false;
  const FileKind* kind = KindOf(FileKindLetter(baseName));
  if (kind == nullptr || kind->expression.empty()) {
    DbClose(file);
    return RecordFileStatus == dbase::status::Ok;
  }
  const std::string name = indexFileName(baseName);
  CurrentFileName = name;
  // The key is compiled before the index is created, so that a file whose
  // fields do not fit the key never gets its index replaced by an empty one.
  dbase::CompiledKey key;
  dbase::Handle index = 0;
  if (CompileProgramKey(*this, file, kind->letter, kind->expression, key) != dbase::status::Ok ||
      NdxCreate(pathOf(name), kind->expression, kind->keyLength, kind->unique, index) != dbase::status::Ok) {
    ShowRecordFileError();
    const int failure = RecordFileStatus;
    DbClose(file);
    RecordFileStatus = failure;
    return RecordFileStatus == dbase::status::Ok;
  }
  const double count = LastFileInfo.recordCount;
  ui::ScreenBuffer saved;
  toolkit_.SaveScreen(saved);
  ui::MessageBox(toolkit_, "Re-indexing:        /" + NumberText(count), {.wait = -1, .save = false});
  const int column = countColumn("Re-indexing:", 40);
  // The keys of all records are gathered in one pass over the file and the
  // tree is then built from them sorted, instead of key by key.
  std::string keyText;
  std::string_view record;
  dbase::NdxEntries entries(kind->keyLength);
  entries.reserve(static_cast<std::size_t>(count));
  for (double n = 1; n <= count; ++n) {
    showCount(n, 13, column);
    if (DbScan(file, n, record) != dbase::status::Ok) {
      ShowRecordFileError();
      continue;
    }
    NdxEvalKey(key, n, record, keyText);
    entries.add(keyText, static_cast<std::uint32_t>(n));
  }
  std::vector<std::uint32_t> dropped;
  if (NdxBuild(index, entries, dropped) != dbase::status::Ok) ShowRecordFileError();
  // Each record whose key an earlier record of a unique index has.
  for (std::size_t i = 0; i < dropped.size(); ++i) {
    RecordFileStatus = dbase::status::DuplicateKey;
    ShowRecordFileError();
  }
  toolkit_.RestoreScreen(saved);
  CurrentFileName = dataFileName(baseName);
  if (DbClose(file) != dbase::status::Ok) ShowRecordFileError();
  const int dataStatus = RecordFileStatus;
  CurrentFileName = name;
  if (NdxClose(index) != dbase::status::Ok) ShowRecordFileError();
  if (RecordFileStatus == dbase::status::Ok) RecordFileStatus = dataStatus;
  if (RecordFileStatus == dbase::status::Ok) reopenIndexesOf(pathOf(name));
  return RecordFileStatus == dbase::status::Ok;
}

// An index handle still open on the file just rebuilt would hold the old
// tree and write into the replaced file: open it again on the new one.
void RecordFiles::reopenIndexesOf(const std::filesystem::path& index) {
  for (dbase::Handle* h : {&clients.index_, &providers.index_, &services.index_, &calendars.index_}) {
    if (*h == 0 || indexPath(*h) != index) continue;
    NdxClose(*h);
    if (NdxOpen(index, *h) != dbase::status::Ok) {
      ShowRecordFileError();
      return;
    }
  }
}

bool RecordFiles::CreateDataFile(std::string_view baseName, const FieldList* layout) {
  RecordFileStatus = dbase::status::Ok;
  const char letter = FileKindLetter(baseName);
  const std::string name = dataFileName(baseName);
  if (letter != 'X' && platform::fileExists(pathOf(name))) {
    // A side file left by an interrupted re-shape or Remove deleted, while
    // its data file is there, is an unfinished copy: it goes, and the work
    // starts again.
    const std::string_view owner = SideFileOwner(baseName);
    if (owner.empty() || !platform::fileExists(pathOf(dataFileName(owner)))) {
      ui::ErrorBox(toolkit_, "Data file: " + name + " already exists!");
      RecordFileStatus = dbase::status::Reported;
      return false;
    }
    CurrentFileName = name;
    if ((RecordFileStatus = platform::deleteFile(pathOf(name))) != dbase::status::Ok) {
      ShowRecordFileError();
      return false;
    }
  }
  CurrentFileName = name;
  const auto schema = SchemaOf(letter);
  if (schema.empty()) {
    RecordFileStatus = dbase::status::WrongFileType;
    ShowRecordFileError();
    return false;
  }
  dbase::Handle h = 0;
  if (DbCreate(pathOf(name), 3, h) == dbase::status::Ok) {
    if (layout != nullptr) {
      for (const FieldSpec& f : *layout)
        if (DbAddFieldAsRead(h, f.name, f.type, f.width, f.decimals) != dbase::status::Ok) break;
    } else {
      for (const SchemaField& f : schema)
        if (DbAddField(h, f.name, f.type, f.width, 0) != dbase::status::Ok) break;
    }
    if (RecordFileStatus == dbase::status::Ok) DbEndCreate(h);
  }
  const int failure = RecordFileStatus;
  ShowRecordFileError();
  if (h != 0) DbClose(h);
  if (failure != dbase::status::Ok) RecordFileStatus = failure;
  return RecordFileStatus == dbase::status::Ok;
}

void RecordFiles::CloseMaintenanceFiles() {
  for (RecordFile* f : {&providers, &services, &calendars}) f->close();
}

void RecordFiles::CloseAllRecordFiles() {
  closeEverything();
  for (RecordFile* f : {&clients, &providers, &services, &calendars}) f->data_ = f->index_ = 0;
}

}  // namespace records
