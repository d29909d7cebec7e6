// Reading one topic of the help text from the position the index gives.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "help/help_text.h"

namespace {

// The form in which a topic line is expected back: cut at 70 characters, or padded with spaces to
// 70, so a blank line becomes 70 spaces.
std::string w70(const std::string& s) {
  std::string out = s.substr(0, 70);
  out.resize(70, ' ');
  return out;
}

// The position counts bytes from 1 and names the start of the topic's context line, which is not
// part of the result.
std::vector<std::string> topicAt(const std::string& text, std::uint32_t position) {
  std::istringstream in(text);
  return help::readHelpTopic(in, position);
}

TEST(HelpText, ContextLineInAnyCaseAnywhere) {
  struct Case { const char* line; bool context; };
  // The marker has to be complete and include its dot, but may stand anywhere in the line.
  const Case cases[] = {{".context X", true}, {"  see .CONTEXT", true}, {"x.ConText", true},
                        {".contex", false}, {"context", false}, {"", false}};
  for (const Case& c : cases) EXPECT_EQ(help::isContextLine(c.line), c.context) << c.line;
}

TEST(HelpText, TopicRunsToTheNextContextLine) {
  const std::string text =
      ".context A\r\n"
      "first line\r\n"
      "\r\n"
      "third\n"
      ".context B\r\n"
      "other topic\r\n";
  EXPECT_EQ(topicAt(text, 1), (std::vector<std::string>{w70("first line"), w70(""), w70("third")}));
  // The first topic takes 12 + 12 + 2 + 6 = 32 bytes with its line ends, so .context B starts at
  // byte 33. The mixed line ends also check that no carriage return stays in a line.
  EXPECT_EQ(topicAt(text, 33), (std::vector<std::string>{w70("other topic")}));
}

TEST(HelpText, LongLinesAreCutAndBlankLinesKept) {
  const std::string eighty(80, 'x');
  EXPECT_EQ(topicAt(".context L\n" + eighty + "\n\n\nend\n", 1),
            (std::vector<std::string>{std::string(70, 'x'), w70(""), w70(""), w70("end")}));
}

TEST(HelpText, AtMost124Lines) {
  std::string text = ".context BIG\n";
  // Six lines more than a topic may have; the rest is dropped without an error.
  for (int i = 1; i <= 130; ++i) text += "line " + std::to_string(i) + "\n";
  std::vector<std::string> lines = topicAt(text, 1);
  ASSERT_EQ(lines.size(), 124u);
  EXPECT_EQ(lines.back(), w70("line 124"));
}

// Nothing taken: the caller reports it as an empty topic.
TEST(HelpText, NoLines) {
  struct Case { const char* what; std::string text; std::uint32_t position; };
  // In the second case x and its line end take two bytes, so position 3 is the context line
  // itself, with nothing after it. Position 0 lies before the first byte, as positions count from
  // 1.
  const Case cases[] = {
      {"context followed by context", ".context A\n.context B\nb text\n", 1},
      {"context at the end", "x\n.context A", 3},
      {"position 0", ".context A\ntext\n", 0},
      {"position past the end", ".context A\ntext\n", 400},
      {"empty file", "", 1},
  };
  for (const Case& c : cases) EXPECT_TRUE(topicAt(c.text, c.position).empty()) << c.what;
}

}  // namespace
