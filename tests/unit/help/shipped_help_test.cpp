// The help text shipped in data/ has a topic for every key the program can
// set, each within the window's limits, and its index is found by the viewer.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "help/help_index.h"
#include "help/help_keys.h"
#include "help/help_text.h"
#include "help/help_viewer.h"
#include "unit/help/temp_office.h"

namespace {

std::string shippedText() {
  std::ifstream in(std::string(RIX_SOURCE_DIR) + "/data/RIX.HLP", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ShippedHelp, EveryHelpKeyHasATopic) {
  helptest::TempOffice office;
  const std::string text = shippedText();
  ASSERT_FALSE(text.empty());
  office.installHelp(text);
  for (const std::string& key : help::allHelpKeys()) {
    help::HelpTopicText topic = help::loadHelpTopic(office.dir(), "RIX", key);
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
