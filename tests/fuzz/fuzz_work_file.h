#pragma once
// The file a fuzz target writes each input to before opening it, in a
// folder of its own for this run, removed again when the run ends.
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace rixfuzz {

class WorkFile {
 public:
  WorkFile(const std::string& target, const std::string& fileName) {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() / ("rix-fuzz-" + target + "-" + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
    file_ = dir_ / fileName;
  }
  ~WorkFile() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  WorkFile(const WorkFile&) = delete;
  WorkFile& operator=(const WorkFile&) = delete;
  const std::filesystem::path& path() const { return file_; }

 private:
  std::filesystem::path dir_;
  std::filesystem::path file_;
};

}  // namespace rixfuzz
