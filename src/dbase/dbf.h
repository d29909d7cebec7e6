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
//
// Reading: a record read by number comes from a shared mapping of the file,
// so a walk in key order costs no system call per record; the mapping is
// the page cache the writes go to, so it never shows an old record, and it
// is made again larger when the file has grown past it. A handle on a file
// replaced by a rename keeps the file it opened, as a descriptor does.
// The scan of a whole file in record order (which should not keep the file
// resident) reads blocks of records by transfers: measured, that is faster
// than mapping each stretch in and letting it go again. Another program
// that cuts the file short makes no read fault the process: the handle
// finds out at its next read and reads by transfers from then on (a record
// past the new end is then a read error). Where a file cannot be mapped
// each handle holds one window of consecutive records read in one
// transfer. Every handle open on
// the same file (found by its identity, not its name) shares one DbfShared:
// the record count, and the list of handles whose windows a write through
// any of them patches, so no handle ever reads a record older than the last
// write or misses an append.
//
// Writing: one write call per record. An append writes the record and the
// end mark in one call and then stores the new count into the mapped header.
#include <cstdint>
#include <filesystem>
#include <memory>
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
  // What the file itself holds against its header: a count that runs ahead
  // of the records (recordCount is then the records really there), and
  // bytes of a record cut off at the end.
  double storedCount = 0;
  bool partialRecord = false;
};

// Consecutive records of one file, as one read brought them.
class RecordWindow {
 public:
  bool covers(std::uint32_t number) const { return number >= first_ && number - first_ < count_; }
  std::uint32_t end() const { return first_ + count_; }
  bool empty() const { return count_ == 0; }
  std::string_view record(std::uint32_t number, std::size_t length) const {
    return std::string_view(bytes_).substr(std::size_t(number - first_) * length, length);
  }
  // The bytes of `count` records from `first`, to be filled by one read.
  char* prepare(std::uint32_t first, std::uint32_t count, std::size_t length);
  void settle(std::size_t bytesRead, std::size_t length);
  // A record written: the window's copy becomes the new bytes.
  void patch(std::uint32_t number, std::string_view bytes);

 private:
  std::string bytes_;
  std::uint32_t first_ = 0;
  std::uint32_t count_ = 0;
};

// The header of a new file: the fields as given (names already in capitals,
// offsets set), `count` records, last updated `today`, the terminator; the
// records start right after it.
std::string newHeader(const std::vector<DbField>& fields, std::uint32_t count, platform::CivilDate today);

class DbfTable;

// What every handle open on one file has in common.
struct DbfShared {
  std::uint32_t count = 0;
  std::vector<DbfTable*> tables;
};

class DbfTable {
 public:
  DbfTable();
  ~DbfTable();
  DbfTable(const DbfTable&) = delete;
  DbfTable& operator=(const DbfTable&) = delete;

  static constexpr int MaxFields = 128;
  static constexpr int MaxRecordLength = 4000;

  int open(const std::filesystem::path& path);
  int create(const std::filesystem::path& path);
  // asRead: the field of a file already read (a copy of its layout), whose
  // character width may pass 254 in the two-byte form and whose record may
  // pass MaxRecordLength, up to what the header can say.
  int addField(std::string_view name, char type, int width, int decimals, bool asRead = false);
  int endCreate(platform::CivilDate today);
  int close(platform::CivilDate today);

  DbFileInfo info() const;
  const std::filesystem::path& path() const { return path_; }
  bool defining() const { return defining_; }
  const std::vector<DbField>& fields() const { return fields_; }
  int recordLength() const { return recordLength_; }
  std::uint32_t recordCount() const { return shared_->count; }
  // Known once the file is open (or created); equal for two handles on one file.
  const platform::FileIdentity& identity() const { return identity_; }
  // From now on this handle shares count and writes with `other`, an open
  // handle on the same file.
  void shareWith(DbfTable& other);

  // Reads ahead only when reading on from the window's end (or from record
  // 1); a jump, as a walk in key order makes, reads the one record.
  int read(std::uint32_t number, std::string& buffer);
  // Record `number` as a view into the file's mapping (into the window when
  // the file does not map), for a reader in any order that copies nothing.
  // The view lasts until the next read, scan, view or write on this handle.
  int view(std::uint32_t number, std::string_view& record);
  // A hint that record `number` is wanted soon: its bytes start on their way
  // into the processor's cache while the reader works on others, so a walk
  // that knows its next records waits for memory once, not once per record.
  // Only its first `bytes` when the reader reads no further (0: all).
  void prefetch(std::uint32_t number, std::size_t bytes = 0) const;
  // The views' pages let go (see FileMapping::letGo), for a reader that
  // viewed much of a large file and is done with it.
  void letGoOfViews() { mapping_.letGo(); }
  // Record `number` as a view into the window, which on a miss is refilled
  // with a large block of records from `number` on: the reader of a whole
  // file in record order. The view lasts until the next read on this handle.
  int scan(std::uint32_t number, std::string_view& record);
  // number 1 ... count overwrites; 0 or count + 1 appends and becomes the
  // new record's number.
  int write(std::uint32_t& number, const std::string& buffer, platform::CivilDate today);

  // 1-based field number, or 0 and a name (compared without case); 0 = none.
  int fieldNumber(int number, std::string_view name) const;

 private:
  int writeHeaderCounts(platform::CivilDate today);
  int fill(std::uint32_t number, std::size_t bytes);
  // Where record `number` starts in the file (count + 1: the end mark).
  std::uint64_t offsetOf(std::uint32_t number) const {
    return std::uint64_t(headerLength_) + std::uint64_t(number - 1) * std::uint64_t(recordLength_);
  }
  void leaveShare();
  // True once the mapping reaches `end` bytes into the file.
  bool mapThrough(std::uint64_t end);
  // True (and the mapping let go) once the file was cut short under it;
  // with `end`, also when the record at [at, end) is past the file's end.
  bool mappingCut(std::uint64_t at = 0, std::uint64_t end = 0);
  void putHeaderCounts(char* into, platform::CivilDate today);

  platform::DiskFile file_;
  std::filesystem::path path_;
  std::filesystem::path buildPath_;
  bool defining_ = false;
  bool changed_ = false;
  std::vector<DbField> fields_;
  std::shared_ptr<DbfShared> shared_;
  platform::FileIdentity identity_;
  std::uint32_t storedCount_ = 0;
  bool partialRecord_ = false;
  int headerLength_ = 0;
  int recordLength_ = 1;
  platform::CivilDate lastUpdate_;

  RecordWindow window_;
  platform::FileMapping mapping_;
  bool unmappable_ = false;
  std::string appendBytes_;  // the record and end mark of an append
};

}  // namespace dbase
