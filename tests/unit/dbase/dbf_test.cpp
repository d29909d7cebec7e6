// Record files through the layer's operations: the bytes written, every
// status of the operations, damaged files.
#include <gtest/gtest.h>

#include "dbase/record_layer.h"
#include "platform/disk_file.h"
#include "support/temp_office.h"
#include "unit/dbase/header_fields.h"

namespace {

using dbase::Handle;
using dbase::RecordLayer;
using rixtest::fileBytes;
using rixtest::le16;
using rixtest::le32;
namespace st = dbase::status;

constexpr platform::CivilDate Today{2026, 12, 22};

// Fixture shared by the record-file tests. The layer asks for the date through a lambda that reads
// today at every call, so a test that assigns today moves the clock for an already built layer.
// today is declared before layer, so it is set before the layer can ask for it.
struct Dbf : ::testing::Test {
  rixtest::TempOffice office;
  platform::CivilDate today = Today;
  RecordLayer layer{[this] { return today; }};

  // PROVIDER-like file: CODE C 4, NAME C 20, DAYS N 3, SINCE D 8.
  Handle makeFile(const std::string& name) {
    // Builds the four-field file and hands it back still open, so the caller closes it. The record
    // is 1 flag byte + 4 + 20 + 3 + 8 = 36 bytes, a number many tests count with. The checks are
    // EXPECT because ASSERT returns without a value and cannot be used in a function that returns
    // a Handle.
    Handle h = 0;
    EXPECT_EQ(layer.DbCreate(office / name, 3, h), 0);
    EXPECT_EQ(layer.DbAddField(h, "CODE", 'C', 4, 0), 0);
    EXPECT_EQ(layer.DbAddField(h, "NAME", 'C', 20, 0), 0);
    EXPECT_EQ(layer.DbAddField(h, "DAYS", 'N', 3, 0), 0);
    EXPECT_EQ(layer.DbAddField(h, "SINCE", 'D', 8, 0), 0);
    EXPECT_EQ(layer.DbEndCreate(h), 0);
    return h;
  }
  // Lays out one record as the file holds it: flag byte first, then the fields in order. code and
  // name are padded with blanks here, and must not exceed 4 and 20 characters, or the unsigned
  // subtraction wraps and std::string throws. days and since are not padded, so they must come 3
  // and 8 characters wide.
  static std::string record(const std::string& code, const std::string& name, const std::string& days = "  7",
                            const std::string& since = "        ", char flag = ' ') {
    std::string r(1, flag);
    r += code + std::string(4 - code.size(), ' ');
    r += name + std::string(20 - name.size(), ' ');
    return r + days + since;
  }
};

TEST_F(Dbf, NewFileHeaderIsDbaseThreeWithCodePageAndWorkingDate) {
  Handle h = makeFile("PROVIDER.DBF");
  ASSERT_NE(h, 0);
  const std::string b = fileBytes(office / "PROVIDER.DBF");
  // A 32-byte header, four 32-byte field descriptors, the 0x0D that ends them and the 0x1A end
  // mark: 162 bytes for a file with no records.
  ASSERT_EQ(b.size(), 32u + 4 * 32 + 1 + 1);
  EXPECT_EQ(b[0], '\x03');
  EXPECT_EQ(std::uint8_t(b[1]), 126);  // 2026 - 1900
  EXPECT_EQ(b[2], 12);
  EXPECT_EQ(b[3], 22);
  EXPECT_EQ(le32(b, 4), 0u);
  // The header length takes in the terminator but not the end mark: 161, which is also the offset
  // of the first record.
  EXPECT_EQ(le16(b, 8), 32 + 4 * 32 + 1);
  EXPECT_EQ(le16(b, 10), 1 + 4 + 20 + 3 + 8);
  EXPECT_EQ(b[29], '\x01');
  // The length 11 is given because the literal holds NULs; without it the string would end after
  // CODE and the padding would go unchecked.
  EXPECT_EQ(b.substr(32, 11), std::string("CODE\0\0\0\0\0\0\0", 11));
  EXPECT_EQ(b[32 + 11], 'C');
  EXPECT_EQ(b[32 + 16], 4);
  // The fourth descriptor starts at 32 + 96 = 128, so its type is at 139 and its width at 144.
  EXPECT_EQ(b.substr(32 + 3 * 32, 11), std::string("SINCE\0\0\0\0\0\0", 11));
  EXPECT_EQ(b[32 + 3 * 32 + 11], 'D');
  EXPECT_EQ(b[32 + 3 * 32 + 16], 8);
  EXPECT_EQ(b[32 + 4 * 32], '\x0D');
  EXPECT_EQ(b.back(), '\x1A');
  // The definition is finished, so no PROVIDER.DB$ may be left beside the real file.
  EXPECT_FALSE(std::filesystem::exists(office / "PROVIDER.DB$"));
  EXPECT_EQ(layer.DbClose(h), 0);
  // DbClose takes the handle by reference and sets it to 0.
  EXPECT_EQ(h, 0);
}

TEST_F(Dbf, HeaderCountIsCurrentAfterEveryAppendWithoutClosing) {
  Handle h = makeFile("P.DBF");
  const std::size_t headerLength = 32 + 4 * 32 + 1, length = 36;
  for (int n = 1; n <= 5; ++n) {
    // Number 0 asks for an append; DbWrite puts the number it gave the record back into the
    // variable.
    double number = 0;
    ASSERT_EQ(layer.DbWrite(h, number, record("P" + std::to_string(n), "Name " + std::to_string(n))), 0);
    EXPECT_EQ(number, n);
    // Read from the disk while h is open, so the header count, the new record and the end mark
    // must all have been written by the time DbWrite returns.
    const std::string b = fileBytes(office / "P.DBF");
    EXPECT_EQ(le32(b, 4), std::uint32_t(n));
    // The end mark moves along with each append and is not left between records: for n = 5 the
    // size is 161 + 180 + 1 = 342.
    EXPECT_EQ(b.size(), headerLength + length * std::size_t(n) + 1);
    EXPECT_EQ(b.back(), '\x1A');
  }
  // Another reader sees the same records while the file is still open.
  Handle other = 0;
  ASSERT_EQ(layer.DbOpen(office / "P.DBF", other), 0);
  dbase::DbFileInfo info;
  ASSERT_EQ(layer.DbInfo(other, info), 0);
  EXPECT_EQ(info.recordCount, 5);
  EXPECT_EQ(info.fieldCount, 4);
  EXPECT_EQ(info.recordLength, 36);
  EXPECT_EQ(info.fileType, 3);
  EXPECT_EQ(info.lastUpdate, Today);
  std::string buffer;
  ASSERT_EQ(layer.DbRead(other, 4, buffer), 0);
  EXPECT_EQ(buffer, record("P4", "Name 4"));
  layer.DbClose(other);
  layer.DbClose(h);
}

TEST_F(Dbf, OverwriteAppendAndFieldsRoundTrip) {
  Handle h = makeFile("P.DBF");
  double n = 0;
  ASSERT_EQ(layer.DbWrite(h, n, record("AB", "Smith")), 0);
  n = 2;  // count + 1 appends as well
  ASSERT_EQ(layer.DbWrite(h, n, record("CD", "Jones", " 12", "19880808", '*')), 0);
  EXPECT_EQ(n, 2);
  // An existing number overwrites in place: the count stays at 2 and n comes back unchanged.
  n = 1;
  ASSERT_EQ(layer.DbWrite(h, n, record("AB", "Smyth")), 0);
  EXPECT_EQ(n, 1);
  // Closing and opening again makes the checks below read what reached the file through a new
  // handle.
  ASSERT_EQ(layer.DbClose(h), 0);

  ASSERT_EQ(layer.DbOpen(office / "P.DBF", h), 0);
  std::string buffer, value;
  ASSERT_EQ(layer.DbRead(h, 1, buffer), 0);
  EXPECT_EQ(buffer, record("AB", "Smyth"));
  ASSERT_EQ(layer.DbRead(h, 2, buffer), 0);
  // A record flagged with '*' is still read like the others; the flag is simply byte 0 of the
  // buffer.
  EXPECT_EQ(buffer[0], '*');
  // Fields are numbered from 1, so 2 is NAME. The value comes at full width with its trailing
  // blanks, here 5 letters and 15 blanks.
  ASSERT_EQ(layer.DbGetField(h, 2, buffer, value), 0);
  EXPECT_EQ(value, "Jones               ");
  // Lower case on purpose: field names are found whatever the case of their letters.
  ASSERT_EQ(layer.DbGetField(h, "since", buffer, value), 0);
  EXPECT_EQ(value, "19880808");
  // DbPutField works on the record buffer and needs a value of exactly the field's width. The
  // comparison below shows that the flag and the neighbouring fields keep their bytes.
  ASSERT_EQ(layer.DbPutField(h, "DAYS", "999", buffer), 0);
  ASSERT_EQ(layer.DbPutField(h, 1, "ZZZZ", buffer), 0);
  EXPECT_EQ(buffer, record("ZZZZ", "Jones", "999", "19880808", '*'));
  dbase::DbFieldInfoResult f;
  ASSERT_EQ(layer.DbFieldInfo(h, 3, f), 0);
  EXPECT_EQ(f.name, "DAYS");
  EXPECT_EQ(f.type, 'N');
  EXPECT_EQ(f.width, 3);
  EXPECT_EQ(f.decimals, 0);
  layer.DbClose(h);
}

TEST_F(Dbf, StatusesOfTheOperations) {
  Handle h = makeFile("P.DBF");
  double n = 0;
  // The file holds exactly one record. That makes 2 the first number a read must refuse, while a
  // write to 2 would append, so the first refused write is 3.
  layer.DbWrite(h, n, record("AB", "Smith"));
  std::string buffer = record("AB", "Smith"), value;
  // One byte short of the record length, 35 instead of 36.
  const std::string shortBuffer = buffer.substr(1);
  struct Case {
    const char* what;
    // The operation is stored as a closure and runs only in the loop below. The closures refer to
    // h, buffer and value in this test, so h has to stay open until the loop is done.
    std::function<int()> op;
    int expected;
  };
  const Case cases[] = {
      {"read 0", [&] { return layer.DbRead(h, 0, value); }, st::BadRecordNumber},
      {"read past count", [&] { return layer.DbRead(h, 2, value); }, st::BadRecordNumber},
      {"read a fraction", [&] { return layer.DbRead(h, 1.5, value); }, st::BadRecordNumber},
      {"write past count + 1", [&] { double k = 3; return layer.DbWrite(h, k, buffer); }, st::BadRecordNumber},
      {"write negative", [&] { double k = -1; return layer.DbWrite(h, k, buffer); }, st::BadRecordNumber},
      {"write short buffer", [&] { double k = 1; return layer.DbWrite(h, k, shortBuffer); }, st::BufferLength},
      {"put too short", [&] { return layer.DbPutField(h, 1, "AB", buffer); }, st::FieldLength},
      {"put too long", [&] { return layer.DbPutField(h, 1, "ABCDE", buffer); }, st::FieldLength},
      {"put into short buffer", [&] { std::string b = shortBuffer; return layer.DbPutField(h, 1, "ABCD", b); }, st::BufferLength},
      {"get unknown name", [&] { return layer.DbGetField(h, "NOPE", buffer, value); }, st::FieldNotFound},
      {"get field 5", [&] { return layer.DbGetField(h, 5, buffer, value); }, st::FieldNotFound},
      {"field info 0", [&] { dbase::DbFieldInfoResult f; return layer.DbFieldInfo(h, 0, f); }, st::FieldNotFound},
      {"open missing", [&] { Handle x; return layer.DbOpen(office / "NONE.DBF", x); }, st::FileNotFound},
      {"open in missing folder", [&] { Handle x; return layer.DbOpen(office / "NO" / "P.DBF", x); }, st::FileNotFound},
      {"read closed handle", [&] { return layer.DbRead(7, 1, value); }, st::InvalidHandle},
      {"scan 0", [&] { std::string_view v; return layer.DbScan(h, 0, v); }, st::BadRecordNumber},
      {"scan past count", [&] { std::string_view v; return layer.DbScan(h, 2, v); }, st::BadRecordNumber},
      {"scan closed handle", [&] { std::string_view v; return layer.DbScan(7, 1, v); }, st::InvalidHandle},
      {"create type 4", [&] { Handle x; return layer.DbCreate(office / "X.DBF", 4, x); }, st::WrongFileType},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.op(), c.expected) << c.what;
    // The layer also keeps the last status in RecordFileStatus, which must agree with the returned
    // one for each operation.
    EXPECT_EQ(layer.RecordFileStatus, c.expected) << c.what;
  }
  EXPECT_EQ(layer.DbRead(h, 1, value), 0);
  // A success clears the status the failed operations left behind.
  EXPECT_EQ(layer.RecordFileStatus, 0);
  layer.DbClose(h);
}

TEST_F(Dbf, FieldDefinitionsAreChecked) {
  struct Case {
    const char* name;
    char type;
    int width;
    int decimals;
    int expected;
  };
  // The rows build on each other: they all go to one definition, and good_1 is refused only
  // because GOOD_1 was accepted first. ELEVENCHARS has 11 letters and the name slot is 11 bytes
  // with its closing NUL, so 10 is the most that fits. 254 and 255 stand on either side of the
  // width limit.
  const Case cases[] = {
      {"GOOD_1", 'C', 254, 0, 0}, {"", 'C', 4, 0, st::BadFieldName}, {"ELEVENCHARS", 'C', 4, 0, st::BadFieldName},
      {"1ST", 'C', 4, 0, st::BadFieldName}, {"A B", 'C', 4, 0, st::BadFieldName},
      {"good_1", 'C', 4, 0, st::BadFieldName},  // the same name in other letters
      {"WIDE", 'C', 255, 0, st::FieldLength}, {"NONE", 'C', 0, 0, st::FieldLength}, {"WHEN", 'D', 6, 0, st::FieldLength},
      {"MEMO", 'M', 10, 0, st::WrongFileType}, {"AMOUNT", 'N', 20, 0, st::FieldLength}, {"COUNT", 'N', 5, 0, 0},
  };
  Handle h = 0;
  ASSERT_EQ(layer.DbCreate(office / "F.DBF", 3, h), 0);
  for (const Case& c : cases) EXPECT_EQ(layer.DbAddField(h, c.name, c.type, c.width, c.decimals), c.expected) << c.name;
  // The refused fields must not spoil the definition: it can still be finished, with the two
  // accepted fields alone.
  ASSERT_EQ(layer.DbEndCreate(h), 0);
  dbase::DbFileInfo info;
  layer.DbInfo(h, info);
  EXPECT_EQ(info.fieldCount, 2);
  // The flag byte, GOOD_1 and COUNT: 260 bytes. A width left over from a refused field would show
  // up here.
  EXPECT_EQ(info.recordLength, 1 + 254 + 5);
  layer.DbClose(h);
}

TEST_F(Dbf, DateOfLastUpdateChangesOnlyWhenTheFileChanged) {
  Handle h = makeFile("P.DBF");
  layer.DbClose(h);
  // From here on the layer's clock gives the new date, while the file on disk still carries the
  // old one.
  today = {2027, 3, 4};
  ASSERT_EQ(layer.DbOpen(office / "P.DBF", h), 0);
  layer.DbClose(h);
  // Opening and closing without a write must leave the year byte at 126, that is 2026.
  EXPECT_EQ(std::uint8_t(fileBytes(office / "P.DBF")[1]), 126);
  ASSERT_EQ(layer.DbOpen(office / "P.DBF", h), 0);
  double n = 0;
  layer.DbWrite(h, n, record("A", "B"));
  layer.DbClose(h);
  const std::string b = fileBytes(office / "P.DBF");
  // One write is enough for the new date to be in the header after closing: 2027 - 1900 = 127,
  // month 3, day 4.
  EXPECT_EQ(std::uint8_t(b[1]), 127);
  EXPECT_EQ(b[2], 3);
  EXPECT_EQ(b[3], 4);
}

TEST_F(Dbf, DamagedFilesAreRefusedOrHeldToWhatIsThere) {
  Handle h = makeFile("P.DBF");
  for (int i = 0; i < 3; ++i) {
    double n = 0;
    layer.DbWrite(h, n, record("C" + std::to_string(i), "N"));
  }
  layer.DbClose(h);
  // The undamaged file is 161 + 3 * 36 + 1 = 270 bytes; the offsets and sizes in the cases are
  // worked out from that.
  const std::string good = fileBytes(office / "P.DBF");
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
    int expected;
    // The record count the opened file must report, used only where the file is accepted.
    double count;
  };
  // A header that contradicts itself or the file is refused, but a wrong count or a short tail is
  // not: the count is held to the whole records present. With the count raised to 1000000 there
  // are 109 bytes after the header, which is 3 records. With 10 bytes cut off there are 99, which
  // is 2. Without the end mark there are 108, again 3.
  const Case cases[] = {
      {"empty file", [](std::string& b) { b.clear(); }, st::NotDbf, 0},
      {"cut inside the header", [](std::string& b) { b.resize(40); }, st::NotDbf, 0},
      {"version byte 0x30", [](std::string& b) { b[0] = '\x30'; }, st::NotDbf, 0},
      {"header length past the file", [](std::string& b) { rixtest::setLe16(b, 8, 60000); }, st::NotDbf, 0},
      {"record length not the fields' sum", [](std::string& b) { rixtest::setLe16(b, 10, 37); }, st::NotDbf, 0},
      {"no field terminator", [](std::string& b) { b[32 + 4 * 32] = 'X'; }, st::NotDbf, 0},
      {"zero-width field", [](std::string& b) { b[32 + 16] = 0; }, st::NotDbf, 0},
      {"count ahead of the records", [](std::string& b) { rixtest::setLe32(b, 4, 1000000); }, 0, 3},
      {"last record cut", [](std::string& b) { b.resize(b.size() - 10); }, 0, 2},
      {"no end mark", [](std::string& b) { b.pop_back(); }, 0, 3},
  };
  for (const Case& c : cases) {
    // Every case damages its own copy, so the damages do not add up.
    std::string bytes = good;
    c.damage(bytes);
    rixtest::writeBytes(office / "D.DBF", bytes);
    Handle d = 0;
    EXPECT_EQ(layer.DbOpen(office / "D.DBF", d), c.expected) << c.what;
    if (c.expected == 0) {
      dbase::DbFileInfo info;
      layer.DbInfo(d, info);
      EXPECT_EQ(info.recordCount, c.count) << c.what;
      std::string buffer;
      // The reported count is also the limit for reads: the number after it is refused, even where
      // the header claims more or part of that record is present.
      EXPECT_EQ(layer.DbRead(d, c.count + 1, buffer), st::BadRecordNumber) << c.what;
      layer.DbClose(d);
    } else {
      // A refused open leaves the handle at 0, so there is nothing to close.
      EXPECT_EQ(d, 0) << c.what;
    }
  }
}

// A character field wider than 255, as some dBASE programs write it: the
// high byte of the width where the decimals would be. That reading is taken
// only when the one-byte widths do not add up to the record length.
TEST_F(Dbf, CharacterWidthsPastOneByteAreReadInTheTwoByteForm) {
  Handle h = makeFile("P.DBF");
  layer.DbClose(h);
  const std::string empty = fileBytes(office / "P.DBF");
  // The descriptors of NAME and DAYS start at 64 and 96, and the width is byte 16 of each, which
  // gives 80 and 112. The byte after it holds the decimals, or the high byte of a wide text field.
  constexpr std::size_t Name = 32 + 32 + 16, Days = 32 + 2 * 32 + 16;  // width bytes of NAME and DAYS
  struct Case {
    const char* what;
    std::size_t field;
    int highByte, recordLength;
    int expected, width, decimals;
  };
  // The first two cases patch the same byte and differ only in the record length. With 292 the
  // one-byte widths add up to just 36, so NAME is read as 20 + 256 = 276 wide. With 36 they
  // already fit, and the 1 stays a decimals count. In the third the byte belongs to a numeric
  // field, so nothing explains the 292 and the file is refused.
  const Case cases[] = {
      {"two-byte text width", Name, 1, 36 + 256, 0, 276, 0},
      {"a decimals byte on text the one-byte widths account for", Name, 1, 36, 0, 20, 1},
      {"a number's decimals are never a width", Days, 1, 36 + 256, st::NotDbf, 0, 0},
  };
  for (const Case& c : cases) {
    std::string bytes = empty;
    bytes[c.field + 1] = static_cast<char>(c.highByte);
    rixtest::setLe16(bytes, 10, c.recordLength);
    rixtest::writeBytes(office / "W.DBF", bytes);
    Handle w = 0;
    EXPECT_EQ(layer.DbOpen(office / "W.DBF", w), c.expected) << c.what;
    // A refused file gave no handle, so there is nothing to ask about or to close.
    if (c.expected != 0) continue;
    dbase::DbFieldInfoResult f;
    layer.DbFieldInfo(w, c.field == Name ? 2 : 3, f);
    EXPECT_EQ(f.width, c.width) << c.what;
    EXPECT_EQ(f.decimals, c.decimals) << c.what;
    dbase::DbFileInfo info;
    layer.DbInfo(w, info);
    EXPECT_EQ(info.recordLength, c.recordLength) << c.what;
    layer.DbClose(w);
  }
  // A copy of such a layout is written in the same form; a new field of
  // our own stays within 254.
  Handle copy = 0;
  ASSERT_EQ(layer.DbCreate(office / "C.DBF", 3, copy), 0);
  // The same width of 300 is refused by DbAddField and taken by DbAddFieldAsRead, which is the
  // call for carrying over a layout read from another file.
  EXPECT_EQ(layer.DbAddField(copy, "MORE", 'C', 300, 0), st::FieldLength);
  EXPECT_EQ(layer.DbAddFieldAsRead(copy, "NAME", 'C', 300, 0), 0);
  EXPECT_EQ(layer.DbEndCreate(copy), 0);
  layer.DbClose(copy);
  const std::string bytes = fileBytes(office / "C.DBF");
  // 300 is 1 * 256 + 44: the width byte holds 44 and the byte after it 1.
  EXPECT_EQ(static_cast<unsigned char>(bytes[32 + 16]), 300 % 256);
  EXPECT_EQ(bytes[32 + 17], 1);
  ASSERT_EQ(layer.DbOpen(office / "C.DBF", copy), 0);
  dbase::DbFieldInfoResult f;
  layer.DbFieldInfo(copy, 1, f);
  // Read back, the one-byte widths give 1 + 44 = 45, not the record's 301 bytes, so the two-byte
  // reading is taken and 300 returns.
  EXPECT_EQ(f.width, 300);
  layer.DbClose(copy);
}

// Enough records that a scan of the file takes several blocks.
constexpr int ManyRecords = 20000;

// The contents of record n can be worked out again from n alone, so a test need not keep what it
// wrote. CODE has only four places, hence the remainder: records 5 and 10005 share their code, but
// NAME carries the full number and keeps them distinct. Every seventh record is flagged '*', so
// flagged records are checked as well.
std::string numbered(int n) {
  const std::string code = std::to_string(n % 10000);
  return Dbf::record(code, "Name " + std::to_string(n), "  1", "19880808", n % 7 == 0 ? '*' : ' ');
}

TEST_F(Dbf, ScanGivesEveryRecordAsReadGivesItAcrossBlocks) {
  Handle h = makeFile("P.DBF");
  for (int n = 1; n <= ManyRecords; ++n) {
    double k = 0;
    ASSERT_EQ(layer.DbWrite(h, k, numbered(n)), 0);
  }
  // Scanning starts on a newly opened handle, so the records have to come from the file.
  ASSERT_EQ(layer.DbClose(h), 0);
  ASSERT_EQ(layer.DbOpen(office / "P.DBF", h), 0);
  std::string_view view;
  std::string buffer;
  for (int n = 1; n <= ManyRecords; ++n) {
    // A view does not own its bytes, so it is compared at once, before the next call on the layer.
    ASSERT_EQ(layer.DbScan(h, n, view), 0) << n;
    ASSERT_EQ(view, numbered(n)) << n;
  }
  // From the middle, backwards by jumps, and reads mixed in.
  for (int n = ManyRecords; n >= 1; n -= 997) {
    ASSERT_EQ(layer.DbScan(h, n, view), 0) << n;
    ASSERT_EQ(view, numbered(n)) << n;
    // The read runs the opposite way to the scan: 20000 is paired with 1, 19003 with 998, and so
    // on down to 60 with 19941. A read far from the scanned block must not upset the scans that
    // follow.
    ASSERT_EQ(layer.DbRead(h, ManyRecords + 1 - n, buffer), 0) << n;
    ASSERT_EQ(buffer, numbered(ManyRecords + 1 - n)) << n;
  }
  layer.DbClose(h);
}

// Two handles on one file, the second opened by another spelling of its
// name: a write or an append through either is what the other reads next,
// whatever either had read ahead, and appends never take the same number.
TEST_F(Dbf, WritesThroughOneHandleReachWhatAnotherHasReadAhead) {
  Handle a = makeFile("P.DBF");
  for (int n = 1; n <= 300; ++n) {
    double k = 0;
    ASSERT_EQ(layer.DbWrite(a, k, numbered(n)), 0);
  }
  // The folder has to exist, because a path through SUB and back out again is resolved by the file
  // system.
  std::filesystem::create_directories(office / "SUB");
  Handle b = 0;
  ASSERT_EQ(layer.DbOpen(office.dir / "SUB" / ".." / "P.DBF", b), 0);
  std::string_view view;
  std::string buffer;
  ASSERT_EQ(layer.DbScan(b, 1, view), 0);  // b's window now holds all 300
  ASSERT_EQ(layer.DbRead(a, 1, buffer), 0);

  double five = 5;
  // Each handle overwrites a record that lies in the part the other has already read ahead; the
  // checks below then read each change through the handle that did not write it.
  ASSERT_EQ(layer.DbWrite(b, five, record("NEW", "Written through b")), 0);
  double six = 6;
  ASSERT_EQ(layer.DbWrite(a, six, record("NEW", "Written through a")), 0);
  ASSERT_EQ(layer.DbScan(b, 6, view), 0);
  EXPECT_EQ(view, record("NEW", "Written through a"));
  ASSERT_EQ(layer.DbRead(a, 5, buffer), 0);
  EXPECT_EQ(buffer, record("NEW", "Written through b"));
  // The same record by scan as well as by number, since the two ways of reading must agree.
  ASSERT_EQ(layer.DbScan(a, 5, view), 0);
  EXPECT_EQ(view, record("NEW", "Written through b"));

  // Both handles ask for an append with 0. b gets 302 only if it counts the record a has just
  // added; with a count of its own it would take 301 and overwrite it.
  double appendedByA = 0, appendedByB = 0;
  ASSERT_EQ(layer.DbWrite(a, appendedByA, record("A301", "Appended by a")), 0);
  ASSERT_EQ(layer.DbWrite(b, appendedByB, record("B302", "Appended by b")), 0);
  EXPECT_EQ(appendedByA, 301);
  EXPECT_EQ(appendedByB, 302);
  for (Handle h : {a, b}) {
    dbase::DbFileInfo info;
    layer.DbInfo(h, info);
    EXPECT_EQ(info.recordCount, 302);
    ASSERT_EQ(layer.DbScan(h, 301, view), 0);
    EXPECT_EQ(view, record("A301", "Appended by a"));
    ASSERT_EQ(layer.DbRead(h, 302, buffer), 0);
    EXPECT_EQ(buffer, record("B302", "Appended by b"));
  }
  ASSERT_EQ(layer.DbClose(a), 0);
  // Closing one handle must leave the other able to read the shared file to its end.
  ASSERT_EQ(layer.DbScan(b, 302, view), 0);
  ASSERT_EQ(layer.DbClose(b), 0);

  ASSERT_EQ(layer.DbOpen(office / "P.DBF", a), 0);
  dbase::DbFileInfo info;
  layer.DbInfo(a, info);
  EXPECT_EQ(info.recordCount, 302);
  ASSERT_EQ(layer.DbRead(a, 302, buffer), 0);
  EXPECT_EQ(buffer, record("B302", "Appended by b"));
  // 161 + 302 * 36 + 1 = 11034 bytes, so the two writers left one end mark and no gap.
  EXPECT_EQ(fileBytes(office / "P.DBF").size(), 32u + 4 * 32 + 1 + 302 * 36 + 1);
  layer.DbClose(a);
}

// Reads by number come from a mapping of the file: what a write put there
// is what the next read gives, whether the record had been read before the
// write or not and through which handle, after the file has grown far past
// what was mapped, and after another file has been renamed over it.
TEST_F(Dbf, ReadsByNumberFollowWritesGrowthAndAReplacedFile) {
  Handle a = makeFile("P.DBF");
  for (int n = 1; n <= 10; ++n) {
    double k = 0;
    ASSERT_EQ(layer.DbWrite(a, k, numbered(n)), 0);
  }
  Handle b = 0;
  ASSERT_EQ(layer.DbOpen(office / "P.DBF", b), 0);
  std::string buffer;
  struct Case {
    const char* what;
    Handle writer;
    double number;
    // Whether a reads the record before it is written, so that a stale copy would be noticed.
    bool readFirst;
  };
  for (const Case& c : {Case{"written, then read", a, 3, false}, Case{"read, written, read again", a, 4, true},
                        Case{"read, written through the other handle", b, 5, true},
                        Case{"appended, then read", a, 11, false}}) {
    SCOPED_TRACE(c.what);
    if (c.readFirst) {
      ASSERT_EQ(layer.DbRead(a, c.number, buffer), 0);
    }
    // DbWrite takes the number by reference, so a copy is passed. Number 11 is one past the ten
    // records and therefore appends.
    double n = c.number;
    // The case's text goes into NAME, cut to the 20 characters that record() can take.
    const std::string written = record("W" + std::to_string(int(c.number)), std::string(c.what).substr(0, 20));
    ASSERT_EQ(layer.DbWrite(c.writer, n, written), 0);
    for (Handle reader : {a, b}) {
      ASSERT_EQ(layer.DbRead(reader, c.number, buffer), 0);
      EXPECT_EQ(buffer, written);
    }
  }

  // Far past the first mapping (which reaches about a megabyte further):
  // every record read in an order that jumps about.
  constexpr int Grown = 60000;
  // Starts at 12 because the last case appended 11. All the growth goes through b, so a has to
  // find out about it by itself; 60000 records of 36 bytes are more than two megabytes.
  for (int n = 12; n <= Grown; ++n) {
    double k = 0;
    ASSERT_EQ(layer.DbWrite(b, k, numbered(n)), 0);
  }
  // The first read of a after the growth is the very last record, the one farthest past what it
  // had read before.
  for (int n = Grown; n >= 12; n -= 7919) {
    ASSERT_EQ(layer.DbRead(a, n, buffer), 0) << n;
    ASSERT_EQ(buffer, numbered(n)) << n;
  }
  ASSERT_EQ(layer.DbRead(a, Grown, buffer), 0);
  EXPECT_EQ(buffer, numbered(Grown));
  ASSERT_EQ(layer.DbClose(b), 0);

  // Another file renamed over it, as a re-shape does: the open handle keeps
  // the file it opened, a handle opened afterwards reads the new one.
  Handle replacement = makeFile("Q.DBF");
  double one = 0;
  ASSERT_EQ(layer.DbWrite(replacement, one, record("NEW", "The replacement")), 0);
  ASSERT_EQ(layer.DbClose(replacement), 0);
  ASSERT_EQ(platform::replaceFile(office / "Q.DBF", office / "P.DBF"), 0);
  ASSERT_EQ(layer.DbRead(a, 1, buffer), 0);
  // Record 1 was left alone by the cases above, so the old file must still give its first
  // contents.
  EXPECT_EQ(buffer, numbered(1));
  ASSERT_EQ(layer.DbClose(a), 0);
  ASSERT_EQ(layer.DbOpen(office / "P.DBF", a), 0);
  dbase::DbFileInfo info;
  layer.DbInfo(a, info);
  EXPECT_EQ(info.recordCount, 1);
  ASSERT_EQ(layer.DbRead(a, 1, buffer), 0);
  EXPECT_EQ(buffer, record("NEW", "The replacement"));
  // Record 2 exists only in the old file, so a leftover count or mapping would show here.
  EXPECT_EQ(layer.DbRead(a, 2, buffer), st::BadRecordNumber);
  layer.DbClose(a);
}

TEST_F(Dbf, FortyHandlesThenTooManyOpenFiles) {
  Handle first = makeFile("P.DBF");
  std::vector<Handle> handles{first};
  // Starts at 1 because the handle from makeFile already takes one of the places. Handles are
  // counted, not files: all of them are open on the same P.DBF.
  for (int i = 1; i < RecordLayer::MaxHandles; ++i) {
    Handle h = 0;
    ASSERT_EQ(layer.DbOpen(office / "P.DBF", h), 0);
    handles.push_back(h);
  }
  Handle extra = 0;
  EXPECT_EQ(layer.DbOpen(office / "P.DBF", extra), st::TooManyOpenFiles);
  // Giving back one handle is enough for the refused open to succeed.
  layer.DbClose(handles[5]);
  EXPECT_EQ(layer.DbOpen(office / "P.DBF", extra), 0);
  layer.closeEverything();
  EXPECT_FALSE(layer.isOpenDb(extra));
}

TEST_F(Dbf, UnfinishedDefinitionLeavesAnExistingFileAlone) {
  Handle h = makeFile("P.DBF");
  double n = 0;
  layer.DbWrite(h, n, record("A", "B"));
  layer.DbClose(h);
  const std::string before = fileBytes(office / "P.DBF");
  // Defining a file under an existing name must not touch that file before DbEndCreate. Closing
  // the handle early drops the definition and leaves no P.DB$ behind.
  ASSERT_EQ(layer.DbCreate(office / "P.DBF", 3, h), 0);
  layer.DbAddField(h, "X", 'C', 3, 0);
  layer.DbClose(h);
  EXPECT_EQ(fileBytes(office / "P.DBF"), before);
  EXPECT_FALSE(std::filesystem::exists(office / "P.DB$"));
}

}  // namespace
