#pragma once
// The pure part of the day schedule screen: where a day's view starts and
// which time rows one page shows. No screen here, so every rule about row
// times, groups and the end of the day is tested on its own.
#include <array>

#include "book/store/store.h"

namespace book {

inline constexpr int DayRows = 17;          // time rows of one page
inline constexpr Minutes LastMinuteOfDay = 24 * 60 - 1;
// prevApptTime before the first appointment row of a drawing; below every
// start time, so a midnight appointment still shows its time.
inline constexpr Minutes NoPreviousAppt = -1;

// What a drawn row holds, read by the booking functions for the cursor row.
struct RowRecord {
  Minutes rowTime = 0;
  int rowClient = 0;     // clientRecord of the row's appointment; 0 empty or block
  bool rowIsBlock = false;
  friend bool operator==(const RowRecord&, const RowRecord&) = default;
};
// Row r (1 .. 17) is element r - 1. Rows after the last drawn one keep the
// values of an earlier drawing.
using RowTable = std::array<RowRecord, DayRows>;

// The running values of drawing, carried from one page to the next.
struct DrawState {
  int nextEntry = 1;               // next ApptTable entry to draw
  Minutes rowTime = 0;             // time of the next row
  Minutes prevApptTime = NoPreviousAppt;
  friend bool operator==(const DrawState&, const DrawState&) = default;
};

struct PageRow {
  Minutes time = 0;
  int entry = 0;             // ApptTable index; 0 = empty row
  bool repeatsTime = false;  // a later entry of a group: the time is left blank
  friend bool operator==(const PageRow&, const PageRow&) = default;
};

struct DayPage {
  std::array<PageRow, DayRows> rows{};
  int rowCount = 0;     // at least 1
  int firstEntry = 1;   // nextEntry when the page began (to draw it again)
};

// The first row time of a day and its range: the day's first entry when it
// starts before the normal start, else the normal start; the AM start when
// the normal start is later than it.
struct ViewStart {
  DayRange range;
  Minutes rowTime = 0;
};
ViewStart computeViewStart(const BookTables& tables, int provider, PackedDate date,
                           Minutes normalStart, const WorkHours& hours);

// Lays out one page from `state`, which is left where the page stopped.
// afterPgDn: the page continues the previous one (a single-entry day then
// does not start over at its entry; nor does it on a page after that entry).
DayPage layoutDayPage(const BookTables& tables, const DayRange& range, int minIncrement,
                      bool afterPgDn, DrawState& state);

// Nothing is left to show after a page that stopped here: the day's rows
// have passed 23:59 and every entry of the day has been drawn.
bool dayExhausted(const DayRange& range, const DrawState& state);

// The row time PgUp starts the page at: one increment before the first
// page when that page is on view, else the first page again; never before
// midnight.
Minutes pageUpStart(Minutes pageStart, Minutes firstRowTime, int minIncrement);

}  // namespace book
