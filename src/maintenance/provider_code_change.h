#pragma once
// A provider's calendars follow a change of its code, so the appointment
// book keeps finding that provider's working days.
#include <string>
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
// False when a step failed (shown).
bool CarryCalendars(records::RecordFiles& files, std::string_view oldCode, std::string_view newCode);

// A code change spans the provider file and the calendars: before the
// provider record changes, an intent naming both codes is written; after
// the calendars are carried it goes. False (the reason shown, nothing
// changed) when the intent cannot be written.
bool BeginCodeChange(records::RecordFiles& files, std::string_view oldCode, std::string_view newCode);
void EndCodeChange(records::RecordFiles& files, std::string_view oldCode, std::string_view newCode);
// The save did not change the code after all (refused or failed, the
// record as it was): the intent goes.
void DropCodeChange(records::RecordFiles& files);

// At start: a code change an earlier run left half-done is finished (the
// provider has the new code: its calendars follow) or found never begun
// (the provider keeps the old code), the provider index is rebuilt, and
// the intent goes. The one line to tell the user, or "" when there was none.
std::string FinishCutShortCodeChange(records::RecordFiles& files);

}  // namespace maintenance
