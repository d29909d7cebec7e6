#pragma once
// The commands the day schedule screen calls from its function keys (the
// key table in day_keys.cpp says which key calls which). Each works on the
// open screen's state (cursor row, RowTable, the drawing state, the view
// date and provider) and returns what the key loop does next; the table's
// entry for the key does the screen's own part afterwards (frame, header,
// the day's range, the page drawn again from its first row).
#include "book/day/day_screen.h"

namespace book {

// F2: all providers' day at a glance. To open another provider or day, set
// them (run state) and return RedrawGrid: the view starts again there.
DayNext showOverview(DaySession& s);
// The next openings across providers; Enter on one shows its provider's
// day from its time (ShowTime), ready for F7.
DayNext showOpenings(DaySession& s);
// F4: the find-client picker with its box at (row, column). True when a
// client was chosen (CurrentClient then holds it); false on Esc.
bool pickClient(DaySession& s, int row, int column);
// The picker started from the cursor row's client (its name is the text
// first offered); when nothing is picked, the client from before is put
// back. F4, and F5 and F7 without a current client.
bool pickClientFromRow(DaySession& s, int row, int column);
// F5 to F9 are the booking commands (book/booking/booking.h).
// Makes the client of that record the current client (CurrentClient holds
// its number and names). False when its folder could not be read (the
// failure has been shown); the current client is then unchanged.
bool loadClient(DaySession& s, int record);
// F10: the current client's appointments and slips; the frame, header and
// page are drawn again afterwards.
DayNext clientAppointmentsMenu(DaySession& s);

}  // namespace book
