#pragma once
// What the Print menu's reports show on the screen around their printing.
#include <string>
#include <string_view>

#include "ui/toolkit.h"

namespace reports {

// Rows 4 to 23 inside the frame, blanked before a report's questions and
// messages.
inline void clearReportArea(ui::Toolkit& tk) {
  for (int r = 4; r <= 23; ++r) tk.PutText(std::string(78, ' '), r, 2, tk.normalAttribute());
}

// Row 1: the report's title padded to 73 characters, the office name from
// column 50.
inline void drawReportTitle(ui::Toolkit& tk, std::string_view title, std::string_view officeName) {
  std::string row(title);
  row.resize(73, ' ');
  tk.PutText(row, 1, 1, tk.normalAttribute());
  tk.PutText(officeName, 1, 50, tk.normalAttribute());
}

}  // namespace reports
