#pragma once
// ASCII upper- and lower-casing for names, codes, keys, switches and file
// names. Only a ... z (A ... Z) change, whatever the locale: bytes above 127
// are CP437 letters and symbols and stay as they are. And the
// blanks of the program's fixed-width texts, cut from their ends: only ' ',
// as stored fields and screen rows are padded with it.
#include <algorithm>
#include <string>
#include <string_view>

namespace platform {

inline char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string AsciiUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AsciiUpper(c);
  return out;
}

// Letters and digits the same way: a field or key name is ASCII whatever
// the locale says of a byte above 127.
inline bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
inline bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
inline bool isAsciiLetterOrDigit(char c) { return isAsciiLetter(c) || isAsciiDigit(c); }

inline char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

inline std::string AsciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AsciiLower(c);
  return out;
}

// As views into the text, for loops that copy nothing.
inline std::string_view trimRightView(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

inline std::string_view trimLeftView(std::string_view text) {
  return text.substr(std::min(text.size(), text.find_first_not_of(' ')));
}

inline std::string_view trimBlanksView(std::string_view text) { return trimLeftView(trimRightView(text)); }

inline std::string trimRight(std::string_view text) { return std::string(trimRightView(text)); }
inline std::string trimLeft(std::string_view text) { return std::string(trimLeftView(text)); }
// Both ends.
inline std::string trimBlanks(std::string_view text) { return std::string(trimBlanksView(text)); }

inline bool isBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace platform
