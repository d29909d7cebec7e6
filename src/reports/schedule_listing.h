#pragma once
// Print menu entries 3 and 4: the day schedule of one provider, or of every
// provider, on the printer. The listing date asked for stays for the run,
// and the appointment book shows that day afterwards.
#include "reports/report_env.h"

namespace reports {

enum class ScheduleScope { OneProvider, AllProviders };

void printScheduleListing(const ReportEnv& env, ScheduleScope scope);

}  // namespace reports
