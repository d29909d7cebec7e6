#pragma once
#include <string>
#include <string_view>

namespace office {

// text as a JSON string, quotes included.
std::string jsonString(std::string_view text);

}  // namespace office
