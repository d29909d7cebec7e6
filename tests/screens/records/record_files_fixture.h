#pragma once
// The test office with the program's record files, and helpers that write
// record files of any layout and walk an index.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "records/record_files.h"
#include "records/schemas.h"
#include "support/test_office.h"

namespace rixtest {

struct RecordFilesTest : ::testing::Test, TestOffice {
  // A file with the given (name, type, width) fields and records.
  void makeFile(const std::string& name, const std::vector<records::SchemaField>& fields,
                const std::vector<std::string>& rows) {
    writeDataFile(office / name, fields, rows, {1990, 1, 2});
  }

  // A client record of the current layout with the given names.
  std::string client(const std::string& last, const std::string& first, char flag = ' ') {
    std::string r(519, ' ');
    r[0] = flag;
    r.replace(11, 20, padded(last, 20));
    r.replace(31, 10, padded(first, 10));
    return r;
  }
};

}  // namespace rixtest
