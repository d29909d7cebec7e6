#pragma once
// The record-file layer: up to 40 open record files and 40 open indexes,
// each known by a handle number (0 = closed), and the operations the program
// performs on them. Every operation sets RecordFileStatus and returns it.
// Record numbers are 1-based and held as doubles, as the program keeps them.
//
// The layer has no screen: failures are only status codes, which the
// program's error screen explains.
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "dbase/dbf.h"
#include "dbase/key_expression.h"
#include "dbase/ndx.h"
#include "dbase/status.h"

namespace dbase {

using Handle = int;

struct DbFieldInfoResult {
  std::string name;
  char type = 'C';
  int width = 0;
  int decimals = 0;
};

struct NdxInfoResult {
  std::string expression;
  int keyLength = 0;
  bool unique = false;
  // What the tree holds, for telling an index that no longer fits its file.
  std::size_t entryCount = 0;
  std::uint32_t highestRecord = 0;
};

class RecordLayer {
 public:
  static constexpr int MaxHandles = 40;
  // The date written as a file's last update (the program's working date).
  explicit RecordLayer(std::function<platform::CivilDate()> workingDate);
  virtual ~RecordLayer();
  RecordLayer(const RecordLayer&) = delete;
  RecordLayer& operator=(const RecordLayer&) = delete;

  int RecordFileStatus = 0;

  // --- record files ---
  int DbOpen(const std::filesystem::path& file, Handle& handle);
  int DbCreate(const std::filesystem::path& file, int fileType, Handle& handle);
  int DbAddField(Handle handle, std::string_view name, char type, int width, int decimals);
  // A field as a file already read holds it (see DbfTable::addField).
  int DbAddFieldAsRead(Handle handle, std::string_view name, char type, int width, int decimals);
  int DbEndCreate(Handle handle);
  int DbInfo(Handle handle, DbFileInfo& info);
  int DbRead(Handle handle, double recordNumber, std::string& buffer);
  // The sequential reader: record `recordNumber` as a view into a block of
  // many records that one read fetched, so reading a whole file in record
  // order costs about one pass over it. The view holds the raw record (flag
  // first) until the next DbRead, DbScan or DbClose on this handle; writes
  // through any handle of the file show in it at once. Statuses as DbRead.
  // For record order only: a record outside the block refetches a whole
  // block, so a walk in key order reads with DbRead instead.
  int DbScan(Handle handle, double recordNumber, std::string_view& record);
  // Record `recordNumber` in any order as a view that copies nothing (into
  // the file's mapping), which lasts until the next DbRead, DbScan, DbView or
  // DbClose on this handle. Statuses as DbRead.
  int DbView(Handle handle, double recordNumber, std::string_view& record);
  // A hint that the record, or its first `bytes`, is read soon (see
  // DbfTable::prefetch); never fails.
  void DbPrefetch(Handle handle, double recordNumber, std::size_t bytes = 0);
  // The pages DbView brought into this process let go (the file's page
  // cache keeps them); the views taken so far end. Never fails.
  void DbLetGoOfViews(Handle handle);
  int DbWrite(Handle handle, double& recordNumber, const std::string& buffer);
  // By field number, or by name with field number 0.
  int DbGetField(Handle handle, int fieldNumber, std::string_view fieldName, const std::string& buffer,
                 std::string& value);
  int DbGetField(Handle handle, int fieldNumber, const std::string& buffer, std::string& value) {
    return DbGetField(handle, fieldNumber, {}, buffer, value);
  }
  int DbGetField(Handle handle, std::string_view fieldName, const std::string& buffer, std::string& value) {
    return DbGetField(handle, 0, fieldName, buffer, value);
  }
  int DbPutField(Handle handle, int fieldNumber, std::string_view fieldName, std::string_view value,
                 std::string& buffer);
  int DbPutField(Handle handle, int fieldNumber, std::string_view value, std::string& buffer) {
    return DbPutField(handle, fieldNumber, {}, value, buffer);
  }
  int DbPutField(Handle handle, std::string_view fieldName, std::string_view value, std::string& buffer) {
    return DbPutField(handle, 0, fieldName, value, buffer);
  }
  int DbFieldInfo(Handle handle, int fieldNumber, DbFieldInfoResult& info);
  int DbClose(Handle& handle);

  // --- indexes ---
  int NdxOpen(const std::filesystem::path& file, Handle& handle);
  int NdxCreate(const std::filesystem::path& file, std::string_view expression, int keyLength, bool unique,
                Handle& handle);
  int NdxInfo(Handle handle, NdxInfoResult& info);
  int NdxCompileKey(Handle recordFile, std::string_view expression, CompiledKey& key);
  int NdxEvalKey(const CompiledKey& key, double recordNumber, std::string_view buffer, std::string& keyText);
  int NdxAdd(Handle handle, std::string_view key, double recordNumber);
  // Fills a newly created, empty index with all its entries at once (see
  // NdxIndex::build); on a unique index `dropped` receives the record
  // numbers whose keys an earlier record already had.
  int NdxBuild(Handle handle, const NdxEntries& entries, std::vector<std::uint32_t>& dropped);
  int NdxDelete(Handle handle, std::string_view key, double recordNumber);
  // A record's entry moved from one key to another in one change (see
  // NdxIndex::replace).
  int NdxReplace(Handle handle, std::string_view oldKey, std::string_view newKey, double recordNumber);
  // move: -2 first, -1 previous, 0 seek (key is the text sought), 1 next, 2 last.
  int NdxMove(Handle handle, std::string& key, double& recordNumber, int move);
  int NdxClose(Handle& handle);

  static std::string DbErrorText(int code) { return dbase::DbErrorText(code); }

  bool isOpenDb(Handle handle) const { return db(handle) != nullptr; }
  bool isOpenNdx(Handle handle) const { return ndx(handle) != nullptr; }
  // The file an open record file or index was opened or created as (empty
  // when closed).
  std::filesystem::path dataPath(Handle handle) const;
  std::filesystem::path indexPath(Handle handle) const;
  // Closes every open file, ignoring failures (the end of a run).
  void closeEverything();

 protected:
  platform::CivilDate today() const { return workingDate_(); }

 private:
  int set(int code) { return RecordFileStatus = code; }
  DbfTable* db(Handle handle) const;
  int fieldOf(Handle handle, int fieldNumber, std::string_view fieldName, std::size_t bufferSize,
              const DbField*& field) const;
  NdxIndex* ndx(Handle handle) const;

  std::function<platform::CivilDate()> workingDate_;
  std::array<std::unique_ptr<DbfTable>, MaxHandles> dbs_;
  std::array<std::unique_ptr<NdxIndex>, MaxHandles> ndxs_;
};

}  // namespace dbase
