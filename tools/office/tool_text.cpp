/*
 * Builds a quoted JSON string, byte by byte.
 */
#include "tool_text.h"

#include <cstdio>

namespace office {

std::string jsonString(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    // As signed char, bytes from 0x80 up would pass the below-0x20 test.
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace office
