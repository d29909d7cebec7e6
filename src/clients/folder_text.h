#pragma once
// The text rules of the folder screens: stored values are blank-padded,
// names are compared and sought in capitals (a-z only, as the index keys).
#include <string>
#include <string_view>
#include "platform/ascii_text.h"

namespace clients {

inline std::string trimRight(std::string_view s) {
  const std::size_t end = s.find_last_not_of(' ');
  return std::string(s.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

inline std::string upperCase(const std::string& s) { return platform::AsciiUpper(s); }

inline bool isBlank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace clients
