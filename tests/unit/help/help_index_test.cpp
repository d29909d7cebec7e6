// The help index: what the builder writes is a B-tree the reader finds every
// key in, and a damaged index gives a status, never a crash or a hang.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "help/help_index.h"
#include "help/help_index_writer.h"

namespace {

using help::LookupStatus;

// Takes the little-endian bytes from the highest down, shifting the earlier ones up by eight bits
// each time. The unsigned char cast stops a byte of 0x80 or more from turning negative and filling
// the upper bits.
std::uint32_t get32(const std::string& s, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(s[at + i]);
  return v;
}
void put32(std::string& s, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
}
void put16(std::string& s, std::size_t at, std::uint16_t v) {
  s[at] = static_cast<char>(v);
  s[at + 1] = static_cast<char>(v >> 8);
}

// A new stream per look-up, so no read position or error flag carries over from the one before.
help::LookupResult lookUp(const std::string& file, const std::string& key) {
  std::istringstream in(file);
  return help::lookupHelpKey(in, key);
}

std::vector<help::HelpIndexEntry> numberedKeys(int count) {
  std::vector<help::HelpIndexEntry> keys;
  // Steps of two leave an absent key between neighbours: i = 0 gives K100000 with value 1, i = 1
  // gives K100002 with value 2. The numbers keep six digits for the counts used here, so text
  // order equals number order.
  for (int i = 0; i < count; ++i) keys.push_back({"K" + std::to_string(100000 + i * 2), static_cast<std::uint32_t>(i + 1)});
  return keys;
}

// Levels of the tree along its leftmost path.
int depth(const std::string& file) {
  int levels = 0;
  // The header holds the root's position at byte 4, and a node holds its first child's at the same
  // offset, 0 in a leaf. An empty index has root 0 and so depth 0. Use this on intact files only:
  // a child that points back up would keep the loop going.
  for (std::uint32_t p = get32(file, 4); p != 0; p = get32(file, p + 4)) ++levels;
  return levels;
}

// 10 + 2 * 20 * (16 + 8) = 970 bytes: a ten-byte node head, then room for 40 entries of a 16-byte
// key and 8 bytes more.
constexpr std::uint32_t NodeSize = help::nodeSize(16, 20);

TEST(HelpIndex, HeaderOfTheHelpLayout) {
  const std::string file = help::buildHelpIndex(numberedKeys(3));
  EXPECT_EQ(get32(file, 0), file.size());
  EXPECT_EQ(get32(file, 4), 16u);
  EXPECT_EQ(get32(file, 8), 0u);
  EXPECT_EQ(static_cast<unsigned char>(file[12]), 16);
  EXPECT_EQ(static_cast<unsigned char>(file[14]), 20);
  EXPECT_EQ(file.size(), 16u + NodeSize);
  // The first key follows the 16-byte header and the ten-byte node head; its seven characters are
  // padded with nine spaces.
  EXPECT_EQ(file.substr(16 + 10, 16), "K100000         ");

  const std::string empty = help::buildHelpIndex({});
  EXPECT_EQ(empty.size(), 16u);
  EXPECT_EQ(get32(empty, 0), 16u);
  EXPECT_EQ(get32(empty, 4), 0u);
  EXPECT_EQ(lookUp(empty, "STARTUP").status, LookupStatus::NotFound);
}

// Every key is found with its value, and keys between and around them are
// not, for trees of one, two and three levels.
TEST(HelpIndex, EveryKeyFoundAtEveryDepth) {
  struct Case { int keys; int levels; };
  // The counts sit on the edges of what fits. One level ends at 40 keys; two levels end at 40 in
  // the root plus 41 leaves of 40, which is 1680. One key more needs a third level.
  for (Case c : {Case{1, 1}, Case{40, 1}, Case{41, 2}, Case{500, 2}, Case{1680, 2}, Case{1681, 3}, Case{5000, 3}}) {
    SCOPED_TRACE(c.keys);
    const std::string file = help::buildHelpIndex(numberedKeys(c.keys));
    EXPECT_EQ(depth(file), c.levels);
    for (int i = 0; i < c.keys; ++i) {
      const int key = 100000 + i * 2;
      // The small k also checks that the look-up folds case, since the index was built with a
      // capital K.
      help::LookupResult r = lookUp(file, "k" + std::to_string(key));
      ASSERT_EQ(r.status, LookupStatus::Found) << key;
      ASSERT_EQ(r.value, static_cast<std::uint32_t>(i + 1)) << key;
      ASSERT_EQ(lookUp(file, "K" + std::to_string(key + 1)).status, LookupStatus::NotFound) << key + 1;
    }
    // A and Z sort before and after all the K keys, so these two go down the outer edges of the
    // tree.
    EXPECT_EQ(lookUp(file, "A").status, LookupStatus::NotFound);
    EXPECT_EQ(lookUp(file, "Z").status, LookupStatus::NotFound);
  }
}

// Every node below the root holds N to 2N entries, as a B-tree of order N must.
TEST(HelpIndex, NodesBelowTheRootAreAtLeastHalfFull) {
  // 41 is the tightest count: one key in the root leaves exactly 20 for each of two leaves.
  for (int keys : {41, 81, 1681, 3000}) {
    const std::string file = help::buildHelpIndex(numberedKeys(keys));
    const std::uint32_t root = get32(file, 4);
    // Nodes lie back to back after the header, so stepping by NodeSize reaches them without
    // trusting the child positions.
    for (std::size_t at = 16; at < file.size(); at += NodeSize) {
      const unsigned count = static_cast<unsigned char>(file[at + 8]) | static_cast<unsigned char>(file[at + 9]) << 8;
      EXPECT_EQ(get32(file, at), at);
      EXPECT_LE(count, 40u);
      // The root has no lower limit; with 41 keys it holds just one.
      if (at != root) {
        EXPECT_GE(count, 20u) << keys << " keys, node at " << at;
      }
    }
  }
}

TEST(HelpIndex, KeysAreCutAndPaddedToSixteenAndComparedUnsigned) {
  // B comes last here but sorts before the 0xC9 key, so the builder has to order the entries
  // itself. Compared as signed characters, 0xC9 would be negative and sort before the letters.
  const std::string file = help::buildHelpIndex({{"ABCDEFGHIJKLMNOP", 7}, {"\xC9X", 8}, {"B", 9}});
  // The searched key is cut to 16 characters first, so the trailing QRS makes no difference.
  EXPECT_EQ(lookUp(file, "abcdefghijklmnopQRS").value, 7u);
  EXPECT_EQ(lookUp(file, "\xC9X").value, 8u);
  EXPECT_EQ(lookUp(file, "b").value, 9u);
  EXPECT_EQ(lookUp(file, "B ").value, 9u);
  EXPECT_EQ(help::makeSearchKey("menu4-1"), "MENU4-1         ");
}

// A key that lies below the third level is not looked for: an index written
// by another tool with four levels reads as "not found" there.
TEST(HelpIndex, FourthLevelIsNotRead) {
  // Four one-entry nodes in a chain; each entry's key is larger than the
  // searched one, so the look-up always goes to the first child.
  std::string file(16 + 4 * NodeSize, '\0');
  put32(file, 0, static_cast<std::uint32_t>(file.size()));
  put32(file, 4, 16);
  put16(file, 12, 16);
  put16(file, 14, 20);
  for (int level = 0; level < 4; ++level) {
    // The nodes start at 16, 986, 1956 and 2926. Each must begin with its own position, or the
    // look-up would end in BadNode instead of reaching the level limit.
    const std::size_t at = 16 + level * NodeSize;
    put32(file, at, static_cast<std::uint32_t>(at));
    put32(file, at + 4, level < 3 ? static_cast<std::uint32_t>(at + NodeSize) : 0);
    put16(file, at + 8, 1);
    file.replace(at + 10, 16, help::makeSearchKey(level < 3 ? "Z" : "A"));
    // All four nodes get the value 42, so the edit further down has to change only the third
    // node's key.
    put32(file, at + 26, 42);
  }
  EXPECT_EQ(lookUp(file, "A").status, LookupStatus::NotFound);
  // The same key one level up is found.
  file.replace(16 + 2 * NodeSize + 10, 16, help::makeSearchKey("A"));
  EXPECT_EQ(lookUp(file, "A").value, 42u);
}

TEST(HelpIndex, DamagedIndexGivesAStatus) {
  // 100 keys make a root with leaves below it. The searched key A sorts before all of them, so a
  // look-up reads the root and then firstLeaf, and damage has to lie on that path to show.
  const std::string good = help::buildHelpIndex(numberedKeys(100));
  const std::uint32_t root = get32(good, 4);
  const std::uint32_t firstLeaf = get32(good, root + 4);
  struct Case {
    const char* what;
    std::string file;
    LookupStatus status;
  };
  // Changes a copy of the good file, so damage does not add up from case to case.
  auto edited = [&](auto change) { std::string f = good; change(f); return f; };
  // A node has to lie wholly inside the file, start with its own position and count at most 2N
  // entries; otherwise the result is BadNode. The two looping files give NotFound because the
  // look-up stops after three levels: root, firstLeaf, root in the last case.
  std::vector<Case> cases = {
      {"empty file", "", LookupStatus::BadHeader},
      {"short header", good.substr(0, 15), LookupStatus::BadHeader},
      {"key length 0", edited([](std::string& f) { put16(f, 12, 0); }), LookupStatus::BadHeader},
      {"order 0", edited([](std::string& f) { put16(f, 14, 0); }), LookupStatus::BadHeader},
      {"huge order", edited([](std::string& f) { put16(f, 14, 0xFFFF); }), LookupStatus::BadNode},
      // 2N(K + 8) is exactly 2^32: a 32-bit node size would wrap to 10 bytes.
      {"node size past 32 bits",
       edited([](std::string& f) { put16(f, 12, 65528); put16(f, 14, 32768); put16(f, 16 + 8, 1); }),
       LookupStatus::BadNode},
      {"truncated in the root", good.substr(0, root + 100), LookupStatus::BadNode},
      {"root beyond the end", edited([](std::string& f) { put32(f, 4, 0xFFFFFFF0u); }), LookupStatus::BadNode},
      {"root inside the header", edited([](std::string& f) { put32(f, 4, 4); }), LookupStatus::BadNode},
      {"root in the middle of a node", edited([&](std::string& f) { put32(f, 4, root + 24); }), LookupStatus::BadNode},
      {"count over 2N", edited([&](std::string& f) { put16(f, root + 8, 41); }), LookupStatus::BadNode},
      {"count 0xFFFF", edited([&](std::string& f) { put16(f, firstLeaf + 8, 0xFFFF); }), LookupStatus::BadNode},
      {"child beyond the end", edited([&](std::string& f) { put32(f, root + 4, static_cast<std::uint32_t>(f.size())); }),
       LookupStatus::BadNode},
      {"node loops to itself", edited([&](std::string& f) { put32(f, root + 4, root); }), LookupStatus::NotFound},
      {"leaf points back to the root",
       edited([&](std::string& f) { put32(f, firstLeaf + 4, root); }), LookupStatus::NotFound},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lookUp(c.file, "A").status, c.status) << c.what;
  }
}

TEST(HelpIndex, ScanFindsEveryKeyAndItsLine) {
  std::istringstream text(
      "intro line\r\n"
      ".context STARTUP\r\n"
      "text\r\n"
      "  .CONTEXT menu1   MENU1M\r\n"
      "more\n"
      ".Context FINDCLIENT");
  help::HelpTopicScan scan = help::scanHelpTopics(text);
  EXPECT_TRUE(scan.problems.empty());
  ASSERT_EQ(scan.entries.size(), 4u);
  struct Want { const char* key; std::uint32_t value; };
  // Values are byte positions counted from 1, and they point to the start of the line, not to the
  // marker in it. "intro line" and its line end take 12 bytes, so STARTUP is at 13. The indented
  // line starts at 37 although its dot is at 39, and both of its keys share that value.
  const Want want[] = {{"STARTUP", 13}, {"MENU1", 37}, {"MENU1M", 37}, {"FINDCLIENT", 69}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(scan.entries[i].key, want[i].key);
    EXPECT_EQ(scan.entries[i].value, want[i].value) << want[i].key;
  }
}

TEST(HelpIndex, ScanReportsBadKeys) {
  struct Case { const char* text; const char* problem; };
  // Keys are compared after folding to upper case, so a repeats A. The second key has 17
  // characters, one over the limit, and blanks after the marker do not make a key.
  const Case cases[] = {
      {".context A\n.context a\n", "line 2: key A is given twice"},
      {".context ABCDEFGHIJKLMNOPQ\n", "line 1: key ABCDEFGHIJKLMNOPQ is longer than 16"},
      {"x\n.context   \n", "line 2: topic without a key"},
  };
  for (const Case& c : cases) {
    std::istringstream text(c.text);
    help::HelpTopicScan scan = help::scanHelpTopics(text);
    ASSERT_EQ(scan.problems.size(), 1u) << c.text;
    EXPECT_EQ(scan.problems[0], c.problem);
  }
}

}  // namespace
