// Remove deleted: the records not marked deleted copied in order to the
// side file, which then replaces the data file and gets its index.
#include "platform/disk_file.h"
#include "records/record_files.h"
#include "ui/boxes.h"

namespace records {

namespace status = dbase::status;

bool RecordFiles::RemoveDeletedRecords(RecordFile& pair) {
  const std::string base = pair.baseName();
  const std::string name = pair.fileName();
  const std::string sideName = dataFileName(SideBaseName(base));
  const double count = pair.count();

  // The copy has the file's own layout: one another program wrote with
  // wider texts (used as it stands) keeps them.
  CreateDataFile(SideBaseName(base), &pair.fields());
  if (RecordFileStatus != status::Ok) return false;
  CurrentFileName = sideName;
  dbase::Handle copy = 0;
  if (DbOpen(pathOf(sideName), copy) != status::Ok) {
    ShowRecordFileError();
    platform::deleteFile(pathOf(sideName));
    return false;
  }

  ui::ScreenBuffer saved;
  toolkit_.SaveScreen(saved);
  ui::MessageBox(toolkit_, "Deleting:      /" + NumberText(count), {.wait = -1, .save = false});
  const int column = countColumn("Deleting:", 39);
  bool copied = true;
  std::string record;
  for (double n = 1; n <= count && copied; ++n) {
    showCount(n, 13, column);
    CurrentFileName = name;
    if (DbRead(pair.data_, n, record) != status::Ok) {
      copied = false;
      break;
    }
    if (record[0] == '*') continue;
    CurrentFileName = sideName;
    double appended = 0;
    if (DbWrite(copy, appended, record) != status::Ok) copied = false;
  }
  toolkit_.RestoreScreen(saved);

  // On any failure the data file stays as it was and the unfinished copy goes.
  auto giveUp = [&] {
    const int failure = RecordFileStatus;
    if (copy != 0) DbClose(copy);
    platform::deleteFile(pathOf(sideName));
    RecordFileStatus = failure;
    ShowRecordFileError();
    return false;
  };
  if (!copied) return giveUp();
  CurrentFileName = sideName;
  if (DbClose(copy) != status::Ok) return giveUp();
  CurrentFileName = name;
  if (DbClose(pair.data_) != status::Ok) return giveUp();
  // The index is rebuilt for the new file: the old one is closed first.
  if (pair.index_ != 0) NdxClose(pair.index_);
  pair.data_ = pair.index_ = 0;
  return PutSideFileInPlace(base, false);
}

}  // namespace records
