/*
 * Reads and patches 16- and 32-bit little-endian numbers at a byte offset; nothing checks bounds,
 * so the string must reach past the last byte.
 */
#pragma once
// Little-endian fields of record-file headers, read and patched in bytes a
// test holds.
#include <cstddef>
#include <cstdint>
#include <string>

namespace rixtest {

inline std::uint32_t le32(const std::string& s, std::size_t at) {
  // Bytes pass through uint8_t first, since a signed char from 0x80 up would widen with its sign.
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
