/*
 * Folds the sought text and each stored value to upper case and looks for one inside the other.
 * The callback given to forEach returns false to stop at a match and true to go on.
 */
#include "records/client_search.h"

#include <string>

#include "dates/dates.h"
#include "platform/ascii_text.h"

namespace records {

namespace {

// As index keys are upper-cased: the letters a-z only.
char upper(char c) { return platform::AsciiUpper(c); }

}  // namespace

double SearchClientField(RecordFile& file, double first, double last, int field, std::string_view text,
                         const std::function<void(double)>& passed) {
  const FieldSpec* spec = file.spec(field);
  // An unknown field number gives the same 0 as no match.
  if (spec == nullptr) return 0;
  const bool date = spec->type == 'D';
  std::string sought(text);
  for (char& c : sought) c = upper(c);
  std::string value;
  double found = 0;
  file.forEach(first < 1 ? 1 : first, last, [&](const RecordView& record) {
    const std::string_view stored = record.field(field);
    if (date) {
      value = dates::recordDateToScreenDate(stored);
      // With no text left, a search for "/" cannot find an empty date.
      if (dates::isEmptyDate(value)) value.clear();
    } else {
      value.assign(stored);
    }
    for (char& c : value) c = upper(c);
    // An empty text would be found in every value, so it is made to match none; the scan still
    // reports each record to `passed`.
    if (!sought.empty() && value.find(sought) != std::string::npos) {
      found = record.number();
      return false;
    }
    if (passed) passed(record.number());
    return true;
  });
  return found;
}

}  // namespace records
