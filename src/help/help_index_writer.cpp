/*
 * Builds the help index from the help text and keeps the two in step. scanHelpTopics collects the
 * keys with the positions of their lines, buildHelpIndex sorts them and has TreeBuilder lay them
 * out as a B-tree, and writeHelpIndexFile puts the result on disk only if the scan found no
 * problem. helpIndexMatchesText tests an existing index with the same look-up the reader uses, and
 * rebuildHelpIndexIfStale writes a new one when that test fails.
 */
#include "help/help_index_writer.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <sstream>
#include <utility>

#include "help/help_text.h"
#include "platform/ascii_text.h"
#include "platform/files.h"

namespace help {
namespace {

void put32(std::string& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
void put16(std::string& out, std::size_t at, std::uint16_t v) {
  out[at] = static_cast<char>(v & 0xFF);
  out[at + 1] = static_cast<char>(v >> 8);
}

struct Entry {
  std::string key;  // padded
  std::uint32_t value;
};

// Lays out the tree from the leaves up in one growing string, where a node's position is the
// string's length at the time it is added. Children are thus always written before the parent that
// points to them. Call build at most once, then finish.
class TreeBuilder {
 public:
  TreeBuilder(int keyLength, int order)
      : k_(static_cast<std::size_t>(keyLength)), order_(order), nodeSize_(nodeSize(keyLength, order)) {
    // Room for the header, which finish fills in when the root and the total size are known. It
    // also keeps any node from having position 0, which means no child.
    file_.assign(HelpIndexHeaderSize, '\0');
  }

  // Builds the level holding `keys`, whose children (keys.size() + 1 of
  // them, or none for leaves) are already written, and every level above it.
  // Returns the root position.
  std::uint32_t build(const std::vector<Entry>& keys, const std::vector<std::uint32_t>& children) {
    const std::size_t m = keys.size();
    const std::size_t most = 2 * static_cast<std::size_t>(order_);
    // Everything left fits in one node, which becomes the root and ends the recursion. The root
    // may hold fewer than N entries.
    if (m <= most) return writeNode(keys, 0, m, children, 0);
    // Fewest nodes that hold the keys left after taking one separator
    // between each pair of neighbours; their entries are spread evenly.
    const std::size_t nodes = (m + 1 + most) / (most + 1);
    // With order 20 a node holds 40 entries. For 100 keys, nodes is 141 / 41 = 3, two keys become
    // separators and 98 remain, spread as 33, 33 and 32.
    const std::size_t inNodes = m - (nodes - 1);
    std::vector<Entry> separators;
    std::vector<std::uint32_t> positions;
    std::size_t next = 0, childAt = 0;
    for (std::size_t i = 0; i < nodes; ++i) {
      std::size_t count = inNodes / nodes + (i < inNodes % nodes ? 1 : 0);
      positions.push_back(writeNode(keys, next, count, children, childAt));
      next += count;
      // A node with count entries has one child more than that, so the children advance by one
      // more than the keys. For leaves the list is empty and this number is not used.
      childAt += count + 1;
      // The key after each node but the last moves up with its value and is stored only in the
      // level above. The keys of its right neighbour start behind it.
      if (i + 1 < nodes) separators.push_back(keys[next++]);
    }
    // There is one separator fewer than there are nodes, which is just the ratio of keys to
    // children that the next level expects.
    return build(separators, positions);
  }

  std::string finish(std::uint32_t root) {
    put32(file_, 0, static_cast<std::uint32_t>(file_.size()));
    put32(file_, 4, root);
    put32(file_, 8, 0);
    put16(file_, 12, static_cast<std::uint16_t>(k_));
    put16(file_, 14, static_cast<std::uint16_t>(order_));
    // Moves the bytes out, so the builder cannot be used afterwards.
    return std::move(file_);
  }

 private:
  // Node of keys[first, first + count) with children[childAt, childAt + count]
  // (when the level has children).
  std::uint32_t writeNode(const std::vector<Entry>& keys, std::size_t first, std::size_t count,
                          const std::vector<std::uint32_t>& children, std::size_t childAt) {
    const std::size_t at = file_.size();
    const auto position = static_cast<std::uint32_t>(at);
    // The full size is reserved even for a node that is partly filled, because the reader refuses
    // a node whose full length does not fit in the file. Unused slots stay zero.
    file_.resize(at + nodeSize_, '\0');
    auto child = [&](std::size_t i) { return children.empty() ? 0u : children[childAt + i]; };
    put32(file_, at, position);
    put32(file_, at + 4, child(0));
    put16(file_, at + 8, static_cast<std::uint16_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t e = at + 10 + i * (k_ + 8);
      // The key must be exactly k_ bytes long, or the replacement would shift everything behind
      // it; makeSearchKey has padded or cut it to that length.
      file_.replace(e, k_, keys[first + i].key);
      put32(file_, e + k_, keys[first + i].value);
      put32(file_, e + k_ + 4, child(i + 1));
    }
    return position;
  }

  std::size_t k_;
  int order_;
  std::size_t nodeSize_;
  std::string file_;
};

}  // namespace

// Goes on after a problem so that one run reports them all; entries may be used only when problems
// is empty.
HelpTopicScan scanHelpTopics(std::istream& text) {
  HelpTopicScan scan;
  std::set<std::string> seen;
  std::string line;
  // Positions count from 1: if the first line is "abc" and a line feed, the second starts at 1 + 3
  // + 1 = 5.
  std::uint64_t position = 1;
  for (int number = 1; std::getline(text, line); ++number) {
    const std::uint64_t lineStart = position;
    // getline removes the line feed, so it is added back, except for a last line that ends without
    // one. This must come before the carriage return is dropped, which is also a byte of the file.
    position += line.size() + (text.eof() ? 0 : 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!isContextLine(line)) continue;
    const std::string lower = platform::AsciiLower(line);
    // The lower-case copy serves only to find the marker in whatever case it was written; 8 is the
    // marker's length, and the words behind it are the keys.
    std::istringstream words(line.substr(lower.find(".context") + 8));
    std::string word;
    int keys = 0;
    const std::string where = "line " + std::to_string(number) + ": ";
    while (words >> word) {
      ++keys;
      // Made at the word's own length, so nothing is padded or cut and the length test below sees
      // the whole key. The capitals make "Print" and "PRINT" count as the same key.
      std::string key = makeSearchKey(word, static_cast<int>(word.size()));
      if (key.size() > static_cast<std::size_t>(HelpKeyLength)) {
        scan.problems.push_back(where + "key " + key + " is longer than " + std::to_string(HelpKeyLength));
      } else if (!seen.insert(key).second) {
        scan.problems.push_back(where + "key " + key + " is given twice");
      } else if (lineStart > UINT32_MAX) {
        scan.problems.push_back(where + "the text file is too large");
      } else {
        scan.entries.push_back({key, static_cast<std::uint32_t>(lineStart)});
      }
    }
    if (keys == 0) scan.problems.push_back(where + "topic without a key");
  }
  return scan;
}

std::string buildHelpIndex(std::vector<HelpIndexEntry> entries, int keyLength, int order) {
  std::vector<Entry> keys;
  keys.reserve(entries.size());
  for (const HelpIndexEntry& e : entries) keys.push_back({makeSearchKey(e.key, keyLength), e.value});
  const auto k = static_cast<std::size_t>(keyLength);
  // The keys are sorted after padding and in the byte order of the look-up's memcmp, since its
  // bisection relies on that order.
  std::sort(keys.begin(), keys.end(),
            [k](const Entry& a, const Entry& b) { return std::memcmp(a.key.data(), b.key.data(), k) < 0; });
  TreeBuilder builder(keyLength, order);
  // Without keys the root is 0 and the file is a header alone, which the reader takes as an index
  // where nothing is found.
  std::uint32_t root = keys.empty() ? 0 : builder.build(keys, {});
  return builder.finish(root);
}

// Returns the problems as texts, and an empty list means the index was written. With any problem
// the existing index file is left as it is.
std::vector<std::string> writeHelpIndexFile(const std::filesystem::path& textFile,
                                            const std::filesystem::path& indexFile) {
  platform::ReadResult read = platform::readWholeFile(textFile);
  if (!read.ok()) return {"cannot read " + textFile.string() + ": " + std::strerror(read.error)};
  std::istringstream text(std::move(read.bytes));
  HelpTopicScan scan = scanHelpTopics(text);
  // A deeper tree could be built, but lookupHelpKey gives up after MaxIndexLevels and would report
  // its lowest keys as not found.
  if (scan.entries.size() > maxIndexKeys(HelpIndexOrder))
    scan.problems.push_back("more keys than " + std::to_string(MaxIndexLevels) + " levels of nodes hold");
  if (!scan.problems.empty()) return scan.problems;
  const std::string bytes = buildHelpIndex(std::move(scan.entries));

  platform::FileResult written = platform::writeFileAtomically(indexFile, bytes);
  if (!written) return {"cannot write " + indexFile.string() + ": " + std::strerror(written.error)};
  return {};
}

bool helpIndexMatchesText(const std::filesystem::path& textFile, const std::filesystem::path& indexFile) {
  platform::ReadResult read = platform::readWholeFile(textFile);
  // A text that cannot be read, or that has problems, counts as matching: no index could be built
  // from it, so the present one is kept. An unreadable index, on the other hand, counts as stale.
  if (!read.ok()) return true;
  std::istringstream text(std::move(read.bytes));
  const HelpTopicScan scan = scanHelpTopics(text);
  if (!scan.problems.empty()) return true;
  platform::ReadResult indexBytes = platform::readWholeFile(indexFile);
  if (!indexBytes.ok()) return false;
  std::istringstream index(std::move(indexBytes.bytes));
  for (const HelpIndexEntry& entry : scan.entries) {
    index.clear();
    const LookupResult found = lookupHelpKey(index, entry.key);
    if (found.status != LookupStatus::Found || found.value != entry.value) return false;
  }
  return true;
}

// True only when a new index was written. False means either that the index already matched or
// that writing failed, so it cannot serve as an error test.
bool rebuildHelpIndexIfStale(const std::filesystem::path& textFile, const std::filesystem::path& indexFile) {
  if (helpIndexMatchesText(textFile, indexFile)) return false;
  return writeHelpIndexFile(textFile, indexFile).empty();
}

}  // namespace help
