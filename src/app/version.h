#pragma once
// What every RIX program answers to --version.
#include <string>
#include <string_view>

namespace app {

// "rix 1.0.0\n", for the program of that name.
std::string versionLine(std::string_view program);

}  // namespace app
