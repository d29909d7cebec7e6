#pragma once
// A record file written whole (an archive of deleted appointments, the
// export): built under its side name, then put in place by one rename once
// complete and closed, so the file of that name is always a whole one. A
// side file an earlier run left behind is never a finished file: it goes
// first. Failures are shown on the record-file error screen; a file not
// put in place leaves no side file.
#include <string>

#include "records/record.h"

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

  // The empty side file, made and open. False when that failed.
  bool begin();
  // A record of blanks of the kind, to fill and append.
  Record blank() const;
  bool append(const Record& record);
  // Closes the side file; false when the close failed (the side file goes).
  bool finish();
  // The finished side file renamed over the file of its name.
  bool place();
  // The side file goes (when not placed).
  void discard();

  std::string fileName() const;  // of the file put in place

 private:
  RecordFiles& files_;
  std::string baseName_;
  int data_ = 0;
  Record blank_;
};

}  // namespace records
