/*
 * Reads and writes 16- and 32-bit integers byte by byte, low byte first, so neither the
 * processor's byte order nor the address's alignment matters.
 */
#pragma once
// Little-endian integers in the headers and blocks of the record files.
#include <cstdint>

namespace dbase::le {

inline std::uint32_t get32(const void* at) {
  // Unsigned, because a plain char of 0x80 or more could sign-extend into the higher bytes.
  const auto* p = static_cast<const unsigned char*>(at);
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
inline std::uint16_t get16(const void* at) {
  const auto* p = static_cast<const unsigned char*>(at);
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
inline void put32(char* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<char>(v >> (8 * i));
}
inline void put16(char* p, std::uint16_t v) {
  p[0] = static_cast<char>(v);
  p[1] = static_cast<char>(v >> 8);
}

}  // namespace dbase::le
