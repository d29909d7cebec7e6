#include "maintenance/remove_deleted.h"

#include "dbase/status.h"
#include "platform/disk_file.h"
#include "records/schemas.h"
#include "ui/boxes.h"

namespace maintenance {

namespace status = dbase::status;

void RemoveDeleted(MaintSession& s) {
  ui::Toolkit& tk = s.tk();
  records::RecordFiles& files = s.files();
  const std::string base(s.file.baseName);
  const std::string sideName = files.dataFileName(records::SideBaseName(base));

  files.CreateDataFile(records::SideBaseName(base));
  if (files.RecordFileStatus != status::Ok) return;
  files.CurrentFileName = sideName;
  dbase::Handle copy = 0;
  if (files.DbOpen(files.pathOf(sideName), copy) != status::Ok) {
    files.ShowRecordFileError();
    platform::deleteFile(files.pathOf(sideName));
    return;
  }

  ui::ScreenBuffer saved;
  tk.SaveScreen(saved);
  ui::MessageBox(tk, "Deleting:      /" + records::NumberText(s.recordCount), {.wait = -1, .save = false});
  const int column = files.countColumn("Deleting:", 39);
  bool copied = true;
  for (double n = 1; n <= s.recordCount && copied; ++n) {
    files.showCount(n, 13, column);
    files.CurrentFileName = s.fileName;
    if (files.DbRead(files.maintFile, n, files.RecordBuffer) != status::Ok) {
      copied = false;
      break;
    }
    if (files.RecordBuffer[0] == '*') continue;
    files.CurrentFileName = sideName;
    double appended = 0;
    if (files.DbWrite(copy, appended, files.RecordBuffer) != status::Ok) copied = false;
  }
  tk.RestoreScreen(saved);

  // On any failure the data file stays as it was and the unfinished copy goes.
  auto giveUp = [&] {
    const int failure = files.RecordFileStatus;
    if (copy != 0) files.DbClose(copy);
    platform::deleteFile(files.pathOf(sideName));
    files.RecordFileStatus = failure;
    files.ShowRecordFileError();
  };
  if (!copied) return giveUp();
  files.CurrentFileName = sideName;
  if (files.DbClose(copy) != status::Ok) return giveUp();
  files.CurrentFileName = s.fileName;
  if (files.DbClose(files.maintFile) != status::Ok) return giveUp();
  // The index is rebuilt for the new file: the old one is closed first.
  files.NdxClose(files.maintIndex);
  files.PutSideFileInPlace(base, false);
}

}  // namespace maintenance
