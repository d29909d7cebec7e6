/*
 * Builds the whole file in one string: the constructor lays down a header with count 0, append
 * adds records behind it, and the first bytes() call completes and closes the image.
 */
#include "dbase/dbf_image.h"

#include "dbase/little_endian.h"

namespace dbase {

DbfImage::DbfImage(const std::vector<DbField>& fields, platform::CivilDate today)
    : bytes_(newHeader(fields, 0, today)) {
  for (const DbField& f : fields) recordLength_ += f.width;
}

bool DbfImage::append(std::string_view record) {
  if (finished_ || record.size() != static_cast<std::size_t>(recordLength_)) return false;
  bytes_.append(record);
  ++count_;
  return true;
}

void DbfImage::reserve(std::uint32_t records) {
  bytes_.reserve(bytes_.size() + std::size_t(records) * std::size_t(recordLength_) + 1);
}

const std::string& DbfImage::bytes() {
  if (!finished_) {
    // The count, at byte 4 of the header, is known only now.
    le::put32(bytes_.data() + 4, count_);
    bytes_.push_back(0x1A);
    finished_ = true;
  }
  return bytes_;
}

}  // namespace dbase
