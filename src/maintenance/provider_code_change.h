#pragma once
// A provider's calendars follow a change of its code, so the appointment
// book keeps finding that provider's working days.
#include <string_view>

#include "records/record_files.h"

namespace maintenance {

// Rewrites the PROVIDER field of every calendar whose code (in capitals) is
// oldCode to newCode, then rebuilds the calendar index. The index file goes
// before the first record changes, so an interrupted run leaves a missing
// index (rebuilt from the file at the next open), never a stale one. A
// calendar whose month the new code already has (one left behind by an
// earlier code) keeps the old code rather than break the unique index.
// The maintenance pair stays as it was.
void CarryCalendars(records::RecordFiles& files, std::string_view oldCode, std::string_view newCode);

}  // namespace maintenance
