#pragma once
// How much of a file this process holds in memory through its mappings of
// it, read from /proc/self/smaps: for tests that a reader which viewed much
// of a large file gives it back when done.
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

namespace rixtest {

// Kilobytes of the file's mappings resident in this process.
inline long residentKb(const std::filesystem::path& file) {
  std::ifstream maps("/proc/self/smaps");
  long kb = 0;
  bool inFile = false;
  for (std::string line; std::getline(maps, line);) {
    if (line.find('-') != std::string::npos && line.find(' ') > line.find('-') && std::isxdigit(line[0]))
      inFile = line.size() >= file.string().size() && line.ends_with(file.string());
    else if (inFile && line.starts_with("Rss:"))
      kb += std::stol(line.substr(4));
  }
  return kb;
}

}  // namespace rixtest
