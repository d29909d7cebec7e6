#pragma once
// Expected printouts written as lines of texts at their columns, the way a
// printed layout is specified ("the name at column 11, the phone at 44").
#include <initializer_list>
#include <string>
#include <utility>

namespace rixtest {

// One printed line, LF-ended: each text starts at its column (1-based);
// the columns rise from left to right.
inline std::string printedLine(std::initializer_list<std::pair<int, std::string>> parts) {
  std::string out;
  for (const auto& [column, text] : parts) {
    out.resize(static_cast<std::size_t>(column - 1), ' ');
    out += text;
  }
  return out + "\n";
}

// A stored field: the text blank-padded (or cut) to its width.
inline std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

}  // namespace rixtest
