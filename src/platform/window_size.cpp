/*
 * Returns a resize request only when a side is too short, and raises only that side.
 */
#include "platform/window_size.h"

#include <algorithm>

#include "platform/screen_page.h"

namespace platform {

std::string windowSizeRequest(int rows, int columns) {
  if (rows >= ScreenRows && columns >= ScreenColumns) return "";
  // 20 rows by 100 columns asks for 25 by 100.
  return "\x1b[8;" + std::to_string(std::max(rows, ScreenRows)) + ";" + std::to_string(std::max(columns, ScreenColumns)) +
         "t";
}

}  // namespace platform
