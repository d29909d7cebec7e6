#pragma once
// The functions the day schedule screen calls from its function keys. Each
// works on the open screen's state (cursor row, RowTable, nextEntry, the
// view date and provider) and tells the screen what to draw through
// DaySession::redrawGrid. Functions whose screens are not in this build say
// so in a box and leave the day as it was.
#include "book/day/day_screen.h"

namespace book {

// F2: all providers' day at a glance.
void showOverview(DaySession& s);
// F4: the find-client picker with its box at (row, column). True when a
// client was chosen (CurrentClient then holds it); false on Esc.
bool pickClient(DaySession& s, int row, int column);
// F5: the current client's next appointment; on success sets nextEntry, the
// view date and provider so the found entry opens the page. Sets
// redrawGrid to false when nothing was found.
void findNextAppt(DaySession& s);
// F6, F7, F8: book a not-available block, book an appointment, delete the
// entry on the cursor row.
void makeNotAvailable(DaySession& s);
void makeAppointment(DaySession& s);
void deleteAppointment(DaySession& s);
// F9: the service code list; leaves the screen as it was.
void showServiceList(DaySession& s);
// F10: the current client's appointments and slips.
void clientAppointmentsMenu(DaySession& s);

}  // namespace book
