#pragma once
#include <string_view>

#include "settings/run_state.h"

namespace app {

// A switch counts when its two characters stand anywhere in the command
// line, in any case; order, spacing, repetition and other text do not matter.
void applySwitches(std::string_view commandLine, settings::RunState& run);

}  // namespace app
