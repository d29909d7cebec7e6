#pragma once
// The office's tables for the reading subcommands: the store's own loader
// over record files read only (never created, re-shaped or re-indexed), so
// they run while the program has the office open and see what it sees.
#include <filesystem>
#include <memory>
#include <string>

#include "book/store/store.h"
#include "dbase/dbf.h"

namespace office {

struct LoadedOffice {
  book::BookTables tables;
  std::string problem;  // why the office could not be loaded; empty when it was
};

LoadedOffice loadOffice(const std::filesystem::path& dir, bool sample, platform::Clock& clock);

// The fields of one record file read by name, for the client lookups.
class FieldReader {
 public:
  // An empty problem() when the file opened.
  FieldReader(const std::filesystem::path& file);
  const std::string& problem() const { return problem_; }
  std::uint32_t records() const { return table_.recordCount(); }
  // The field's text in record n, blanks at the end cut; "" when either is not there.
  std::string field(std::uint32_t n, std::string_view name);

 private:
  dbase::DbfTable table_;
  std::string problem_;
};

}  // namespace office
