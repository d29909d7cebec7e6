#pragma once
// Builds the help index from the help text. Topic keys are the words after
// ".context" on a topic's first line ("  .context MENU4-1"); several words
// give one topic several keys. The index is a balanced B-tree: nodes are
// filled bottom-up, every node but the root holds N to 2N entries, so more
// than 2N keys always give more than one level.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <string>
#include <vector>

#include "help/help_index.h"

namespace help {

struct HelpIndexEntry {
  std::string key;      // as written in the text; upper-cased and padded by the builder
  std::uint32_t value;  // position of the ".context" line, 1 = first byte
};

struct HelpTopicScan {
  std::vector<HelpIndexEntry> entries;
  std::vector<std::string> problems;  // one line each: "line 12: ..."
};

// Every key of every ".context" line, with problems: a key longer than the
// key length, a key given twice, a ".context" line without a key.
HelpTopicScan scanHelpTopics(std::istream& text);

// Keys that MaxIndexLevels levels of nodes of the order hold: (2N + 1)^3 - 1.
constexpr std::size_t maxIndexKeys(int order) {
  std::size_t fanOut = 2 * static_cast<std::size_t>(order) + 1, all = 1;
  for (int i = 0; i < MaxIndexLevels; ++i) all *= fanOut;
  return all - 1;
}

// The whole index file. Keys must be distinct after upper-casing and padding.
std::string buildHelpIndex(std::vector<HelpIndexEntry> entries, int keyLength = HelpKeyLength,
                           int order = HelpIndexOrder);

// Reads the text file and writes the index beside it (a new file renamed over
// the old one). Returns the problems found; nothing is written when there are any.
std::vector<std::string> writeHelpIndexFile(const std::filesystem::path& textFile,
                                            const std::filesystem::path& indexFile);

// Whether every topic of the text is where the index says it is (a text and
// an index of different releases open topics part-way through). A text that
// cannot be read or indexed counts as matching: nothing could be rebuilt.
bool helpIndexMatchesText(const std::filesystem::path& textFile, const std::filesystem::path& indexFile);

// Rebuilds the index from the text when they do not match; true when it did.
bool rebuildHelpIndexIfStale(const std::filesystem::path& textFile, const std::filesystem::path& indexFile);

}  // namespace help
