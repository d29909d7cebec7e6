#pragma once
// Text forms the subcommands print.
#include <string>
#include <string_view>

#include "platform/ascii_text.h"

namespace office {

// text as a JSON string, quotes included.
std::string jsonString(std::string_view text);

// Without the blanks at either end (record fields are blank-padded).
using platform::trimBlanks;

}  // namespace office
