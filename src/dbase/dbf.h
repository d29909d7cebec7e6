#pragma once
// One open dBASE III record file (.DBF, no memo): the header with its
// last-update date and record count, the 32-byte field descriptors, the
// fixed-length records after their deletion flag, the 0x1A end mark.
//
// Crash safety: a new file is built under a side name and moved over the
// target only once its header is complete. An overwrite rewrites one record
// in place; an append writes the record and the end mark first and then the
// header count, so the count never runs ahead of the records and lags behind
// them only while the append is in flight.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/disk_file.h"

namespace dbase {

struct DbField {
  std::string name;
  char type = 'C';
  int width = 0;
  int decimals = 0;
  int offset = 0;  // within the record, after the flag
};

struct DbFileInfo {
  double recordCount = 0;
  int fieldCount = 0;
  int recordLength = 0;  // flag included
  int fileType = 3;
  platform::CivilDate lastUpdate;
};

class DbfTable {
 public:
  static constexpr int MaxFields = 128;
  static constexpr int MaxRecordLength = 4000;

  int open(const std::filesystem::path& path);
  int create(const std::filesystem::path& path);
  int addField(std::string_view name, char type, int width, int decimals);
  int endCreate(platform::CivilDate today);
  int close(platform::CivilDate today);

  DbFileInfo info() const;
  const std::filesystem::path& path() const { return path_; }
  bool defining() const { return defining_; }
  const std::vector<DbField>& fields() const { return fields_; }
  int recordLength() const { return recordLength_; }
  std::uint32_t recordCount() const { return count_; }

  int read(std::uint32_t number, std::string& buffer);
  // number 1 ... count overwrites; 0 or count + 1 appends and becomes the
  // new record's number.
  int write(std::uint32_t& number, const std::string& buffer, platform::CivilDate today);

  // 1-based field number, or 0 and a name (compared without case); 0 = none.
  int fieldNumber(int number, std::string_view name) const;

 private:
  int writeHeaderCounts(platform::CivilDate today);
  std::string headerBytes(platform::CivilDate today) const;

  platform::DiskFile file_;
  std::filesystem::path path_;
  std::filesystem::path buildPath_;
  bool defining_ = false;
  bool changed_ = false;
  std::vector<DbField> fields_;
  std::uint32_t count_ = 0;
  int headerLength_ = 0;
  int recordLength_ = 1;
  std::uint8_t version_ = 3;
  platform::CivilDate lastUpdate_;

  // Read-ahead window for reading a file in record order.
  std::string window_;
  std::uint32_t windowFirst_ = 0;  // record number of the window's first record
  std::uint32_t windowCount_ = 0;
};

}  // namespace dbase
