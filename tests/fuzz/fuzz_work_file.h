#pragma once
// The file a fuzz target writes each input to before opening it, in a
// folder of its own for this run.
#include <filesystem>
#include <random>
#include <string>

namespace rixfuzz {

inline std::filesystem::path makeWorkFile(const std::string& target, const std::string& fileName) {
  std::random_device rd;
  auto dir = std::filesystem::temp_directory_path() / ("rix-fuzz-" + target + "-" + std::to_string(rd()));
  std::filesystem::create_directories(dir);
  return dir / fileName;
}

}  // namespace rixfuzz
