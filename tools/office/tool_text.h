#pragma once
// Text forms the subcommands print.
#include <string>
#include <string_view>

namespace office {

// text as a JSON string, quotes included.
std::string jsonString(std::string_view text);

// Without the blanks at either end (record fields are blank-padded).
std::string trimmed(std::string text);

}  // namespace office
