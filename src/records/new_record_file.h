#pragma once
// A record file written whole (an archive of deleted appointments, the
// export): built in memory, written under its side name in one call, then
// put in place by one rename once its bytes are on the disk, so the file of
// that name is always a whole one. A side file an earlier run left behind
// is never a finished file: it goes first. Failures are shown on the
// record-file error screen; a file not put in place leaves no side file.
#include <memory>
#include <string>

#include "platform/side_file.h"
#include "records/record.h"

namespace dbase {
class DbfImage;
}

namespace records {

class RecordFiles;

class NewRecordFile {
 public:
  // baseName: EXPORT, or an archive's name (AD123188); the side file keeps
  // the kind letter (EXPONEW, AD12NEW).
  NewRecordFile(RecordFiles& files, std::string baseName);
  ~NewRecordFile();
  NewRecordFile(const NewRecordFile&) = delete;
  NewRecordFile& operator=(const NewRecordFile&) = delete;

  // An empty file of the kind begun (any old side file removed), with room
  // for about `expected` records. False when the kind has no layout.
  bool begin(std::size_t expected = 0);
  // A record of blanks of the kind, to fill and append.
  Record blank() const;
  bool append(const RecordView& record);
  bool append(const Record& record) { return append(record.view()); }
  // The side file written whole, its writeback started; false when that
  // failed (the side file goes).
  bool finish();
  // The side file's bytes on the disk, for a caller that renames it itself
  // (with the export's other files); false when that failed (shown; the
  // side file goes).
  bool flush();
  // The finished side file flushed and renamed over the file of its name.
  bool place();
  // The side file goes (when not placed).
  void discard();

  std::string fileName() const;      // of the file put in place
  std::string sideFileName() const;  // it is built under

 private:
  bool failed(int error);

  RecordFiles& files_;
  std::string baseName_;
  std::unique_ptr<dbase::DbfImage> image_;
  platform::SideFile side_;
  bool flushed_ = false;
  Record blank_;
};

}  // namespace records
