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
// F7's service codes and length in the panel, for an entry at `time`: the
// length checked against the next entry of the day; nothing on Esc.
std::optional<NewBooking> askServicesAndLength(DaySession& s, Minutes time);
// F7's client: the find-client box until a client whose folder is in use
// is chosen; false on Esc, with the client from before kept.
bool pickBookableClient(DaySession& s);
// What F7 settles before it asks anything: "No clients!", the tone on a
// block, "Appts full", and the client picked when none is chosen. Nothing
// when the booking can go on; otherwise what the key loop does next.
std::optional<DayNext> refuseBooking(DaySession& s);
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
