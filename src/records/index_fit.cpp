/*
 * Judges an index by its key and its counts, without reading its entries. indexFitsData tests the
 * key first, then for too many entries, then for too few; its two failure codes are the ends of
 * the range isIndexDamage accepts, so a misfit counts as damage too.
 */
#include "records/index_fit.h"

#include <string>

#include "dbase/key_expression.h"
#include "dbase/status.h"
#include "records/schemas.h"

namespace records {

namespace {

std::string withoutBlanks(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out.push_back(c);
  return dbase::UpperKey(out);
}

}  // namespace

bool isIndexDamage(int code) {
  return (code >= dbase::status::BadRecordNumber && code <= dbase::status::NotNdx) ||
         code == dbase::status::IndexBlockRange || code == dbase::status::IndexDamaged;
}

bool wantsKeyCount(const dbase::NdxInfoResult& index, double records) {
  return index.unique && double(index.entryCount) < records;
}

int indexFitsData(std::string_view baseName, const dbase::NdxInfoResult& index, double records, bool justBuilt,
                  std::optional<double> keys) {
  const FileKind* kind = KindOf(FileKindLetter(baseName));
  // A file of no known kind, or a kind without an expression, skips the key test.
  if (kind != nullptr && !kind->expression.empty() &&
      (index.keyLength != kind->keyLength || withoutBlanks(index.expression) != withoutBlanks(kind->expression)))
    return dbase::status::NotNdx;
  if (double(index.highestRecord) > records) return dbase::status::BadRecordNumber;
  if (double(index.entryCount) > records) return dbase::status::BadRecordNumber;
  if (justBuilt) return dbase::status::Ok;
  // With 100 records and 97 different keys, a unique index of 97 entries fits; without the count
  // 100 are expected and it fails.
  const double built = index.unique && keys ? *keys : records;
  return double(index.entryCount) == built ? dbase::status::Ok : dbase::status::BadRecordNumber;
}

}  // namespace records
