#pragma once
// A temporary office with the program's record files over a scripted
// screen, and helpers that write record files of any layout and walk an
// index.
#include <string>
#include <utility>
#include <vector>

#include "records/record_files.h"
#include "records/schemas.h"
#include "support/ui_fixture.h"
#include "support/temp_office.h"

namespace rixtest {


struct RecordFilesTest : rixtest::UiFixture {
  rixtest::TempOffice office;
  records::RecordFiles files{office.dir, tk, false};

  // A file with the given (name, type, width) fields and records.
  void makeFile(const std::string& name, const std::vector<records::SchemaField>& fields,
                const std::vector<std::string>& rows) {
    dbase::RecordLayer layer{[] { return platform::CivilDate{1990, 1, 2}; }};
    dbase::Handle h = 0;
    ASSERT_EQ(layer.DbCreate(office / name, 3, h), 0);
    for (const auto& f : fields) ASSERT_EQ(layer.DbAddField(h, f.name, f.type, f.width, 0), 0) << f.name;
    ASSERT_EQ(layer.DbEndCreate(h), 0);
    for (const std::string& r : rows) {
      double n = 0;
      ASSERT_EQ(layer.DbWrite(h, n, r), 0);
    }
    layer.DbClose(h);
  }
  static std::string pad(const std::string& s, std::size_t width) { return (s + std::string(width, ' ')).substr(0, width); }

  // A client record of the current layout with the given names.
  std::string client(const std::string& last, const std::string& first, char flag = ' ') {
    std::string r(519, ' ');
    r[0] = flag;
    r.replace(11, 20, pad(last, 20));
    r.replace(31, 10, pad(first, 10));
    return r;
  }
  // Every entry of an index file as it stands on disk, in key order.
  static std::vector<std::pair<std::string, double>> walkFile(const std::filesystem::path& file) {
    dbase::RecordLayer layer{[] { return platform::CivilDate{2026, 12, 22}; }};
    dbase::Handle h = 0;
    if (layer.NdxOpen(file, h) != 0) return {};
    auto out = walk(layer, h);
    layer.NdxClose(h);
    return out;
  }
  // Every entry of an open index, in key order.
  static std::vector<std::pair<std::string, double>> walk(dbase::RecordLayer& layer, dbase::Handle index) {
    std::vector<std::pair<std::string, double>> out;
    std::string key;
    double rec = 0;
    for (int rc = layer.NdxMove(index, key, rec, -2); rc == 0; rc = layer.NdxMove(index, key, rec, 1))
      out.emplace_back(key, rec);
    return out;
  }
};

}  // namespace rixtest
