#pragma once
// How our interop helpers hand bytes to the peer scripts: as hex, "-" for
// an empty text, so blanks and code page letters pass any line parser.
#include <string>

namespace rixtest {

inline std::string hex(const std::string& s) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : s) {
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
  }
  return out.empty() ? "-" : out;
}

}  // namespace rixtest
