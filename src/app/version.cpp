/*
 * Joins a program's name and RIX_VERSION into one newline-ended line.
 */
#include "app/version.h"

namespace app {

std::string versionLine(std::string_view program) { return std::string(program) + " " + RIX_VERSION + "\n"; }

}  // namespace app
