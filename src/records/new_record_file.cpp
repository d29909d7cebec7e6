#include "records/new_record_file.h"

#include "platform/disk_file.h"
#include "platform/files.h"
#include "records/record_files.h"
#include "records/schemas.h"

namespace records {

namespace status = dbase::status;

NewRecordFile::NewRecordFile(RecordFiles& files, std::string baseName)
    : files_(files), baseName_(std::move(baseName)) {}

NewRecordFile::~NewRecordFile() { discard(); }

std::string NewRecordFile::fileName() const { return files_.dataFileName(baseName_); }

bool NewRecordFile::begin() {
  const std::string side = SideBaseName(baseName_);
  const std::filesystem::path sidePath = files_.pathOf(files_.dataFileName(side));
  if (platform::fileExists(sidePath)) platform::deleteFile(sidePath);
  files_.CreateDataFile(side);
  if (files_.RecordFileStatus != status::Ok) return false;
  files_.CurrentFileName = fileName();
  if (files_.DbOpen(sidePath, data_) != status::Ok) {
    files_.ShowRecordFileError();
    platform::deleteFile(sidePath);
    return false;
  }
  auto fields = std::make_shared<FieldList>();
  int offset = 1;
  for (const SchemaField& f : SchemaOf(FileKindLetter(baseName_))) {
    fields->push_back({f.name, f.type, f.width, 0, offset});
    offset += f.width;
  }
  blank_ = Record(std::move(fields), std::string(static_cast<std::size_t>(offset), ' '), 0);
  return true;
}

Record NewRecordFile::blank() const { return blank_; }

bool NewRecordFile::append(const Record& record) {
  double number = 0;
  files_.CurrentFileName = fileName();
  if (files_.DbWrite(data_, number, record.raw()) == status::Ok) return true;
  files_.ShowRecordFileError();
  discard();
  return false;
}

bool NewRecordFile::finish() {
  files_.CurrentFileName = fileName();
  if (files_.DbClose(data_) == status::Ok) return true;
  files_.ShowRecordFileError();
  discard();
  return false;
}

bool NewRecordFile::place() {
  files_.CurrentFileName = fileName();
  files_.RecordFileStatus =
      platform::replaceFile(files_.pathOf(files_.dataFileName(SideBaseName(baseName_))), files_.pathOf(fileName()));
  if (files_.RecordFileStatus == status::Ok) return true;
  files_.ShowRecordFileError();
  discard();
  return false;
}

void NewRecordFile::discard() {
  if (data_ != 0) files_.DbClose(data_);
  const std::filesystem::path side = files_.pathOf(files_.dataFileName(SideBaseName(baseName_)));
  if (platform::fileExists(side)) platform::deleteFile(side);
  files_.RecordFileStatus = status::Ok;
}

}  // namespace records
