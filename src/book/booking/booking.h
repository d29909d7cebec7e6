#pragma once
// The day screen's functions that change the book or look into it for the
// user: F7 makes an appointment, F6 blocks time as not available, F8
// deletes the entry on the cursor row, F5 finds the current client's next
// appointment, F9 lists the service codes. Each works on the open screen's
// session and changes the book only through the store's operations.
#include <cstdint>
#include <optional>

#include "book/booking/booking_rules.h"
#include "book/day/day_screen.h"

namespace book {


// Each returns what the day screen's key loop does next: KeepGrid where
// nothing changed on the page, RedrawGrid otherwise.
DayNext makeAppointment(DaySession& s);
// The service codes and length, or the group question on a row that holds
// an appointment; nothing when the booking is dropped.
std::optional<NewBooking> enterServices(DaySession& s);
DayNext makeNotAvailable(DaySession& s);
DayNext deleteEntry(DaySession& s);

// Found: the view date, provider and s.draw.nextEntry name the entry and
// the result is ShowFoundEntry, so the view starts at it; otherwise
// KeepGrid.
DayNext findNextAppt(DaySession& s);

// The service codes over the whole screen, 96 a page; the screen and the
// cursor come back as they were (the cursor shown again when called from a
// field).
void showServiceList(ui::Toolkit& tk, const BookTables& tables, bool fromField);
DayNext showServiceList(DaySession& s);

}  // namespace book
