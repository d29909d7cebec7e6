/*
 * Gives a test its own directory for as long as a TempOffice object lives, and reads or writes
 * whole files as raw byte strings. The little-endian helpers then pick numbers out of such a
 * string or patch them in place; the offset is not checked, so the whole number must lie inside
 * the string.
 */
#pragma once
// A fresh temporary directory per test, removed afterwards, and small file
// helpers for looking at what the record-file layer wrote.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace rixtest {

struct TempOffice {
  std::filesystem::path dir;
  TempOffice() {
    std::random_device rd;
    dir = std::filesystem::temp_directory_path() /
          ("rix-records-" + std::to_string(rd()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
  }
  ~TempOffice() {
    // With an error_code, a failed removal is reported in ec instead of thrown, and a throw from a
    // destructor would end the test program.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::filesystem::path operator/(const std::string& name) const { return dir / name; }
};

// A file that cannot be opened gives an empty string, just as an empty file does.
inline std::string fileBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void writeBytes(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::uint32_t le32(const std::string& s, std::size_t at) {
  // The cast to uint8_t keeps bytes of 0x80 or more from being sign-extended; 10 02 00 00 gives
  // 0x210, or 528.
  return std::uint32_t(std::uint8_t(s[at])) | std::uint32_t(std::uint8_t(s[at + 1])) << 8 |
         std::uint32_t(std::uint8_t(s[at + 2])) << 16 | std::uint32_t(std::uint8_t(s[at + 3])) << 24;
}
inline std::uint16_t le16(const std::string& s, std::size_t at) {
  return std::uint16_t(std::uint8_t(s[at]) | std::uint8_t(s[at + 1]) << 8);
}
inline void setLe32(std::string& s, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + std::size_t(i)] = static_cast<char>(v >> (8 * i));
}
inline void setLe16(std::string& s, std::size_t at, std::uint16_t v) {
  s[at] = static_cast<char>(v);
  s[at + 1] = static_cast<char>(v >> 8);
}

}  // namespace rixtest
