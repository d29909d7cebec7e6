// The help text shipped in data/ has a topic for every key the program can
// set, each within the window's limits, and its index is found by the viewer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "help/help_index.h"
#include "help/help_index_writer.h"
#include "help/help_keys.h"
#include "help/help_text.h"
#include "help/help_viewer.h"
#include "unit/help/help_office.h"

namespace {

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

std::string shippedText() {
  std::ifstream in(std::string(RIX_SOURCE_DIR) + "/data/RIX.HLP", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ShippedHelp, EveryHelpKeyHasATopic) {
  helptest::HelpOffice office;
  const std::string text = shippedText();
  ASSERT_FALSE(text.empty());
  office.installHelp(text);
  for (const std::string& key : help::allHelpKeys()) {
    help::HelpTopicText topic = help::loadHelpTopic(office.dir, "RIX", key);
    EXPECT_EQ(topic.result, help::result::Shown) << key;
  }
  // More keys than one node holds, so look-ups go through the tree.
  const std::string index = office.read("RIX.BTR");
  auto get32 = [&](std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(index.at(at + i));
    return v;
  };
  EXPECT_NE(get32(get32(4) + 4), 0u) << "the shipped index is a single leaf";
}

// Help topics no screen sets but the manual keeps on purpose (none so far).
// Anything else in the index is a stray: a line that names the topic
// marker in passing makes topics of its words.
const std::vector<std::string> ManualOnlyTopics = {};

TEST(ShippedHelp, EveryTopicIsAHelpKeyOrAManualTopic) {
  std::istringstream in(shippedText());
  const help::HelpTopicScan scan = help::scanHelpTopics(in);
  EXPECT_TRUE(scan.problems.empty()) << scan.problems.front();
  const std::vector<std::string> known = help::allHelpKeys();
  for (const help::HelpIndexEntry& topic : scan.entries) {
    const std::string key = upper(topic.key);
    const bool set = std::find(known.begin(), known.end(), key) != known.end();
    const bool manual = std::find(ManualOnlyTopics.begin(), ManualOnlyTopics.end(), key) != ManualOnlyTopics.end();
    EXPECT_TRUE(set || manual) << "topic " << topic.key << " at byte " << topic.value
                               << ": no screen sets it and it is no manual topic";
  }
}

// The key table must follow the code: every topic a source file sets by
// name (HelpTopic = "..."; the menus build theirs from their numbers) is
// one of its keys.
TEST(ShippedHelp, EveryTopicTheCodeNamesIsAHelpKey) {
  const std::vector<std::string> known = help::allHelpKeys();
  // An assignment, or a help scope opened with the topic's name.
  const std::regex assignment(
      R"re(HelpTopic\s*=\s*"([^"]*)"\s*;|HelpScope\s+\w+\(\s*\w+,\s*"([^"]*)"\s*[,)])re");
  int named = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(RIX_SOURCE_DIR) + "/src")) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string source(std::istreambuf_iterator<char>(in), {});
    for (std::sregex_iterator m(source.begin(), source.end(), assignment), end; m != end; ++m) {
      ++named;
      const std::string key = (*m)[1].matched ? (*m)[1] : (*m)[2];
      EXPECT_TRUE(std::find(known.begin(), known.end(), key) != known.end())
          << key << " in " << entry.path().filename().string();
    }
  }
  EXPECT_GT(named, 0) << "no HelpTopic assignment found under src/";
}

// Nothing is lost to the window's cuts: lines fit its 70 columns, topics its
// 124 lines, and the text is plain ASCII.
TEST(ShippedHelp, TopicsFitTheWindow) {
  std::istringstream in(shippedText());
  std::string line, topic = "(before the first topic)";
  int number = 0, linesInTopic = 0;
  while (std::getline(in, line)) {
    ++number;
    if (help::isContextLine(line)) {
      topic = line;
      linesInTopic = 0;
      continue;
    }
    ++linesInTopic;
    EXPECT_LE(line.size(), static_cast<std::size_t>(help::TopicLineWidth)) << "line " << number;
    EXPECT_LE(linesInTopic, help::MaxTopicLines) << topic;
    for (unsigned char c : line) EXPECT_TRUE(c >= 32 && c < 127) << "line " << number;
  }
}

}  // namespace
