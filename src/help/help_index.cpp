/*
 * Looks up one help topic in the index file and returns the 32-bit value stored with it. The topic
 * is first brought into the form of the stored keys, then the search goes from the root node down,
 * one node read per level, until the key is found or there is no child to follow. Header and nodes
 * are checked before use, so a damaged file ends in a status.
 */
#include "help/help_index.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/ascii_text.h"

namespace help {
namespace {

// Built byte by byte, so the result does not depend on the machine's byte order. The casts come
// before the shifts because a high byte shifted as an int could run into the sign bit.
std::uint32_t get32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t get16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// A stream that cannot tell its position counts as empty, which makes every node fail the range
// check in lookupHelpKey.
std::uint64_t streamSize(std::istream& in) {
  in.clear();
  in.seekg(0, std::ios::end);
  std::streamoff end = in.tellg();
  return end < 0 ? 0 : static_cast<std::uint64_t>(end);
}

bool readAt(std::istream& in, std::uint64_t position, unsigned char* out, std::size_t length) {
  // A read that ran past the end leaves the stream in a failed state, in which seeking would do
  // nothing.
  in.clear();
  in.seekg(static_cast<std::streamoff>(position));
  in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(length));
  return in.gcount() == static_cast<std::streamsize>(length);
}

}  // namespace

std::string makeSearchKey(std::string_view topic, int keyLength) {
  std::string key(static_cast<std::size_t>(keyLength), ' ');
  for (std::size_t i = 0; i < key.size() && i < topic.size(); ++i)
    key[i] = platform::AsciiUpper(topic[i]);
  return key;
}

LookupResult lookupHelpKey(std::istream& index, std::string_view topic) {
  const std::uint64_t size = streamSize(index);
  unsigned char raw[HelpIndexHeaderSize];
  if (!readAt(index, 0, raw, sizeof raw)) return {LookupStatus::BadHeader, 0};
  IndexHeader header;
  header.root = get32(raw + 4);
  header.keyLength = get16(raw + 12);
  header.order = get16(raw + 14);
  if (header.keyLength == 0 || header.order == 0) return {LookupStatus::BadHeader, 0};

  const std::size_t k = header.keyLength;
  const std::size_t entrySize = k + 8;
  // With key length 16 and order 20 this is 10 + 40 * 24 = 970 bytes. Nodes take this full size
  // however few entries they hold.
  const std::uint64_t length = nodeSize(header.keyLength, header.order);
  const std::string key = makeSearchKey(topic, header.keyLength);
  const auto* wanted = reinterpret_cast<const unsigned char*>(key.data());
  std::vector<unsigned char> node;

  std::uint32_t position = header.root;
  for (int level = 0; position != 0; ++level) {
    if (level == MaxIndexLevels) return {LookupStatus::NotFound, 0};
    // Tested before the buffer is resized, so a damaged header cannot ask for more memory than the
    // file is long. The sum is 64-bit and does not wrap.
    if (position < HelpIndexHeaderSize || position + length > size) return {LookupStatus::BadNode, 0};
    node.resize(length);
    if (!readAt(index, position, node.data(), node.size())) return {LookupStatus::BadNode, 0};
    const unsigned count = get16(node.data() + 8);
    if (get32(node.data()) != position || count > 2u * header.order) return {LookupStatus::BadNode, 0};

    auto entry = [&](unsigned i) { return node.data() + 10 + i * entrySize; };
    // Bisection for the last entry whose key is not greater than the wanted one.
    unsigned low = 0, high = count;  // entries [0, low) are <= key, [high, count) are > key
    while (low < high) {
      unsigned mid = low + (high - low) / 2;
      // Compares as unsigned bytes, the order in which buildHelpIndex sorts; the two must stay the
      // same.
      int c = std::memcmp(entry(mid), wanted, k);
      if (c == 0) return {LookupStatus::Found, get32(entry(mid) + k)};
      if (c < 0) low = mid + 1; else high = mid;
    }
    // The key can only lie between entries low - 1 and low. With B, D, F in the node and E wanted,
    // low ends at 2, so the right child of D is next. In a leaf the child is 0, which ends the
    // loop.
    position = low == 0 ? get32(node.data() + 4) : get32(entry(low - 1) + k + 4);
  }
  return {LookupStatus::NotFound, 0};
}

}  // namespace help
