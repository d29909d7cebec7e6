#pragma once
// What no repair may change: every whole record of every record file and of
// the book.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "dbase/dbf.h"
#include "support/damaged_files.h"

namespace rixtest {


// Every whole record of every record file and of the book, by file.
inline std::map<std::string, std::vector<std::string>> recordsOf(const std::filesystem::path& dir) {
  std::map<std::string, std::vector<std::string>> out;
  for (const auto& f : std::filesystem::directory_iterator(dir)) {
    const std::string name = f.path().filename().string();
    if (f.path().extension() == ".DBF") {
      dbase::DbfTable t;
      if (t.open(f.path()) != 0) continue;
      std::string r;
      for (std::uint32_t n = 1; n <= t.recordCount(); ++n) {
        t.read(n, r);
        out[name].push_back(r);
      }
    } else if (name == "APPTS.SCH") {
      const std::string b = rixtest::slurp(f.path());
      for (std::size_t at = 0; at + 23 <= b.size(); at += 23) out[name].push_back(b.substr(at, 23));
    }
  }
  return out;
}

}  // namespace rixtest
