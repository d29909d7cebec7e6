#pragma once
// The file a fuzz target writes each input to before opening it, in a
// folder of its own for this run, removed again when the run ends.
#include <filesystem>
#include <string>

#include "../support/temp_office.h"

namespace rixfuzz {

class WorkFile {
 public:
  explicit WorkFile(const std::string& fileName) : file_(office_.dir / fileName) {}
  const std::filesystem::path& path() const { return file_; }

 private:
  rixtest::TempOffice office_;
  std::filesystem::path file_;
};

}  // namespace rixfuzz
