#pragma once
// Small text rules of the maintenance records: codes and keys are compared
// and stored in capitals, fixed-width and blank-padded.
#include <string>
#include <string_view>

#include "platform/ascii_text.h"

namespace maintenance {

// ASCII letters in capitals; other bytes (code page 437 included) as they are.
std::string upperCase(std::string_view text);
// Cut or blank-padded to width.
std::string fitted(std::string_view text, int width);
using platform::isBlank;
using platform::trimLeft;
using platform::trimRight;

}  // namespace maintenance
