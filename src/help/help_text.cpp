/*
 * Recognises marker lines and lifts one topic out of the help text, seeking to its byte position
 * and gathering fixed-width lines up to the next marker.
 */
#include "help/help_text.h"

#include <algorithm>

#include "platform/ascii_text.h"

namespace help {

bool isContextLine(std::string_view line) {
  static constexpr std::string_view marker = ".context";
  auto it = std::search(line.begin(), line.end(), marker.begin(), marker.end(), [](char a, char b) {
    // Only the line's character is lowered, so the marker itself must stay in lower case.
    return platform::AsciiLower(a) == b;
  });
  return it != line.end();
}

std::vector<std::string> readHelpTopic(std::istream& text, std::uint32_t position) {
  std::vector<std::string> lines;
  if (position == 0) return lines;
  // A read that ran into the end leaves the stream failed, and seekg does nothing on a failed
  // stream.
  text.clear();
  text.seekg(static_cast<std::streamoff>(position) - 1);
  if (!text) return lines;
  int contextLines = 0;
  std::string line;
  while (lines.size() < static_cast<std::size_t>(MaxTopicLines) && std::getline(text, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (isContextLine(line)) {
      if (++contextLines == 2) break;
      continue;
    }
    line.resize(TopicLineWidth, ' ');
    lines.push_back(line);
  }
  return lines;
}

}  // namespace help
