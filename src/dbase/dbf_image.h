#pragma once
// A whole new dBASE III file built in memory, for a file that is written
// once and complete (an archive, the export): its header, its records and
// the end mark, the same bytes DbfTable would leave after creating the file
// and appending the records one by one, handed over for one write.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dbase/dbf.h"

namespace dbase {

class DbfImage {
 public:
  // The fields as DbfTable::addField leaves them (names in capitals, offsets
  // after the flag); the header says the file was last updated `today`.
  DbfImage(const std::vector<DbField>& fields, platform::CivilDate today);

  int recordLength() const { return recordLength_; }
  std::uint32_t count() const { return count_; }
  // One record of recordLength() bytes, deletion flag first; false (and
  // nothing added) for a record of another length.
  bool append(std::string_view record);
  // Room for this many more records, so appending them copies nothing twice.
  void reserve(std::uint32_t records);
  // The file's bytes: the header's count set, the end mark after the last
  // record. Appending after this is not allowed.
  const std::string& bytes();

 private:
  std::string bytes_;
  int recordLength_ = 1;
  std::uint32_t count_ = 0;
  bool finished_ = false;
};

}  // namespace dbase
