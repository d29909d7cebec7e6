#pragma once
// rix-office openings: the next free times for an appointment, by the
// finder the openings box of the day screen calls.
#include "tool_arguments.h"

namespace office {

int runOpenings(const Arguments& a, const ToolStreams& io, platform::Clock& clock);

}  // namespace office
