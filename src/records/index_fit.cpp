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

int indexFitsData(std::string_view baseName, const dbase::NdxInfoResult& index, double records, bool justBuilt) {
  const FileKind* kind = KindOf(FileKindLetter(baseName));
  if (kind != nullptr && !kind->expression.empty() &&
      (index.keyLength != kind->keyLength || withoutBlanks(index.expression) != withoutBlanks(kind->expression)))
    return dbase::status::NotNdx;
  if (double(index.highestRecord) > records) return dbase::status::BadRecordNumber;
  if (double(index.entryCount) > records || (!justBuilt && double(index.entryCount) != records))
    return dbase::status::BadRecordNumber;
  return dbase::status::Ok;
}

}  // namespace records
