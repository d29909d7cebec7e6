#pragma once
// The exported appointments for spreadsheets (EXPORT.CSV beside
// EXPORT.DBF): UTF-8 without a byte-order mark, comma-separated, CR LF line
// ends, fields quoted where they hold a comma, a quote or a line end
// (RFC 4180) and every text field that is not empty quoted as well. A
// header row, then one row per EXPORT.DBF record in the same order, with
// the client's name and address as typed in the folder.
#include <cstddef>
#include <string>
#include <string_view>

#include "reports/export_rows.h"

namespace reports {

// The sheet built row by row, as the export goes.
class SheetWriter {
 public:
  // office: the office name (CP437), the last column of every row;
  // expected: about how many rows come.
  SheetWriter(std::string_view office, std::size_t expected);
  void add(const ExportedAppointment& a);
  // The whole text, taken out.
  std::string finish() { return std::move(out_); }

 private:
  std::string out_;
  std::string office_;  // its field as written
};

// One field as RFC 4180 writes it: quoted where it must be, or always.
std::string csvField(const std::string& utf8, bool quoted = false);

}  // namespace reports
