#include "book/slips/client_record.h"

namespace book {

const std::string& ClientRecord::field(int n) const {
  static const std::string none;
  return n >= 1 && n <= static_cast<int>(fields.size()) ? fields[static_cast<std::size_t>(n - 1)] : none;
}

bool readClientRecord(records::RecordFiles& files, int record, ClientRecord& out) {
  out.record = record;
  out.fields.clear();
  if (files.DbRead(files.clientFile, record, files.RecordBuffer) != 0) {
    files.ShowRecordFileError();
    return false;
  }
  dbase::DbFileInfo info;
  if (files.DbInfo(files.clientFile, info) != 0) {
    files.ShowRecordFileError();
    return false;
  }
  std::string value;
  for (int n = 1; n <= info.fieldCount; ++n) {
    files.DbGetField(files.clientFile, n, files.RecordBuffer, value);
    out.fields.push_back(value);
  }
  files.RecordFileStatus = 0;
  return true;
}

}  // namespace book
