#pragma once
// Print menu entries 1 and 2: the appointment slip of the current client,
// and the slips of every client with appointments flagged "print later"
// (their flags cleared, the book saved once the run is complete).
#include "reports/report_env.h"

namespace reports {

enum class SlipRun { OneClient, Flagged };

void printSlipRun(const ReportEnv& env, SlipRun run);

}  // namespace reports
