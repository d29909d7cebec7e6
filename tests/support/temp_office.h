#pragma once
// A fresh directory for one test (an office directory, or any folder a test
// writes into), removed with everything in it afterwards, and the file
// helpers for putting bytes there and reading back what the program wrote.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

namespace rixtest {

class TempOffice {
 public:
  TempOffice() : dir(makeDirectory()) {}
  // An existing folder that outlives the test (a peer program's office,
  // read afterwards by another program): nothing in it is removed. An empty
  // path makes a fresh one as above.
  explicit TempOffice(const std::filesystem::path& existing)
      : dir(existing.empty() ? makeDirectory() : existing), kept_(!existing.empty()) {}
  ~TempOffice() {
    if (kept_) return;
    std::error_code ec;
    // Read-only folders made by a test must not stop the clean-up.
    for (auto& entry : std::filesystem::recursive_directory_iterator(dir, ec))
      if (entry.is_directory(ec)) std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(dir, ec);
  }
  TempOffice(const TempOffice&) = delete;
  TempOffice& operator=(const TempOffice&) = delete;

  std::filesystem::path path(std::string_view name) const { return dir / name; }
  std::filesystem::path operator/(std::string_view name) const { return dir / name; }

  void write(std::string_view name, std::string_view bytes) const {
    std::ofstream out(path(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  std::string read(std::string_view name) const {
    std::ifstream in(path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  const std::filesystem::path dir;

 private:
  bool kept_ = false;

  // Unique even across test processes that ctest runs at once.
  static std::filesystem::path makeDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "rix-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
  }
};

inline std::string fileBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeBytes(const std::filesystem::path& p, std::string_view bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace rixtest
