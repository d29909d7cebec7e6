#pragma once
// Reader of the help text: a file of lines in which a line holding
// ".context" (any case, anywhere) starts a topic.
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace help {

inline constexpr int MaxTopicLines = 124;
inline constexpr int TopicLineWidth = 70;

bool isContextLine(std::string_view line);

// The topic whose ".context" line starts at the given position (1 = the first
// byte): the lines after the first ".context" line met, up to the second, at
// most MaxTopicLines, each cut or blank-padded to TopicLineWidth. Line ends
// (LF or CR LF) are not part of a line. Empty when no line was taken.
std::vector<std::string> readHelpTopic(std::istream& text, std::uint32_t position);

}  // namespace help
