#include "records/record_file.h"

#include "dbase/key_expression.h"
#include "platform/dos_error.h"
#include "platform/files.h"
#include "records/field_widths.h"
#include "records/record_files.h"
#include "records/schemas.h"

namespace records {

namespace status = dbase::status;

struct RecordFile::Key {
  dbase::CompiledKey compiled;
};

RecordFile::RecordFile(RecordFiles& files, std::string baseName)
    : files_(files), baseName_(std::move(baseName)), key_(std::make_unique<Key>()) {}

RecordFile::~RecordFile() {
  // The end of a run closes every file without a word; a file object that
  // goes earlier closes its own.
  if (data_ != 0) files_.DbClose(data_);
  if (index_ != 0) files_.NdxClose(index_);
}

std::string RecordFile::fileName() const { return files_.dataFileName(baseName_); }

double RecordFile::count() const {
  dbase::DbFileInfo info;
  if (data_ == 0) return 0;
  const int kept = files_.RecordFileStatus;
  files_.DbInfo(data_, info);
  files_.RecordFileStatus = kept;
  return info.recordCount;
}

int RecordFile::recordLength() const {
  int length = 1;
  for (const FieldSpec& f : fields()) length += f.width;
  return length;
}

const FieldList& RecordFile::fields() const {
  static const FieldList none;
  return fields_ ? *fields_ : none;
}

void RecordFile::fail(int code, bool index) {
  files_.CurrentFileName = index ? files_.indexFileName(baseName_) : files_.dataFileName(baseName_);
  files_.RecordFileStatus = code;
  files_.ShowRecordFileError();
}

// The fields and the key of the data file just opened.
bool RecordFile::attach() {
  dbase::DbFileInfo info;
  files_.DbInfo(data_, info);
  auto list = std::make_shared<FieldList>();
  for (int f = 1; f <= info.fieldCount; ++f) {
    dbase::DbFieldInfoResult d;
    files_.DbFieldInfo(data_, f, d);
    const int offset = list->empty() ? 1 : list->back().offset + list->back().width;
    const int shown = ProgramWidth(FileKindLetter(baseName_), d.name, d.type, d.width);
    list->push_back({d.name, d.type, d.width, d.decimals, offset, shown});
  }
  fields_ = std::move(list);
  key_->compiled = dbase::CompiledKey{};
  const FileKind* kind = KindOf(FileKindLetter(baseName_));
  files_.RecordFileStatus = status::Ok;
  if (kind == nullptr || kind->expression.empty()) return true;
  const std::string_view expression = kind->letter == 'L' ? ClientKeyExpression : kind->expression;
  if (const int rc = CompileProgramKey(files_, data_, kind->letter, expression, key_->compiled)) {
    fail(rc, false);
    close();
    return false;
  }
  return true;
}

bool RecordFile::open() {
  close();
  const FileKind* kind = KindOf(FileKindLetter(baseName_));
  if (kind != nullptr && !kind->expression.empty()) {
    index_ = files_.openIndexFile(baseName_);
    if (files_.RecordFileStatus != status::Ok) {
      index_ = 0;
      return false;
    }
  }
  data_ = files_.openDataFile(baseName_);
  if (files_.RecordFileStatus != status::Ok) {
    data_ = 0;
    close();
    return false;
  }
  return attach();
}

bool RecordFile::openData() {
  close();
  data_ = files_.openDataFile(baseName_);
  if (files_.RecordFileStatus != status::Ok) {
    data_ = 0;
    return false;
  }
  return attach();
}

bool RecordFile::close() {
  bool ok = true;
  if (data_ != 0) {
    if (const int rc = files_.DbClose(data_)) {
      fail(rc, false);
      ok = false;
    }
  }
  if (index_ != 0) {
    if (const int rc = files_.NdxClose(index_)) {
      if (ok) fail(rc, true);
      ok = false;
    }
  }
  data_ = index_ = 0;
  files_.RecordFileStatus = status::Ok;
  return ok;
}

Record RecordFile::blank() const {
  return Record(fields_, std::string(static_cast<std::size_t>(recordLength()), ' '), 0);
}

std::string RecordFile::keyOf(const RecordView& record) const {
  std::string key;
  if (key_->compiled.compiled() && record.raw().size() == std::size_t(key_->compiled.recordLength))
    dbase::EvaluateKey(key_->compiled, record.raw(), key);
  return key;
}

Step RecordFile::read(double n, Report report) {
  const RecordView record = view(n, report);
  if (record.number() == 0) return {};
  return {Outcome::Done, copyOf(record)};
}

RecordView RecordFile::view(double n, Report report) {
  std::string_view raw;
  if (const int rc = files_.DbView(data_, n, raw)) {
    if (report == Report::Shown) fail(rc, false);
    files_.RecordFileStatus = status::Ok;
    return {};
  }
  return RecordView(fields_.get(), raw, n);
}

void RecordFile::prefetch(double n, int lastField) { files_.DbPrefetch(data_, n, bytesThrough(lastField)); }

// The bytes of a record up to the end of a field (0: the whole record).
std::size_t RecordFile::bytesThrough(int lastField) const {
  const FieldList& list = fields();
  if (lastField < 1 || lastField > static_cast<int>(list.size())) return 0;
  const FieldSpec& f = list[static_cast<std::size_t>(lastField - 1)];
  return static_cast<std::size_t>(f.offset + f.width);
}

void RecordFile::letGoOfViews() { files_.DbLetGoOfViews(data_); }

bool RecordFile::forEach(double first, double last, const std::function<bool(const RecordView&)>& visit) {
  std::string_view raw;
  for (double n = first; n <= last; ++n) {
    if (const int rc = files_.DbScan(data_, n, raw)) {
      fail(rc, false);
      return false;
    }
    if (!visit(RecordView(fields_.get(), raw, n))) break;
  }
  return true;
}

bool RecordFile::numbersInKeyOrder(std::vector<double>& numbers) {
  numbers.clear();
  const double records = count();
  std::string key;
  double number = 0;
  for (int rc = files_.NdxMove(index_, key, number, -2);; rc = files_.NdxMove(index_, key, number, 1)) {
    if (rc == status::EndOfIndex) break;
    if (rc != status::Ok) {
      fail(rc, true);
      return false;
    }
    // An entry past the end of the file: a damaged index.
    if (number < 1 || number > records) {
      fail(status::BadRecordNumber, false);
      return false;
    }
    numbers.push_back(number);
  }
  files_.RecordFileStatus = status::Ok;
  return true;
}

bool RecordFile::forEachInKeyOrder(const std::function<bool(const RecordView&)>& visit, int lastField) {
  std::vector<double> numbers;
  if (!numbersInKeyOrder(numbers)) return false;
  const std::size_t bytes = bytesThrough(lastField);
  // Far enough ahead that a record has arrived by the time it is read, near
  // enough that it is still in the cache then.
  constexpr std::size_t Ahead = 8;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (i + Ahead < numbers.size()) files_.DbPrefetch(data_, numbers[i + Ahead], bytes);
    const RecordView record = view(numbers[i]);
    if (record.number() == 0) return false;
    if (!visit(record)) break;
  }
  return true;
}

// The record an index step reached, read; the step's own outcome otherwise.
Step RecordFile::stepTo(int rc, double number) {
  if (rc == status::EndOfIndex) return {Outcome::End, {}};
  if (rc == status::KeyNotFound) return {Outcome::Missing, {}};
  if (rc != status::Ok) {
    fail(rc, true);
    return {};
  }
  return read(number);
}

Step RecordFile::find(std::string_view key) {
  std::string found(key);
  double number = 0;
  const int rc = files_.NdxMove(index_, found, number, 0);
  return stepTo(rc, number);
}

Step RecordFile::move(Move how) {
  std::string key;
  double number = 0;
  const int rc = files_.NdxMove(index_, key, number, static_cast<int>(how));
  return stepTo(rc, number);
}

// Equal keys are ordered by record number and a seek finds the first of
// them: step on to the record's own entry.
bool RecordFile::placeOn(const RecordView& record) {
  const std::string key = keyOf(record);
  std::string found = key;
  double at = 0;
  bool placed = files_.NdxMove(index_, found, at, 0) == status::Ok;
  while (placed && at != record.number() && found == key)
    placed = files_.NdxMove(index_, found, at, 1) == status::Ok;
  files_.RecordFileStatus = status::Ok;
  return placed && at == record.number();
}

void RecordFile::showEnd() {
  fail(status::EndOfIndex, true);
  files_.RecordFileStatus = status::Ok;
}

void RecordFile::showNotFound() {
  fail(status::KeyNotFound, false);
  files_.RecordFileStatus = status::Ok;
}

namespace {

// Whether a record other than `self` holds `key` in a unique index.
bool heldByAnother(dbase::RecordLayer& files, int index, const std::string& key, double self) {
  std::string found = key;
  double at = 0;
  const bool held = files.NdxMove(index, found, at, 0) == status::Ok && found == key && at != self;
  files.RecordFileStatus = status::Ok;
  return held;
}

}  // namespace

// The entry goes in first, under the number the record is about to get: when
// the append then fails the entry is taken out again, and a run cut short
// between the two leaves an entry past the file's records, which the next
// open finds stale.
SaveResult RecordFile::add(Record& record) {
  SaveResult result;
  result.newKey = keyOf(record);
  const bool indexed = index_ != 0 && key_->compiled.compiled();
  const double number = count() + 1;
  if (indexed) {
    dbase::NdxInfoResult info;
    files_.NdxInfo(index_, info);
    if (info.unique && heldByAnother(files_, index_, result.newKey, 0)) {
      result.outcome = Outcome::Duplicate;
      return result;
    }
    if (const int rc = files_.NdxAdd(index_, result.newKey, number)) {
      fail(rc, true);
      return result;
    }
  }
  double written = 0;
  if (const int rc = files_.DbWrite(data_, written, record.raw())) {
    if (indexed) files_.NdxDelete(index_, result.newKey, number);
    fail(rc, false);
    return result;
  }
  if (indexed && written != number) {
    // Another handle appended meanwhile: the entry follows the record.
    files_.NdxDelete(index_, result.newKey, number);
    if (const int rc = files_.NdxAdd(index_, result.newKey, written)) {
      fail(rc, true);
      return result;
    }
  }
  record.setNumber(written);
  result.outcome = Outcome::Done;
  files_.RecordFileStatus = status::Ok;
  return result;
}

// An edit whose key changes writes the record, then moves its entry in one
// change of the index. If that fails the record is written back as it was.
// While both are in flight a marker stands in the office, so a run cut
// short between them has the index rebuilt at the next open.
SaveResult RecordFile::save(const Record& record) {
  const Step stored = read(record.number());
  if (!stored) return {};
  return save(record, stored.record.view());
}

SaveResult RecordFile::save(const Record& record, const RecordView& storedView) {
  SaveResult result;
  // The stored bytes are kept: a view into the read block would show the
  // new record once it is written.
  const std::string stored(storedView.raw());
  result.oldKey = keyOf(storedView);
  result.newKey = keyOf(record);
  const bool moves = index_ != 0 && key_->compiled.compiled() && result.newKey != result.oldKey;
  if (moves) {
    dbase::NdxInfoResult info;
    files_.NdxInfo(index_, info);
    if (info.unique && heldByAnother(files_, index_, result.newKey, record.number())) {
      result.outcome = Outcome::Duplicate;
      return result;
    }
  }
  IntentFile intent = files_.recordSaveIntent();
  if (moves) {
    IntentFields fields;
    fields.add("FILE", baseName_);
    fields.add("RECORD", std::to_string(static_cast<long long>(record.number())));
    if (const platform::FileResult made = intent.begin(fields); !made.ok()) {
      files_.ShowWriteFailure(intentFileName(intents::RecordSave, files_.sampleMode()), made.error);
      return result;
    }
  }
  double number = record.number();
  if (const int rc = files_.DbWrite(data_, number, record.raw())) {
    if (moves) intent.done();
    fail(rc, false);
    return result;
  }
  if (moves) {
    if (const int rc = files_.NdxReplace(index_, result.oldKey, result.newKey, number)) {
      double back = number;
      if (files_.DbWrite(data_, back, stored) == status::Ok) intent.done();
      fail(rc, true);
      return result;
    }
    intent.done();
  }
  result.outcome = Outcome::Done;
  files_.RecordFileStatus = status::Ok;
  return result;
}

}  // namespace records
