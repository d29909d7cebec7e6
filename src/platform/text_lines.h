#pragma once
// The program's text files (RIX.CFG and the like) as lines: read with CR LF,
// LF or CR ends, written with CR LF as DOS software expects.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Lines without their ends; a last line without an end counts, an end at
// the very end of the text starts no further line.
std::vector<std::string> splitTextLines(std::string_view bytes);

// Every line followed by CR LF.
std::string joinDosLines(const std::vector<std::string>& lines);

}  // namespace platform
