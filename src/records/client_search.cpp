#include "records/client_search.h"

#include <string>

#include "dates/dates.h"

namespace records {

namespace {

// As index keys are upper-cased: the letters a-z only.
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

double SearchClientField(dbase::RecordLayer& layer, dbase::Handle file, double first, double last, int field,
                         std::string_view text, const std::function<void(double)>& passed) {
  // Where the field lies in the raw record (after the deletion flag).
  std::size_t offset = 1;
  dbase::DbFieldInfoResult info;
  for (int f = 1; f <= field; ++f) {
    if (layer.DbFieldInfo(file, f, info) != dbase::status::Ok) return 0;
    if (f < field) offset += std::size_t(info.width);
  }
  const bool date = info.type == 'D';
  std::string sought(text);
  for (char& c : sought) c = upper(c);
  std::string value;
  std::string_view record;
  for (double n = first < 1 ? 1 : first; n <= last; ++n) {
    if (layer.DbScan(file, n, record) != dbase::status::Ok) return 0;
    const std::string_view stored = record.substr(offset, std::size_t(info.width));
    if (date) {
      value = dates::recordDateToScreenDate(stored);
      if (dates::isEmptyDate(value)) value.clear();
    } else {
      value.assign(stored);
    }
    for (char& c : value) c = upper(c);
    if (!sought.empty() && value.find(sought) != std::string::npos) {
      layer.RecordFileStatus = dbase::status::Ok;
      return n;
    }
    if (passed) passed(n);
  }
  layer.RecordFileStatus = dbase::status::Ok;
  return 0;
}

}  // namespace records
