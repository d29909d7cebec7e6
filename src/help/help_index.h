#pragma once
// Reader of the help index: a B-tree of fixed-length keys with a 32-bit value
// each, little-endian throughout. Header (16 bytes): next free position,
// root position (0 = no keys), writer's bookkeeping, key length K (16-bit),
// order N (16-bit). Node at its own position: own position, first child,
// entry count n (16-bit, at most 2N), then 2N slots of K key bytes, value,
// right child. Leaves have child 0.
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>

namespace help {

inline constexpr int HelpKeyLength = 16;
inline constexpr int HelpIndexOrder = 20;
inline constexpr int HelpIndexHeaderSize = 16;
// A look-up never reads more than this many levels of nodes, so a damaged
// index with a loop between nodes cannot hold the reader.
inline constexpr int MaxIndexLevels = 3;

struct IndexHeader {
  std::uint32_t nextFree = HelpIndexHeaderSize;
  std::uint32_t root = 0;
  std::uint32_t bookkeeping = 0;
  std::uint16_t keyLength = HelpKeyLength;
  std::uint16_t order = HelpIndexOrder;
};

// 64-bit: a damaged header's key length and order can make a node larger
// than 4 GB, which must not wrap round to a small node.
constexpr std::uint64_t nodeSize(int keyLength, int order) {
  return 10u + 2u * static_cast<std::uint64_t>(order) * (static_cast<std::uint64_t>(keyLength) + 8u);
}

enum class LookupStatus {
  Found,
  NotFound,   // no such key, or the key lies deeper than MaxIndexLevels
  BadHeader,  // header missing, short or unusable (key length or order 0)
  BadNode,    // a node outside the file, short, with too many entries or not where it says
};

struct LookupResult {
  LookupStatus status = LookupStatus::NotFound;
  std::uint32_t value = 0;
};

// The topic in capitals, blank-padded or cut to the key length.
std::string makeSearchKey(std::string_view topic, int keyLength = HelpKeyLength);

LookupResult lookupHelpKey(std::istream& index, std::string_view topic);

}  // namespace help
