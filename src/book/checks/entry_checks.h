#pragma once
// The checks before every appointment and print command of the main menu:
// no appointment screen opens without providers, calendars and services.
#include "settings/run_state.h"
#include "book/store/store.h"
#include "ui/toolkit.h"

namespace book {

// The day sample appointments are booked on.
inline constexpr PackedDate SampleDay{(1988 - 1980) * 512 + 8 * 32 + 8};

// Shows the first missing table's message and returns false; otherwise true,
// after reminding a sample-data run of the sample day when another day is
// on view (the command then runs anyway).
bool appointmentChecksPass(ui::Toolkit& tk, const BookTables& tables, const settings::RunState& run);

}  // namespace book
