#pragma once
// rix-office log: the book's change log (APPTS.LOG), from a date on.
#include "tool_arguments.h"

namespace office {

int runLog(const Arguments& a, const ToolStreams& io, platform::Clock& clock);

}  // namespace office
