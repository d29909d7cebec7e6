#pragma once
// The text rules of the folder screens: stored values are blank-padded,
// names are compared and sought in capitals (a-z only, as the index keys).
#include <string>
#include <string_view>
#include "platform/ascii_text.h"

namespace clients {

using platform::trimRight;

inline std::string upperCase(const std::string& s) { return platform::AsciiUpper(s); }

using platform::isBlank;

}  // namespace clients
