#pragma once
// The two calendar screens of the maintenance menu, run with the calendar
// pair and the provider pair open.
#include "maintenance/maint_record.h"

namespace maintenance {

// Makes calendars: one provider and month at a time, the days typed or
// filled (F5 Fill Standard, F6 Copy Week), F10 saves.
void NewCalendars(MaintSession& s);

// Browses calendars by index, edits their days, marks them deleted or
// undeleted (F8).
void ViewEditDeleteCalendars(MaintSession& s);

}  // namespace maintenance
