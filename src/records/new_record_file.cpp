/*
 * Lays out a record file from its kind's schema, collects records in an in-memory image and
 * carries them through a side file to the final name. Calls run begin, append, finish, then place,
 * or flush when the caller does the rename itself. A held image_ marks work not yet in place, and
 * the destructor discards on that sign. A failure in append, finish or flush goes through failed,
 * which drops the image and the side file, so only a new begin can start again.
 */
#include "records/new_record_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "dbase/dbf_image.h"
#include "platform/disk_file.h"
#include "platform/files.h"
#include "records/record_files.h"
#include "records/schemas.h"

namespace records {

NewRecordFile::NewRecordFile(RecordFiles& files, std::string baseName)
    : files_(files), baseName_(std::move(baseName)) {}

NewRecordFile::~NewRecordFile() {
  if (image_) discard();
}

std::string NewRecordFile::fileName() const { return files_.dataFileName(baseName_); }

std::string NewRecordFile::sideFileName() const { return files_.dataFileName(SideBaseName(baseName_)); }

bool NewRecordFile::begin(std::size_t expected) {
  const std::filesystem::path side = files_.pathOf(sideFileName());
  if (platform::fileExists(side)) platform::deleteFile(side);
  std::vector<dbase::DbField> fields;
  // Byte 0 is the deletion flag, so fields start at 1 and offset ends as the full record length:
  // widths 8 and 30 give offsets 1 and 9 and a blank of 39 bytes.
  int offset = 1;
  for (const SchemaField& f : SchemaOf(FileKindLetter(baseName_))) {
    fields.push_back({f.name, f.type, f.width, 0, offset});
    offset += f.width;
  }
  if (fields.empty()) {
    files_.ShowWriteFailure(fileName(), EINVAL);
    return false;
  }
  FieldList list;
  for (const dbase::DbField& f : fields) list.push_back({f.name, f.type, f.width, 0, f.offset});
  blank_ = Record(std::make_shared<FieldList>(std::move(list)), std::string(static_cast<std::size_t>(offset), ' '), 0);
  // The header's date is the day the file is written, as a file closed by
  // the record layer gets.
  image_ = std::make_unique<dbase::DbfImage>(fields, files_.toolkit().clock().systemDate());
  // Clamped before the narrowing cast, which would otherwise wrap a larger count round to a small
  // one.
  image_->reserve(static_cast<std::uint32_t>(std::min<std::size_t>(expected, UINT32_MAX)));
  flushed_ = false;
  return true;
}

Record NewRecordFile::blank() const { return blank_; }

bool NewRecordFile::append(const RecordView& record) {
  if (image_ && image_->append(record.raw())) return true;
  return failed(EINVAL);
}

bool NewRecordFile::finish() {
  if (!image_) return failed(EBADF);
  if (const platform::FileResult r = side_.write(files_.pathOf(sideFileName()), image_->bytes()); !r.ok())
    return failed(r.error);
  return true;
}

bool NewRecordFile::flush() {
  // place calls this again after a caller's own flush; the flag lets the second call return at
  // once.
  if (flushed_) return true;
  if (const platform::FileResult r = side_.flush(); !r.ok()) return failed(r.error);
  flushed_ = true;
  return true;
}

bool NewRecordFile::place() {
  if (!flush()) return false;
  if (const platform::FileResult r = platform::renameFile(files_.pathOf(sideFileName()), files_.pathOf(fileName()));
      !r.ok())
    return failed(r.error);
  // Dropping the image tells the destructor that nothing is left to discard. A failed directory
  // sync below therefore returns false with the new file already under its name.
  image_.reset();
  // Renamed: what is left to fail is only whether the new name is durable.
  if (const platform::FileResult r = platform::syncDirectory(files_.directory()); !r.ok()) {
    files_.ShowWriteFailure(fileName(), r.error);
    return false;
  }
  return true;
}

bool NewRecordFile::failed(int error) {
  files_.ShowWriteFailure(fileName(), error);
  discard();
  return false;
}

void NewRecordFile::discard() {
  image_.reset();
  if (side_.isOpen()) side_.flush();
  const std::filesystem::path side = files_.pathOf(sideFileName());
  if (platform::fileExists(side)) platform::deleteFile(side);
}

}  // namespace records
