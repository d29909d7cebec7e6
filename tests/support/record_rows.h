#pragma once
// Record files written and read past the program, as another dBASE program
// would: raw records from field values, a data file of any layout, and an
// index walked as it stands on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "dbase/record_layer.h"
#include "records/schemas.h"
#include "support/printed_text.h"

namespace rixtest {

// Field values by field name; fields not given are blank. Dates are stored
// values (YYYYMMDD).
using FieldValues = std::map<std::string, std::string>;

// The raw record (deletion flag, then every field padded to its width) of
// the program's layout for a file kind ('L' clients, 'E' services, ...).
inline std::string recordOf(char kind, const FieldValues& values, char flag = ' ') {
  std::string r(1, flag);
  for (const records::SchemaField& field : records::SchemaOf(kind)) {
    auto it = values.find(field.name);
    std::string v = it == values.end() ? "" : it->second;
    v.resize(static_cast<std::size_t>(field.width), ' ');
    r += v;
  }
  return r;
}

// A new data file with these fields and raw records, in record order and
// without an index; `stamp` is the date of last update in its header.
inline void writeDataFile(const std::filesystem::path& file, std::span<const records::SchemaField> fields,
                          const std::vector<std::string>& rows, platform::CivilDate stamp = {2026, 12, 22}) {
  dbase::RecordLayer layer([stamp] { return stamp; });
  dbase::Handle h = 0;
  ASSERT_EQ(layer.DbCreate(file, 3, h), 0) << file;
  for (const records::SchemaField& f : fields) ASSERT_EQ(layer.DbAddField(h, f.name, f.type, f.width, 0), 0) << f.name;
  ASSERT_EQ(layer.DbEndCreate(h), 0);
  for (const std::string& r : rows) {
    double n = 0;
    ASSERT_EQ(layer.DbWrite(h, n, r), 0) << r;
  }
  ASSERT_EQ(layer.DbClose(h), 0);
}

// Raw records appended to an existing data file.
inline void appendRecords(const std::filesystem::path& file, const std::vector<std::string>& rows) {
  dbase::RecordLayer layer([] { return platform::CivilDate{2026, 12, 22}; });
  dbase::Handle h = 0;
  ASSERT_EQ(layer.DbOpen(file, h), 0) << file;
  for (const std::string& r : rows) {
    double n = 0;
    ASSERT_EQ(layer.DbWrite(h, n, r), 0) << r;
  }
  ASSERT_EQ(layer.DbClose(h), 0);
}

// Every raw record of a data file, in record-number order.
inline std::vector<std::string> recordsIn(const std::filesystem::path& file) {
  std::vector<std::string> out;
  dbase::RecordLayer layer([] { return platform::CivilDate{2026, 12, 22}; });
  dbase::Handle h = 0;
  EXPECT_EQ(layer.DbOpen(file, h), 0) << file;
  dbase::DbFileInfo info;
  layer.DbInfo(h, info);
  std::string r;
  for (double n = 1; n <= info.recordCount; ++n) {
    layer.DbRead(h, n, r);
    out.push_back(r);
  }
  layer.DbClose(h);
  return out;
}

// Every (key, record number) of an open index, in key order.
inline std::vector<std::pair<std::string, double>> indexWalk(dbase::RecordLayer& layer, dbase::Handle index) {
  std::vector<std::pair<std::string, double>> out;
  std::string key;
  double rec = 0;
  for (int rc = layer.NdxMove(index, key, rec, -2); rc == 0; rc = layer.NdxMove(index, key, rec, 1))
    out.emplace_back(key, rec);
  return out;
}

// The same of an index file as it stands on disk, when it opens.
inline std::optional<std::vector<std::pair<std::string, double>>> indexIfOpens(const std::filesystem::path& file) {
  dbase::RecordLayer layer([] { return platform::CivilDate{2026, 12, 22}; });
  dbase::Handle h = 0;
  if (layer.NdxOpen(file, h) != 0) return std::nullopt;
  auto out = indexWalk(layer, h);
  layer.NdxClose(h);
  return out;
}
// ... and nothing when it does not.
inline std::vector<std::pair<std::string, double>> indexOnDisk(const std::filesystem::path& file) {
  return indexIfOpens(file).value_or(std::vector<std::pair<std::string, double>>{});
}

}  // namespace rixtest
