#pragma once
// The day schedule screen's keys as one table: the key, its line in the
// "ACTIVE FUNCTION KEYS" panel, whether the page stays after it, and its
// command. The panel is drawn from the table and the key loop dispatches
// through it, so a key is added in one place. The table itself is in
// book/keys/day_keys.cpp: its commands open the booking and series screens,
// which build on the day screen, so it sits above them all.
#include <span>
#include <string_view>

#include "book/day/day_screen.h"
#include "platform/keys.h"

namespace book {

using DayCommand = DayNext (*)(DaySession&);

struct DayKey {
  platform::Key key;
  std::string_view panelLabel;  // its panel line, in table order; empty: not listed
  // True: the page on view stays (the command redraws it from its first
  // row or where it chose). False: the view starts again afterwards (the
  // day's range and first row, the header, and with RedrawGrid the work
  // hours and the cursor on row 1).
  bool keepsPage;
  DayCommand command;
};

std::span<const DayKey> dayKeyTable();
// The row of a key; nullptr for a key the screen does nothing with.
const DayKey* findDayKey(platform::Key key);

}  // namespace book
