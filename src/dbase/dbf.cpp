#include "dbase/dbf.h"

#include <algorithm>
#include <cstring>

#include "dbase/little_endian.h"
#include "dbase/status.h"
#include "platform/ascii_text.h"

namespace dbase {

namespace {

// Reading on in record order fetches this much at a time; a scan of the
// whole file larger blocks, so it costs about one pass over the file.
constexpr std::size_t ReadAheadBytes = 64 * 1024;
constexpr std::size_t ScanBytes = 256 * 1024;
// A mapping reaches this far past the end it was made for, so the appends
// that follow are read without mapping again.
constexpr std::uint64_t MappingSlack = 1024 * 1024;
constexpr std::uint8_t CodePage437 = 0x01;

using le::get16;
using le::get32;
using le::put16;
using le::put32;

// Readers take byte 1 as years since 1900 (126 is 2026).
void putDate(char* p, platform::CivilDate d) {
  p[0] = static_cast<char>(std::clamp(d.year - 1900, 0, 255));
  p[1] = static_cast<char>(d.month);
  p[2] = static_cast<char>(d.day);
}

bool equalNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (platform::AsciiUpper(a[i]) != platform::AsciiUpper(b[i])) return false;
  return true;
}

}  // namespace

char* RecordWindow::prepare(std::uint32_t first, std::uint32_t count, std::size_t length) {
  bytes_.resize(std::size_t(count) * length);
  first_ = first;
  count_ = 0;
  return bytes_.data();
}

void RecordWindow::settle(std::size_t bytesRead, std::size_t length) {
  count_ = static_cast<std::uint32_t>(bytesRead / length);
}

void RecordWindow::patch(std::uint32_t number, std::string_view bytes) {
  if (covers(number)) bytes_.replace(std::size_t(number - first_) * bytes.size(), bytes.size(), bytes);
}

DbfTable::DbfTable() : shared_(std::make_shared<DbfShared>()) { shared_->tables.push_back(this); }

DbfTable::~DbfTable() { leaveShare(); }

void DbfTable::leaveShare() {
  auto& tables = shared_->tables;
  tables.erase(std::remove(tables.begin(), tables.end(), this), tables.end());
}

void DbfTable::shareWith(DbfTable& other) {
  if (other.shared_ == shared_) return;
  leaveShare();
  shared_ = other.shared_;
  shared_->tables.push_back(this);
}

int DbfTable::open(const std::filesystem::path& path) {
  path_ = path;
  if (int rc = file_.openReadWrite(path)) return rc;
  std::uint64_t size = 0;
  if (int rc = file_.size(size)) return rc;
  unsigned char head[32];
  std::size_t got = 0;
  if (int rc = file_.readAt(0, head, sizeof head, got)) return rc;
  if (got < sizeof head || (head[0] & 0x07) != 3) return status::NotDbf;
  lastUpdate_ = {1900 + head[1], head[2], head[3]};
  const std::uint32_t storedCount = get32(head + 4);
  headerLength_ = get16(head + 8);
  recordLength_ = get16(head + 10);
  if (headerLength_ < 32 + 32 + 1 || std::uint64_t(headerLength_) > size || recordLength_ < 2) return status::NotDbf;

  std::string header(static_cast<std::size_t>(headerLength_), '\0');
  if (int rc = file_.readAt(0, header.data(), header.size(), got)) return rc;
  if (got < header.size()) return status::NotDbf;
  // Some dBASE programs write a character field wider than 255 with the
  // high byte of its width where the decimals would be. That reading is
  // taken when the one-byte widths do not add up to the record length and
  // the two-byte ones do.
  for (const bool twoByteText : {false, true}) {
    fields_.clear();
    int offset = 0;
    std::size_t at = 32;
    bool terminated = false;
    while (at < header.size()) {
      if (static_cast<unsigned char>(header[at]) == 0x0D) {
        terminated = true;
        break;
      }
      if (at + 32 > header.size() || fields_.size() >= 255) return status::NotDbf;
      const auto* d = reinterpret_cast<const unsigned char*>(header.data() + at);
      DbField f;
      for (int i = 0; i < 11 && d[i] != 0; ++i) f.name.push_back(static_cast<char>(d[i]));
      f.type = static_cast<char>(d[11]);
      f.width = d[16];
      f.decimals = d[17];
      if (twoByteText && f.type == 'C') {
        f.width += 256 * f.decimals;
        f.decimals = 0;
      }
      f.offset = offset + 1;
      if (f.width == 0) return status::NotDbf;
      offset += f.width;
      fields_.push_back(std::move(f));
      at += 32;
    }
    if (!terminated || fields_.empty()) return status::NotDbf;
    if (offset + 1 == recordLength_) break;
    if (twoByteText) return status::NotDbf;
  }
  // A count that runs ahead of the file (a damaged or cut file) is held to
  // the records that are really there.
  const std::uint64_t body = size - std::uint64_t(headerLength_);
  const std::uint64_t present = body / std::uint64_t(recordLength_);
  shared_->count = static_cast<std::uint32_t>(std::min<std::uint64_t>(storedCount, present));
  storedCount_ = storedCount;
  // One byte past the last whole record is the end mark; more is a record
  // cut short (only where the header says it should be there).
  partialRecord_ = storedCount > present && body % std::uint64_t(recordLength_) > 1;
  return file_.identity(identity_);
}

int DbfTable::create(const std::filesystem::path& path) {
  path_ = path;
  buildPath_ = platform::buildNameFor(path);
  if (int rc = file_.create(buildPath_)) return rc;
  defining_ = true;
  return status::Ok;
}

int DbfTable::addField(std::string_view name, char type, int width, int decimals, bool asRead) {
  if (!defining_) return status::InvalidHandle;
  if (name.empty() || name.size() > 10 || !platform::isAsciiLetter(name[0]))
    return status::BadFieldName;
  for (char c : name)
    if (!platform::isAsciiLetterOrDigit(c) && c != '_') return status::BadFieldName;
  for (const DbField& f : fields_)
    if (equalNoCase(f.name, name)) return status::BadFieldName;
  if (fields_.size() >= MaxFields) return status::TooManyFields;
  type = platform::AsciiUpper(type);
  bool widthOk = false;
  switch (type) {
    case 'C': widthOk = width >= 1 && width <= (asRead ? 0xFFFF : 254) && decimals == 0; break;
    case 'N': widthOk = width >= 1 && width <= 19 && decimals >= 0 && (decimals == 0 || decimals <= width - 2); break;
    case 'D': widthOk = width == 8 && decimals == 0; break;
    case 'L': widthOk = width == 1 && decimals == 0; break;
    default: return status::WrongFileType;
  }
  if (!widthOk || recordLength_ + width > (asRead ? 0xFFFF : MaxRecordLength)) return status::FieldLength;
  DbField f;
  for (char c : name) f.name.push_back(platform::AsciiUpper(c));
  f.type = type;
  f.width = width;
  f.decimals = decimals;
  f.offset = recordLength_;
  recordLength_ += width;
  fields_.push_back(std::move(f));
  return status::Ok;
}

std::string newHeader(const std::vector<DbField>& fields, std::uint32_t count, platform::CivilDate today) {
  const std::size_t length = 32 + 32 * fields.size() + 1;
  int recordLength = 1;
  for (const DbField& f : fields) recordLength += f.width;
  std::string h(length, '\0');
  h[0] = 3;
  putDate(h.data() + 1, today);
  put32(h.data() + 4, count);
  put16(h.data() + 8, static_cast<std::uint16_t>(length));
  put16(h.data() + 10, static_cast<std::uint16_t>(recordLength));
  h[29] = static_cast<char>(CodePage437);  // readers pick CP437 by this byte
  std::size_t at = 32;
  for (const DbField& f : fields) {
    std::memcpy(h.data() + at, f.name.data(), std::min<std::size_t>(f.name.size(), 10));
    h[at + 11] = f.type;
    h[at + 16] = static_cast<char>(f.width & 0xFF);
    // A text wider than 255 keeps its high byte where the decimals would be.
    h[at + 17] = static_cast<char>(f.type == 'C' && f.width > 0xFF ? f.width >> 8 : f.decimals);
    at += 32;
  }
  h[at] = 0x0D;
  return h;
}

int DbfTable::endCreate(platform::CivilDate today) {
  if (!defining_) return status::InvalidHandle;
  if (fields_.empty()) return status::BadFieldName;
  headerLength_ = static_cast<int>(32 + 32 * fields_.size() + 1);
  shared_->count = 0;
  lastUpdate_ = today;
  std::string bytes = newHeader(fields_, 0, today);
  bytes.push_back(0x1A);
  if (int rc = file_.writeAt(0, bytes.data(), bytes.size())) return rc;
  if (int rc = file_.sync()) return rc;
  if (int rc = platform::replaceFile(buildPath_, path_)) return rc;
  defining_ = false;
  return file_.identity(identity_);
}

DbFileInfo DbfTable::info() const {
  DbFileInfo i;
  i.recordCount = shared_->count;
  i.fieldCount = static_cast<int>(fields_.size());
  i.recordLength = recordLength_;
  i.fileType = 3;
  i.lastUpdate = lastUpdate_;
  i.storedCount = storedCount_;
  i.partialRecord = partialRecord_;
  return i;
}

// Fills the window with up to `bytes` of records from `number` on (at least
// the one record).
int DbfTable::fill(std::uint32_t number, std::size_t bytes) {
  const auto length = static_cast<std::size_t>(recordLength_);
  const std::uint32_t want = std::min<std::uint32_t>(static_cast<std::uint32_t>(std::max<std::size_t>(1, bytes / length)),
                                                     shared_->count - number + 1);
  char* into = window_.prepare(number, want, length);
  std::size_t got = 0;
  if (int rc = file_.readAt(offsetOf(number), into, std::size_t(want) * length, got))
    return rc;
  window_.settle(got, length);
  return got < length ? status::ReadFault : status::Ok;
}

// The byte of a record at `at` that view() touches to find a cut: a cut
// takes everything after it, and a page is there or not as a whole, so one
// byte of the record's last page is enough. That is the record's first byte
// (read by every reader) unless the record runs into a next page. No page
// is smaller than 4 KB.
static std::uint64_t lastPageOf(std::uint64_t at, std::uint64_t length) {
  constexpr std::uint64_t Page = 4096;
  return std::max(at, (at + length - 1) & ~(Page - 1));
}

bool DbfTable::mapThrough(std::uint64_t end) {
  if (mapping_.covers(end)) return true;
  if (unmappable_) return false;
  if (file_.map(end + end / 2 + MappingSlack, mapping_) != status::Ok) {
    unmappable_ = true;  // the file system does not map: read by transfers
    return false;
  }
  return true;
}

// Another program cut the file short under the mapping: what was read
// through it since is not the file's. From now on this handle reads by
// transfers, which see the file's real end. A touch past the new end
// faults (and is marked cut), except inside the last page of the file,
// which reads as zeros: a record there has no deletion flag, so only then
// is the file's size asked.
bool DbfTable::mappingCut(std::uint64_t at, std::uint64_t end) {
  bool cut = mapping_.cut();
  if (!cut && end != 0 && mapping_.covers(end) && mapping_.data()[at] == '\0') {
    std::uint64_t size = 0;
    cut = file_.size(size) == status::Ok && size < end;
  }
  if (!cut) return false;
  mapping_.release();
  unmappable_ = true;
  window_ = RecordWindow{};
  return true;
}

int DbfTable::read(std::uint32_t number, std::string& buffer) {
  std::string_view record;
  if (int rc = view(number, record)) return rc;
  buffer.assign(record);
  return status::Ok;
}

int DbfTable::view(std::uint32_t number, std::string_view& record) {
  if (defining_) return status::InvalidHandle;
  if (number < 1 || number > shared_->count) return status::BadRecordNumber;
  const auto length = static_cast<std::size_t>(recordLength_);
  const std::uint64_t at = offsetOf(number);
  // The count never runs past the records in the file, so these bytes are
  // there unless another program cut the file short. Touching the record's
  // last page here makes such a cut show now rather than while the caller
  // reads (see lastPageOf).
  if (mapThrough(at + length)) {
    static_cast<void>(static_cast<const volatile char*>(mapping_.data())[lastPageOf(at, length)]);
    if (!mappingCut(at, at + length)) {
      record = std::string_view(mapping_.data() + at, length);
      return status::Ok;
    }
  }
  if (!window_.covers(number)) {
    const bool onward = !window_.empty() && number == window_.end();
    if (int rc = fill(number, onward || number == 1 ? ReadAheadBytes : 1)) return rc;
  }
  record = window_.record(number, length);
  return status::Ok;
}

void DbfTable::prefetch(std::uint32_t number, std::size_t bytes) const {
  if (defining_ || number < 1 || number > shared_->count) return;
  const auto length = static_cast<std::uint64_t>(recordLength_);
  const std::uint64_t at = offsetOf(number);
  if (!mapping_.covers(at + length)) return;
  const std::uint64_t wanted = bytes == 0 ? length : std::min<std::uint64_t>(bytes, length);
  // A prefetch never faults, so a page cut away under the mapping costs nothing.
  constexpr std::uint64_t Line = 64;
  const char* data = mapping_.data();
  for (std::uint64_t p = at & ~(Line - 1); p < at + wanted; p += Line) __builtin_prefetch(data + p);
  // The byte view() touches, when it lies past those.
  if (const std::uint64_t touched = lastPageOf(at, length); touched >= at + wanted) __builtin_prefetch(data + touched);
}

int DbfTable::scan(std::uint32_t number, std::string_view& record) {
  if (defining_) return status::InvalidHandle;
  if (number < 1 || number > shared_->count) return status::BadRecordNumber;
  if (!window_.covers(number))
    if (int rc = fill(number, ScanBytes)) return rc;
  record = window_.record(number, std::size_t(recordLength_));
  return status::Ok;
}

// The header's last-update date and record count, bytes 1 to 7.
void DbfTable::putHeaderCounts(char* into, platform::CivilDate today) {
  putDate(into, today);
  put32(into + 3, shared_->count);
  lastUpdate_ = today;
}

int DbfTable::writeHeaderCounts(platform::CivilDate today) {
  char bytes[7];
  putHeaderCounts(bytes, today);
  return file_.writeAt(1, bytes, sizeof bytes);
}

int DbfTable::write(std::uint32_t& number, const std::string& buffer, platform::CivilDate today) {
  if (defining_) return status::InvalidHandle;
  const auto length = static_cast<std::size_t>(recordLength_);
  std::uint32_t& count = shared_->count;
  if (number != 0 && number > count + 1) return status::BadRecordNumber;
  if (buffer.size() != length) return status::BufferLength;
  const bool append = number == 0 || number == count + 1;
  const std::uint32_t target = append ? count + 1 : number;
  const std::uint64_t at = offsetOf(target);
  if (append) {
    appendBytes_.assign(buffer).push_back(0x1A);
    if (int rc = file_.writeAt(at, appendBytes_.data(), appendBytes_.size())) return rc;
    ++count;
    // The header is in the file already, so the store cannot fail for room.
    // A store into a mapping whose file was cut short went nowhere: the
    // counts are then written as a transfer.
    const bool stored = mapThrough(std::uint64_t(headerLength_));
    if (stored) putHeaderCounts(mapping_.data() + 1, today);
    if (!stored || mappingCut()) {
      if (int rc = writeHeaderCounts(today)) {
        --count;
        return rc;
      }
    }
    number = target;
  } else {
    if (int rc = file_.writeAt(at, buffer.data(), length)) return rc;
  }
  changed_ = true;
  for (DbfTable* t : shared_->tables) t->window_.patch(target, buffer);
  return status::Ok;
}

int DbfTable::close(platform::CivilDate today) {
  if (!file_.isOpen()) return status::InvalidHandle;
  int rc = status::Ok;
  if (defining_) {
    // Never finished: the target was not touched; drop the half-built file.
    file_.close();
    platform::deleteFile(buildPath_);
    return status::Ok;
  }
  if (changed_) {
    rc = writeHeaderCounts(today);
    const char eof = 0x1A;
    if (!rc) rc = file_.writeAt(offsetOf(shared_->count + 1), &eof, 1);  // after the last record
    if (!rc) rc = file_.sync();
  }
  mapping_.release();
  int closed = file_.close();
  return rc ? rc : closed;
}

int DbfTable::fieldNumber(int number, std::string_view name) const {
  if (number > 0) return number <= static_cast<int>(fields_.size()) ? number : 0;
  if (number < 0) return 0;
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  for (std::size_t i = 0; i < fields_.size(); ++i)
    if (equalNoCase(fields_[i].name, name)) return static_cast<int>(i + 1);
  return 0;
}

}  // namespace dbase
