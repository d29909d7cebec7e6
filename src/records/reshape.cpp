// Re-shaping a record file of another layout into the current one. The copy
// is built in the kind's side file; the original is kept as <BASE>.OLD and
// the copy then replaces the data file in one rename, so after a crash at
// any moment the data file is the whole old or the whole new file, and a
// side file left behind is only ever an unfinished copy.
#include <algorithm>
#include <optional>
#include <vector>

#include "platform/disk_file.h"
#include "platform/dos_error.h"
#include "platform/files.h"
#include "records/field_widths.h"
#include "records/record_files.h"
#include "records/reshape_plan.h"
#include "ui/boxes.h"

namespace records {

namespace status = dbase::status;
using dbase::Handle;

bool RecordFiles::UpdateFileStructure(std::string_view baseName, Handle& opened) {
  const char letter = FileKindLetter(baseName);
  const FileKind* kind = KindOf(letter);
  if (kind == nullptr || (letter != 'L' && letter != 'A' && letter != 'R' && letter != 'E')) return false;
  if (LastFileInfo.recordLength == kind->recordLength) return false;

  const std::string oldName = dataFileName(baseName);
  const Handle old = opened;
  std::vector<dbase::DbFieldInfoResult> oldFields(std::size_t(LastFileInfo.fieldCount));
  for (int f = 1; f <= LastFileInfo.fieldCount; ++f) DbFieldInfo(old, f, oldFields[std::size_t(f - 1)]);
  if (WiderTextOnly(letter, oldFields) && HoldsLongerText(*this, old, letter)) return false;
  const std::vector<FieldCopy> plan = ReshapePlan(letter, oldFields);

  // A side file left over from an interrupted run is deleted here.
  const std::string newBase = SideBaseName(baseName);
  CreateDataFile(newBase);
  if (RecordFileStatus != status::Ok) return false;
  const std::string newName = dataFileName(newBase);
  Handle fresh = 0;
  CurrentFileName = newName;
  if (DbOpen(pathOf(newName), fresh) != status::Ok) {
    ShowRecordFileError();
    return false;
  }
  dbase::DbFileInfo newInfo;
  DbInfo(fresh, newInfo);
  const OpenedFileInfo oldInfo = LastFileInfo;

  ui::ScreenBuffer saved;
  toolkit_.SaveScreen(saved);
  ui::MessageBox(toolkit_, "Updating file:        /" + NumberText(oldInfo.recordCount), {.wait = -1, .save = false});
  const int column = countColumn("Updating file:", 42);
  std::string oldRecord, value, newRecord;
  int failure = status::Ok;
  for (double n = 1; n <= oldInfo.recordCount && failure == status::Ok; ++n) {
    showCount(n, 13, column);
    if ((failure = DbRead(old, n, oldRecord)) != status::Ok) break;
    newRecord.assign(std::size_t(newInfo.recordLength), ' ');
    // A record marked deleted stays deleted: undeleting would bring back,
    // say, a deleted calendar beside the one that replaced it.
    if (oldRecord[0] == '*') newRecord[0] = '*';
    for (const FieldCopy& copy : plan) {
      DbGetField(old, copy.from, oldRecord, value);
      const std::optional<std::string> fitted = FitValue(value, copy.to);
      if (!fitted) {
        failure = status::FieldLength;
        break;
      }
      if ((failure = DbPutField(fresh, copy.toNumber, *fitted, newRecord)) != status::Ok) break;
    }
    double appended = 0;
    if (failure == status::Ok) failure = DbWrite(fresh, appended, newRecord);
  }
  toolkit_.RestoreScreen(saved);
  if (failure == status::Ok) {
    CurrentFileName = newName;
    failure = DbClose(fresh);
  }
  if (failure != status::Ok) {
    // The half-made copy goes before the error is shown (a fatal code ends
    // the run there); the box names the file that could not be copied.
    if (fresh != 0) DbClose(fresh);
    platform::deleteFile(pathOf(newName));
    CurrentFileName = oldName;
    RecordFileStatus = failure;
    ShowRecordFileError();
    return false;
  }
  CurrentFileName = oldName;
  if (DbClose(opened) != status::Ok) {
    ShowRecordFileError();
    platform::deleteFile(pathOf(newName));
    return false;
  }

  if (!PutSideFileInPlace(baseName, true)) return false;
  ui::MessageBox(toolkit_, oldName + " updated; the original is kept as " + keptFileName(baseName), {.wait = 3});
  RecordFileStatus = status::Reported;
  return true;
}

bool RecordFiles::PutSideFileInPlace(std::string_view baseName, bool keepOriginal) {
  const std::string name = dataFileName(baseName);
  const std::string sideName = dataFileName(SideBaseName(baseName));
  if (keepOriginal) {
    // The original stays beside the new file, byte for byte, for what the
    // current layout has no field for.
    const std::string keptName = keptFileName(baseName);
    if (const platform::FileResult kept = platform::keepCopyAs(pathOf(name), pathOf(keptName)); !kept.ok()) {
      platform::deleteFile(pathOf(sideName));
      CurrentFileName = keptName;
      RecordFileStatus = platform::dosErrorFromErrno(kept.error, true);
      ShowRecordFileError();
      return false;
    }
  }
  // The index of the old file goes first: a crash before the rebuild then
  // leaves a missing index (rebuilt at the next open), never a stale one.
  // The data file is replaced in one rename, so it is whole at every moment.
  const std::filesystem::path index = pathOf(indexFileName(baseName));
  if (platform::fileExists(index)) platform::deleteFile(index);
  CurrentFileName = name;
  RecordFileStatus = platform::replaceFile(pathOf(sideName), pathOf(name));
  if (RecordFileStatus != status::Ok) {
    ShowRecordFileError();
    return false;
  }
  RebuildIndex(baseName);
  return RecordFileStatus == status::Ok;
}

}  // namespace records
