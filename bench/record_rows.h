#pragma once
// Filling the benchmarks' record files through the program's own record
// file objects: raw records (deletion flag first) appended in order.
#include <functional>
#include <stdexcept>
#include <string>

#include "records/record_files.h"

namespace rixbench {

// Appends count records, row(0) ... row(count - 1), to the data file of a
// base name (made when missing). Its index is left for the caller to build.
inline void appendRecords(records::RecordFiles& files, const std::string& base, int count,
                          const std::function<std::string(int)>& row) {
  records::RecordFile file{files, base};
  if (!file.openData()) throw std::runtime_error(base + " could not be opened");
  for (int i = 0; i < count; ++i) {
    records::Record record = file.copyOf(records::RecordView(&file.fields(), row(i), 0));
    if (!file.add(record)) throw std::runtime_error(base + ": a record could not be added");
  }
  if (!file.close()) throw std::runtime_error(base + " could not be closed");
}

}  // namespace rixbench
