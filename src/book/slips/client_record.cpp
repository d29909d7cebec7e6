/*
 * Copies one client file record into memory and hands out its fields by 1-based number.
 */
#include "book/slips/client_record.h"

namespace book {

const std::string& ClientRecord::field(int n) const {
  // Static, so the reference returned for a number out of range outlives the call.
  static const std::string none;
  return n >= 1 && n <= static_cast<int>(fields.size()) ? fields[static_cast<std::size_t>(n - 1)] : none;
}

bool readClientRecord(records::RecordFiles& files, int record, ClientRecord& out) {
  // Set even when the read fails; fields is then empty.
  out.record = record;
  out.fields.clear();
  const records::Step read = files.clients.read(record);
  if (!read) return false;
  for (int n = 1; n <= read.record.fieldCount(); ++n) out.fields.push_back(read.record.field(n));
  return true;
}

}  // namespace book
