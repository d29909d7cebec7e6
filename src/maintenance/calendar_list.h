#pragma once
// The list of every calendar by index (F9): "code YYMM" entries in columns
// of 24, deleted ones in blue, eight columns to a page. With selection, an
// arrow-driven pointer picks one calendar.
#include <optional>

#include "maintenance/calendar_view.h"

namespace maintenance {

inline constexpr int ListRows = 24;
inline constexpr int ListColumns = 8;
inline constexpr int ListPageSize = ListRows * ListColumns;

// Where entry k (1-based) stands on its page.
struct ListPlace {
  int page;    // 0-based
  int row;     // 1-24
  int column;  // 1, 11, ..., 71
};
ListPlace listPlace(int entry);

enum class ListMove { Up, Down, Left, Right };
// The entry a move reaches among `count` entries; nothing when the move is
// not possible (the caller sounds the bell).
std::optional<int> moveInList(int entry, int count, ListMove move);

// Shows the list. Without selection it waits for a key on each page and
// returns nothing; with selection it returns the record number of the
// calendar picked (the first by index whose code and month are those of the
// entry, so an undeleted calendar wins over a deleted one of the same month).
std::optional<double> CalendarList(MaintSession& s, bool select);

}  // namespace maintenance
