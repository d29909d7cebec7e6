#pragma once
// ASCII upper-casing for names, codes and keys. Only a ... z change: bytes
// above 127 are CP437 letters and symbols and stay as they are.
#include <string>
#include <string_view>

namespace platform {

inline char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string AsciiUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AsciiUpper(c);
  return out;
}

}  // namespace platform
