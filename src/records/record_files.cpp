#include "platform/files.h"
#include "records/record_files.h"

#include <algorithm>
#include <cmath>

#include "records/record_file_error.h"
#include "ui/boxes.h"

namespace records {

namespace {

// Where old field f of a kind lands in the current layout, and how many
// blanks widen it.
struct FieldMove {
  int to;
  int blanks;
};

FieldMove moveOf(char kind, int f) {
  if (kind == 'L') {
    if (f == 2) return {2, 8};
    if (f == 3) return {3, 2};
    if (f == 15 || f == 16) return {f, 10};
  } else if (kind == 'R') {
    // The old layout had one start and one end per schedule: the start
    // becomes STARTnA, the end ENDnP.
    static constexpr int Times[] = {5, 8, 9, 12, 13, 16, 17, 20, 21, 24};
    if (f == 2) return {2, 5};
    if (f >= 5 && f <= 14) return {Times[f - 5], 0};
  }
  return {f, 0};
}

}  // namespace

std::string NumberText(double n) {
  const long long v = std::llround(n);
  std::string text(v < 0 ? "" : " ");
  text.append(std::to_string(v));
  return text;
}

RecordFiles::RecordFiles(std::filesystem::path officeDirectory, ui::Toolkit& toolkit, bool sampleMode)
    : dbase::RecordLayer([&toolkit] { return toolkit.clock().systemDate(); }),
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

void RecordFiles::ShowRecordFileError() { records::ShowRecordFileError(toolkit_, *this); }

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

dbase::Handle RecordFiles::OpenDataFile(std::string_view baseName) {
  RecordFileStatus = dbase::status::Ok;
  const std::string name = dataFileName(baseName);
  if (!platform::fileExists(pathOf(name))) {
    CreateDataFile(baseName);
    if (RecordFileStatus != dbase::status::Ok) return 0;
  }
  // A re-shaped file is opened once more; a second re-shape cannot be due.
  for (int attempt = 0; attempt < 2; ++attempt) {
    CurrentFileName = name;
    if (DbOpen(pathOf(name), maintFile) != dbase::status::Ok) {
      ShowRecordFileError();
      return 0;
    }
    dbase::DbFileInfo info;
    DbInfo(maintFile, info);
    LastFileInfo = {info.recordCount, info.fieldCount, info.recordLength};
    if (!UpdateFileStructure(baseName)) break;
  }
  if (RecordFileStatus != dbase::status::Ok) {
    const int failure = RecordFileStatus;
    if (maintFile != 0) DbClose(maintFile);
    RecordFileStatus = failure;
    return 0;
  }
  return maintFile;
}

dbase::Handle RecordFiles::OpenIndexFile(std::string_view baseName) {
  RecordFileStatus = dbase::status::Ok;
  const std::string name = indexFileName(baseName);
  if (!platform::fileExists(pathOf(name))) {
    RebuildIndex(baseName);
    if (RecordFileStatus != dbase::status::Ok) return 0;
  }
  CurrentFileName = name;
  if (NdxOpen(pathOf(name), maintIndex) != dbase::status::Ok) {
    ShowRecordFileError();
    return 0;
  }
  return maintIndex;
}

void RecordFiles::RebuildIndex(std::string_view baseName) {
  OpenDataFile(baseName);
  if (RecordFileStatus != dbase::status::Ok) return;
  const FileKind* kind = KindOf(FileKindLetter(baseName));
  if (kind == nullptr || kind->expression.empty()) {
    DbClose(maintFile);
    return;
  }
  KeyLength = kind->keyLength;
  UniqueKey = kind->unique;
  const std::string name = indexFileName(baseName);
  CurrentFileName = name;
  // The key is compiled before the index is created, so that a file whose
  // fields do not fit the key never gets its index replaced by an empty one.
  dbase::CompiledKey key;
  dbase::Handle index = 0;
  if (NdxCompileKey(maintFile, kind->expression, key) != dbase::status::Ok ||
      NdxCreate(pathOf(name), kind->expression, kind->keyLength, kind->unique, index) != dbase::status::Ok) {
    ShowRecordFileError();
    const int failure = RecordFileStatus;
    DbClose(maintFile);
    RecordFileStatus = failure;
    return;
  }
  const double count = LastFileInfo.recordCount;
  ui::ScreenBuffer saved;
  toolkit_.SaveScreen(saved);
  ui::MessageBox(toolkit_, 0, 0, "Re-indexing:        /" + NumberText(count), -1, false);
  const int column = countColumn("Re-indexing:", 40);
  std::string keyText;
  for (double n = 1; n <= count; ++n) {
    showCount(n, 13, column);
    if (DbRead(maintFile, n, RecordBuffer) != dbase::status::Ok) {
      ShowRecordFileError();
      continue;
    }
    NdxEvalKey(key, n, RecordBuffer, keyText);
    if (NdxAdd(index, keyText, n) != dbase::status::Ok) ShowRecordFileError();
  }
  toolkit_.RestoreScreen(saved);
  CurrentFileName = dataFileName(baseName);
  if (DbClose(maintFile) != dbase::status::Ok) ShowRecordFileError();
  const int dataStatus = RecordFileStatus;
  CurrentFileName = name;
  if (NdxClose(index) != dbase::status::Ok) ShowRecordFileError();
  if (RecordFileStatus == dbase::status::Ok) RecordFileStatus = dataStatus;
  if (RecordFileStatus == dbase::status::Ok) reopenIndexesOf(pathOf(name));
}

// An index handle still open on the file just rebuilt would hold the old
// tree and write into the replaced file: open it again on the new one.
void RecordFiles::reopenIndexesOf(const std::filesystem::path& index) {
  for (dbase::Handle* h : {&clientIndex, &maintIndex, &providerIndex}) {
    if (*h == 0 || indexPath(*h) != index) continue;
    NdxClose(*h);
    if (NdxOpen(index, *h) != dbase::status::Ok) {
      ShowRecordFileError();
      return;
    }
  }
}

void RecordFiles::CreateDataFile(std::string_view baseName) {
  RecordFileStatus = dbase::status::Ok;
  const char letter = FileKindLetter(baseName);
  const std::string name = dataFileName(baseName);
  if (letter != 'X' && platform::fileExists(pathOf(name))) {
    ui::ErrorBox(toolkit_, 0, 0, "Data file: " + name + " already exists!", 0, true);
    RecordFileStatus = dbase::status::Reported;
    return;
  }
  CurrentFileName = name;
  const auto schema = SchemaOf(letter);
  if (schema.empty()) {
    RecordFileStatus = dbase::status::WrongFileType;
    ShowRecordFileError();
    return;
  }
  dbase::Handle h = 0;
  if (DbCreate(pathOf(name), 3, h) == dbase::status::Ok) {
    for (const SchemaField& f : schema)
      if (DbAddField(h, f.name, f.type, f.width, 0) != dbase::status::Ok) break;
    if (RecordFileStatus == dbase::status::Ok) DbEndCreate(h);
  }
  const int failure = RecordFileStatus;
  ShowRecordFileError();
  if (h != 0) DbClose(h);
  if (failure != dbase::status::Ok) RecordFileStatus = failure;
}

bool RecordFiles::UpdateFileStructure(std::string_view baseName) {
  const char letter = FileKindLetter(baseName);
  const FileKind* kind = KindOf(letter);
  if (kind == nullptr || (letter != 'L' && letter != 'A' && letter != 'R' && letter != 'E')) return false;
  if (LastFileInfo.recordLength == kind->recordLength) return false;

  const std::string newBase = std::string(baseName.substr(0, 4)) + "NEW";
  CreateDataFile(newBase);
  if (RecordFileStatus != dbase::status::Ok) return false;
  const std::string oldName = dataFileName(baseName);
  const std::string newName = dataFileName(newBase);
  dbase::Handle old = maintFile;
  dbase::Handle fresh = 0;
  CurrentFileName = newName;
  if (DbOpen(pathOf(newName), fresh) != dbase::status::Ok) {
    ShowRecordFileError();
    return false;
  }
  dbase::DbFileInfo newInfo;
  DbInfo(fresh, newInfo);
  const OpenedFileInfo oldInfo = LastFileInfo;

  ui::ScreenBuffer saved;
  toolkit_.SaveScreen(saved);
  ui::MessageBox(toolkit_, 0, 0, "Updating file:        /" + NumberText(oldInfo.recordCount), -1, false);
  const int column = countColumn("Updating file:", 42);
  std::string oldRecord, value, newRecord;
  bool copied = true;
  for (double n = 1; n <= oldInfo.recordCount && copied; ++n) {
    showCount(n, 13, column);
    CurrentFileName = oldName;
    if (DbRead(old, n, oldRecord) != dbase::status::Ok) {
      copied = false;
      break;
    }
    CurrentFileName = newName;
    newRecord.assign(std::size_t(newInfo.recordLength), ' ');  // every copy undeleted
    for (int f = 1; f <= oldInfo.fieldCount; ++f) {
      DbGetField(old, f, oldRecord, value);
      const FieldMove to = moveOf(letter, f);
      if (to.to > newInfo.fieldCount) continue;
      value.append(std::size_t(to.blanks), ' ');
      if (DbPutField(fresh, to.to, value, newRecord) != dbase::status::Ok) {
        copied = false;
        break;
      }
    }
    double appended = 0;
    if (copied && DbWrite(fresh, appended, newRecord) != dbase::status::Ok) copied = false;
  }
  toolkit_.RestoreScreen(saved);
  if (!copied) {
    // The old file stays as it was; the half-made copy goes.
    ShowRecordFileError();
    const int failure = RecordFileStatus;
    DbClose(fresh);
    platform::deleteFile(pathOf(newName));
    RecordFileStatus = failure;
    return false;
  }
  CurrentFileName = oldName;
  if (DbClose(maintFile) != dbase::status::Ok) {
    ShowRecordFileError();
    DbClose(fresh);
    return false;
  }
  CurrentFileName = newName;
  if (DbClose(fresh) != dbase::status::Ok) {
    ShowRecordFileError();
    return false;
  }
  // The index of the old layout goes first: a crash before the rebuild then
  // leaves a missing index (rebuilt at the next open), never a stale one.
  // The copy then replaces the old file in one rename, so the records are
  // under the old name at every moment.
  const std::filesystem::path index = pathOf(indexFileName(baseName));
  if (platform::fileExists(index)) platform::deleteFile(index);
  CurrentFileName = oldName;
  RecordFileStatus = platform::replaceFile(pathOf(newName), pathOf(oldName));
  if (RecordFileStatus != dbase::status::Ok) {
    ShowRecordFileError();
    return false;
  }
  RebuildIndex(baseName);
  if (RecordFileStatus != dbase::status::Ok) return false;
  RecordFileStatus = dbase::status::Reported;
  return true;
}

void RecordFiles::OpenClientFiles() {
  clientIndex = OpenIndexFile("CLIENTS");
  maintIndex = 0;
  if (RecordFileStatus != dbase::status::Ok) return;
  clientFile = OpenDataFile("CLIENTS");
  maintFile = 0;
  if (RecordFileStatus != dbase::status::Ok) return;
  ClientFileInfo = LastFileInfo;
  clientCount = LastFileInfo.recordCount;
  CurrentFileName = "CLIENTS";
  if (NdxCompileKey(clientFile, ClientKeyExpression, ClientKey) != dbase::status::Ok) ShowRecordFileError();
}

void RecordFiles::CloseClientFiles() {
  RecordFileStatus = dbase::status::Ok;
  CurrentFileName = dataFileName("CLIENTS");
  if (clientFile != 0 && DbClose(clientFile) != dbase::status::Ok) ShowRecordFileError();
  if (RecordFileStatus == dbase::status::Ok) {
    CurrentFileName = indexFileName("CLIENTS");
    if (clientIndex != 0 && NdxClose(clientIndex) != dbase::status::Ok) ShowRecordFileError();
  }
  ClientKey = dbase::CompiledKey{};
  CurrentFileName.clear();
}

void RecordFiles::CloseMaintenanceFiles() {
  for (auto [file, index] : {std::pair{&maintFile, &maintIndex}, std::pair{&providerFile, &providerIndex}}) {
    if (*file != 0) {
      CurrentFileName = dataPath(*file).filename().string();
      if (DbClose(*file) != dbase::status::Ok) ShowRecordFileError();
    }
    if (*index != 0) {
      const std::string name = indexPath(*index).filename().string();
      if (NdxClose(*index) != dbase::status::Ok) {
        CurrentFileName = name;
        ShowRecordFileError();
      }
    }
  }
}

void RecordFiles::CloseAllRecordFiles() {
  closeEverything();
  clientFile = clientIndex = maintFile = maintIndex = providerFile = providerIndex = 0;
  ClientKey = dbase::CompiledKey{};
}

}  // namespace records
