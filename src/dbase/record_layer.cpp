/*
 * Keeps the open record files and indexes in two fixed arrays of slots and turns calls made with
 * handle numbers into calls on the DbfTable or NdxIndex in the slot. An operation finds its object
 * through db() or ndx(), checks handle, record number and buffer before the object sees them, and
 * passes the result through set(), so that RecordFileStatus and the return value agree. The two
 * arrays are numbered separately, so handle 1 can be a record file and an index at once. The slots
 * own their objects, and closing a handle destroys the object and frees the slot.
 */
#include "dbase/record_layer.h"

#include <cmath>
#include <new>

namespace dbase {

namespace {

// A record number as the files hold it; false for fractions, negatives and
// numbers past 32 bits.
bool toRecordNumber(double value, std::uint32_t& out) {
  // Written as !(value >= 0) so that NaN, which fails every comparison, is refused too. The upper
  // limit must be tested before the cast, because converting a double outside the target's range
  // is undefined. For example 12.5 fails since its floor is 12, while 0 passes, so callers that
  // need a real record test for 0 themselves.
  if (!(value >= 0) || value > 4294967295.0 || std::floor(value) != value) return false;
  out = static_cast<std::uint32_t>(value);
  return true;
}

template <class T>
int freeSlot(const std::array<std::unique_ptr<T>, RecordLayer::MaxHandles>& slots) {
  // The lowest free slot wins, so handle numbers are reused: with 1, 2 and 3 open, closing 2 makes
  // the next open return 2. A copy of a closed handle may therefore name another file later.
  for (int i = 0; i < RecordLayer::MaxHandles; ++i)
    if (!slots[std::size_t(i)]) return i;
  return -1;
}

// Opens a file of the kind T into the first free slot; the handle is the
// slot number + 1, or 0 when the open failed.
template <typename T>
int openInSlot(std::array<std::unique_ptr<T>, RecordLayer::MaxHandles>& slots,
               const std::filesystem::path& file, Handle& handle) {
  handle = 0;
  const int slot = freeSlot(slots);
  if (slot < 0) return status::TooManyOpenFiles;
  try {
    auto opened = std::make_unique<T>();
    // The object enters the slot only after a successful open. On a failure it is destroyed here,
    // and the slot stays free.
    if (int rc = opened->open(file)) return rc;
    slots[std::size_t(slot)] = std::move(opened);
  } catch (const std::bad_alloc&) {
    return status::OutOfMemory;
  }
  handle = slot + 1;
  return status::Ok;
}

}  // namespace

// The function is kept and called anew for each write, end of creation and close, so a working
// date changed during the run takes effect at once. It must stay callable until the destructor has
// run, since closing record files there asks for the date.
RecordLayer::RecordLayer(std::function<platform::CivilDate()> workingDate) : workingDate_(std::move(workingDate)) {}

RecordLayer::~RecordLayer() { closeEverything(); }

// Handles run from 1 to MaxHandles and slots from 0, so handle 40 is slot 39. A null result covers
// both a number out of range and an empty slot. The table still belongs to the slot, and the
// pointer ends with DbClose.
DbfTable* RecordLayer::db(Handle handle) const {
  if (handle < 1 || handle > MaxHandles) return nullptr;
  return dbs_[std::size_t(handle - 1)].get();
}

NdxIndex* RecordLayer::ndx(Handle handle) const {
  if (handle < 1 || handle > MaxHandles) return nullptr;
  return ndxs_[std::size_t(handle - 1)].get();
}

int RecordLayer::DbOpen(const std::filesystem::path& file, Handle& handle) {
  if (int rc = openInSlot(dbs_, file, handle)) return set(rc);
  // A second handle on a file already open shares its count and its writes.
  DbfTable* opened = db(handle);
  // The new table is already in its slot, so the search must pass over it or it would be shared
  // with itself. Tables still being defined are passed over as well. The first match is enough.
  for (const auto& other : dbs_)
    if (other && other.get() != opened && !other->defining() && other->identity() == opened->identity()) {
      opened->shareWith(*other);
      break;
    }
  return set(status::Ok);
}

int RecordLayer::DbCreate(const std::filesystem::path& file, int fileType, Handle& handle) {
  // Cleared before any check, so that a caller never keeps an old handle number after a failed
  // creation.
  handle = 0;
  if (fileType != 3) return set(status::WrongFileType);
  const int slot = freeSlot(dbs_);
  if (slot < 0) return set(status::TooManyOpenFiles);
  auto table = std::make_unique<DbfTable>();
  if (int rc = table->create(file)) return set(rc);
  dbs_[std::size_t(slot)] = std::move(table);
  handle = slot + 1;
  return set(status::Ok);
}

// Fields are added between DbCreate and DbEndCreate, on the handle that DbCreate gave.
int RecordLayer::DbAddField(Handle handle, std::string_view name, char type, int width, int decimals) {
  DbfTable* t = db(handle);
  if (!t) return set(status::InvalidHandle);
  return set(t->addField(name, type, width, decimals));
}

int RecordLayer::DbAddFieldAsRead(Handle handle, std::string_view name, char type, int width, int decimals) {
  DbfTable* t = db(handle);
  if (!t) return set(status::InvalidHandle);
  return set(t->addField(name, type, width, decimals, true));
}

int RecordLayer::DbEndCreate(Handle handle) {
  DbfTable* t = db(handle);
  if (!t) return set(status::InvalidHandle);
  return set(t->endCreate(today()));
}

int RecordLayer::DbInfo(Handle handle, DbFileInfo& info) {
  DbfTable* t = db(handle);
  if (!t) return set(status::InvalidHandle);
  info = t->info();
  return set(status::Ok);
}

namespace {

// A read of record `recordNumber` of an open file, once the handle and the
// number are checked.
template <class Read>
int readRecord(DbfTable* t, double recordNumber, Read read) {
  // The handle is checked before the number, so a closed file reports InvalidHandle even when the
  // record number is bad as well. Zero reaches the table, whose own status then decides.
  if (!t) return status::InvalidHandle;
  std::uint32_t n = 0;
  if (!toRecordNumber(recordNumber, n)) return status::BadRecordNumber;
  return read(*t, n);
}

}  // namespace

int RecordLayer::DbRead(Handle handle, double recordNumber, std::string& buffer) {
  return set(readRecord(db(handle), recordNumber, [&](DbfTable& t, std::uint32_t n) { return t.read(n, buffer); }));
}

int RecordLayer::DbScan(Handle handle, double recordNumber, std::string_view& record) {
  return set(readRecord(db(handle), recordNumber, [&](DbfTable& t, std::uint32_t n) { return t.scan(n, record); }));
}

int RecordLayer::DbView(Handle handle, double recordNumber, std::string_view& record) {
  return set(readRecord(db(handle), recordNumber, [&](DbfTable& t, std::uint32_t n) { return t.view(n, record); }));
}

// Being only a hint, it ignores a closed handle or a bad number and leaves RecordFileStatus as the
// last real operation set it.
void RecordLayer::DbPrefetch(Handle handle, double recordNumber, std::size_t bytes) {
  std::uint32_t n = 0;
  if (const DbfTable* t = db(handle); t && toRecordNumber(recordNumber, n)) t->prefetch(n, bytes);
}

void RecordLayer::DbLetGoOfViews(Handle handle) {
  if (DbfTable* t = db(handle)) t->letGoOfViews();
}

int RecordLayer::DbWrite(Handle handle, double& recordNumber, const std::string& buffer) {
  DbfTable* t = db(handle);
  if (!t) return set(status::InvalidHandle);
  std::uint32_t n = 0;
  if (!toRecordNumber(recordNumber, n)) return set(status::BadRecordNumber);
  if (int rc = t->write(n, buffer, today())) return set(rc);
  // Handed back only after success, so a failed write leaves the caller's number as it was.
  recordNumber = n;
  return set(status::Ok);
}

// The field by number (or, with 0, by name) of an open file whose record
// buffer has the file's record length.
int RecordLayer::fieldOf(Handle handle, int fieldNumber, std::string_view fieldName, std::size_t bufferSize,
                         const DbField*& field) const {
  const DbfTable* t = db(handle);
  if (!t) return status::InvalidHandle;
  // The table answers with a 1-based field number, or 0 for no such field. The 0 must be caught
  // before the subtraction below, which would otherwise index far outside the list.
  const int f = t->fieldNumber(fieldNumber, fieldName);
  if (f == 0) return status::FieldNotFound;
  // Field offsets count from the start of a whole record, so get and put work only on a buffer of
  // exactly that length. This check is what lets both callers use offset and width without testing
  // them again.
  if (bufferSize != std::size_t(t->recordLength())) return status::BufferLength;
  field = &t->fields()[std::size_t(f - 1)];
  return status::Ok;
}

int RecordLayer::DbGetField(Handle handle, int fieldNumber, std::string_view fieldName, const std::string& buffer,
                            std::string& value) {
  const DbField* field = nullptr;
  if (int rc = fieldOf(handle, fieldNumber, fieldName, buffer.size(), field)) return set(rc);
  value.assign(buffer, std::size_t(field->offset), std::size_t(field->width));
  return set(status::Ok);
}

int RecordLayer::DbPutField(Handle handle, int fieldNumber, std::string_view fieldName, std::string_view value,
                            std::string& buffer) {
  const DbField* field = nullptr;
  if (int rc = fieldOf(handle, fieldNumber, fieldName, buffer.size(), field)) return set(rc);
  // The value is neither padded nor cut: for a field of width 8, a text of 5 characters gives
  // FieldLength and leaves the buffer alone. Equal lengths also keep the replacement from shifting
  // the fields behind it.
  if (value.size() != std::size_t(field->width)) return set(status::FieldLength);
  buffer.replace(std::size_t(field->offset), value.size(), value);
  return set(status::Ok);
}

int RecordLayer::DbFieldInfo(Handle handle, int fieldNumber, DbFieldInfoResult& info) {
  DbfTable* t = db(handle);
  if (!t) return set(status::InvalidHandle);
  // Only numbers are accepted here, from 1 to the field count; 0 does not mean a look-up by name
  // as it does in DbGetField.
  if (fieldNumber < 1 || fieldNumber > static_cast<int>(t->fields().size())) return set(status::FieldNotFound);
  const DbField& f = t->fields()[std::size_t(fieldNumber - 1)];
  info = {f.name, f.type, f.width, f.decimals};
  return set(status::Ok);
}

int RecordLayer::DbClose(Handle& handle) {
  DbfTable* t = db(handle);
  if (!t) return set(status::InvalidHandle);
  // The slot is emptied and the handle zeroed even when closing reports a failure, so a close
  // cannot be tried again. The status has to be saved first because the table is gone by the time
  // it is returned.
  const int rc = t->close(today());
  dbs_[std::size_t(handle - 1)].reset();
  handle = 0;
  return set(rc);
}

int RecordLayer::NdxOpen(const std::filesystem::path& file, Handle& handle) {
  return set(openInSlot(ndxs_, file, handle));
}

int RecordLayer::NdxCreate(const std::filesystem::path& file, std::string_view expression, int keyLength, bool unique,
                           Handle& handle) {
  handle = 0;
  const int slot = freeSlot(ndxs_);
  if (slot < 0) return set(status::TooManyOpenFiles);
  auto index = std::make_unique<NdxIndex>();
  if (int rc = index->create(file, expression, keyLength, unique)) return set(rc);
  ndxs_[std::size_t(slot)] = std::move(index);
  handle = slot + 1;
  return set(status::Ok);
}

int RecordLayer::NdxInfo(Handle handle, NdxInfoResult& info) {
  NdxIndex* x = ndx(handle);
  if (!x) return set(status::InvalidHandle);
  info = {x->expression(), x->keyLength(), x->unique(), x->entryCount(), x->highestRecord()};
  return set(status::Ok);
}

// The file only supplies its field list and record length; the compiled key is then evaluated by
// NdxEvalKey without a handle.
int RecordLayer::NdxCompileKey(Handle recordFile, std::string_view expression, CompiledKey& key) {
  DbfTable* t = db(recordFile);
  if (!t) return set(status::InvalidHandle);
  return set(CompileKeyExpression(expression, t->fields(), t->recordLength(), key));
}

int RecordLayer::NdxEvalKey(const CompiledKey& key, double /*recordNumber*/, std::string_view buffer,
                            std::string& keyText) {
  if (!key.compiled()) return set(status::ExprEmpty);
  // The key was compiled for one record layout, so a buffer of another length is refused before
  // EvaluateKey reads from it.
  if (buffer.size() != std::size_t(key.recordLength)) return set(status::BufferLength);
  EvaluateKey(key, buffer, keyText);
  return set(status::Ok);
}

int RecordLayer::NdxAdd(Handle handle, std::string_view key, double recordNumber) {
  NdxIndex* x = ndx(handle);
  if (!x) return set(status::InvalidHandle);
  std::uint32_t n = 0;
  // Record numbers start at 1, so an entry for 0 could point to no record.
  if (!toRecordNumber(recordNumber, n) || n == 0) return set(status::BadRecordNumber);
  try {
    return set(x->add(key, n));
  } catch (const std::bad_alloc&) {
    return set(status::OutOfMemory);
  }
}

int RecordLayer::NdxBuild(Handle handle, const NdxEntries& entries, std::vector<std::uint32_t>& dropped) {
  NdxIndex* x = ndx(handle);
  if (!x) return set(status::InvalidHandle);
  // Running out of memory becomes a status here, as in NdxAdd and NdxReplace, so that callers have
  // one way to learn of it.
  try {
    return set(x->build(entries, dropped));
  } catch (const std::bad_alloc&) {
    return set(status::OutOfMemory);
  }
}

int RecordLayer::NdxDelete(Handle handle, std::string_view key, double recordNumber) {
  NdxIndex* x = ndx(handle);
  if (!x) return set(status::InvalidHandle);
  std::uint32_t n = 0;
  if (!toRecordNumber(recordNumber, n)) return set(status::BadRecordNumber);
  return set(x->remove(key, n));
}

int RecordLayer::NdxReplace(Handle handle, std::string_view oldKey, std::string_view newKey, double recordNumber) {
  NdxIndex* x = ndx(handle);
  if (!x) return set(status::InvalidHandle);
  std::uint32_t n = 0;
  if (!toRecordNumber(recordNumber, n) || n == 0) return set(status::BadRecordNumber);
  try {
    // The same number is given for the old and the new entry: the record stays, and only its key
    // changes.
    return set(x->replace(oldKey, n, newKey, n));
  } catch (const std::bad_alloc&) {
    return set(status::OutOfMemory);
  }
}

int RecordLayer::NdxMove(Handle handle, std::string& key, double& recordNumber, int move) {
  NdxIndex* x = ndx(handle);
  if (!x) return set(status::InvalidHandle);
  std::uint32_t n = 0;
  const int rc = x->move(move, key, n);
  // The caller's record number changes only when the move succeeded; at the end of the index, for
  // instance, it keeps its last value.
  if (rc == status::Ok) recordNumber = n;
  return set(rc);
}

int RecordLayer::NdxClose(Handle& handle) {
  NdxIndex* x = ndx(handle);
  if (!x) return set(status::InvalidHandle);
  const int rc = x->close();
  ndxs_[std::size_t(handle - 1)].reset();
  handle = 0;
  return set(rc);
}

// A plain query: a closed handle gives an empty path, and RecordFileStatus is not touched.
std::filesystem::path RecordLayer::dataPath(Handle handle) const {
  const DbfTable* t = db(handle);
  return t ? t->path() : std::filesystem::path();
}

std::filesystem::path RecordLayer::indexPath(Handle handle) const {
  const NdxIndex* x = ndx(handle);
  return x ? x->path() : std::filesystem::path();
}

void RecordLayer::closeEverything() {
  for (Handle h = 1; h <= MaxHandles; ++h) {
    // Both closes set the handle they are given to 0. Passing h itself would restart the loop, and
    // one shared copy would lose the number before the index is looked up.
    Handle d = h, x = h;
    if (db(d)) DbClose(d);
    if (ndx(x)) NdxClose(x);
  }
}

}  // namespace dbase
