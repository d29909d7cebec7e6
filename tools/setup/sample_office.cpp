// Writing the sample set through the record-file layer and the store's own
// book bytes.
#include "sample_office.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "dbase/record_layer.h"
#include "records/schemas.h"

namespace {

// The sample files' last-update date: the sample day.
constexpr platform::CivilDate SampleDay{1988, 8, 8};

// Always returns false, so a caller can report the problem and give up in a single return
// statement.
bool fail(const std::string& file, const std::string& what) {
  std::fprintf(stderr, "rix-setup: %s: %s\n", file.c_str(), what.c_str());
  return false;
}

// A new record file of the base name's kind holding the records in order,
// and its index over all of them.
bool writeRecordFile(dbase::RecordLayer& layer, const std::filesystem::path& dir, std::string_view baseName,
                     const std::vector<sample::Record>& rows) {
  // The letter found from the base name selects both the schema and the kind. The kind is used
  // without a test, so baseName must be one that the record schemas know.
  const char letter = records::FileKindLetter(baseName);
  const records::FileKind* kind = records::KindOf(letter);
  const std::string dataName = std::string(baseName) + ".DBS";
  const std::string indexName = std::string(baseName) + ".NDS";
  auto failed = [](const std::string& file, int rc) { return fail(file, dbase::DbErrorText(rc)); };

  dbase::Handle db = 0;
  if (int rc = layer.DbCreate(dir / dataName, 3, db)) return failed(dataName, rc);
  for (const records::SchemaField& f : records::SchemaOf(letter))
    if (int rc = layer.DbAddField(db, f.name, f.type, f.width, 0)) return failed(dataName, rc);
  // The fields are complete only here; the index key is compiled afterwards because its expression
  // is worked out against this file's fields.
  if (int rc = layer.DbEndCreate(db)) return failed(dataName, rc);

  dbase::Handle ndx = 0;
  dbase::CompiledKey key;
  if (int rc = layer.NdxCreate(dir / indexName, kind->expression, kind->keyLength, kind->unique, ndx))
    return failed(indexName, rc);
  if (int rc = layer.NdxCompileKey(db, kind->expression, key)) return failed(indexName, rc);

  for (const sample::Record& row : rows) {
    // A dBASE record begins with its deletion mark, and a blank there means the record is in use.
    std::string buffer = " ";
    for (const std::string& value : row) buffer += value;
    // Catches a value of the wrong width or a missing one before anything is written for the row.
    // Two values of equal width in the wrong order would still pass.
    if (static_cast<int>(buffer.size()) != kind->recordLength)
      return fail(dataName, "a sample record of " + std::to_string(buffer.size()) + " bytes");
    double number = 0;
    // The write comes before the key, because the same number then goes to NdxEvalKey and NdxAdd
    // and ties the index entry to this record.
    if (int rc = layer.DbWrite(db, number, buffer)) return failed(dataName, rc);
    std::string keyText;
    if (int rc = layer.NdxEvalKey(key, number, buffer, keyText)) return failed(indexName, rc);
    if (int rc = layer.NdxAdd(ndx, keyText, number)) return failed(indexName, rc);
  }
  if (int rc = layer.NdxClose(ndx)) return failed(indexName, rc);
  if (int rc = layer.DbClose(db)) return failed(dataName, rc);
  return true;
}

}  // namespace

// Stops at the first file that fails and leaves the ones already written in place. The appointment
// book comes last, so it is written only after all four record files and their indexes.
bool makeSampleOffice(const std::filesystem::path& dir) {
  const sample::SampleSet set = sample::buildSampleSet();
  dbase::RecordLayer layer([] { return SampleDay; });
  if (!writeRecordFile(layer, dir, "PROVIDER", set.providers) ||
      !writeRecordFile(layer, dir, "CALENDAR", set.calendars) ||
      !writeRecordFile(layer, dir, "SERVICES", set.services) || !writeRecordFile(layer, dir, "CLIENTS", set.clients))
    return false;
  const platform::FileResult book = platform::writeFileAtomically(dir / "APPTS.SCS", set.book.bookBytes());
  if (!book.ok()) return fail("APPTS.SCS", std::strerror(book.error));
  return true;
}
