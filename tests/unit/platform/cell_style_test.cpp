#include "platform/cell_style.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <map>

namespace platform {
namespace {

TEST(CellStyle, ColourModeFromTheTerminalsColoursAndPairs) {
  struct Case {
    int colours;
    int pairs;
    ColourMode expected;
  };
  const Case cases[] = {
      {256, 65536, ColourMode::Full16}, {16, 256, ColourMode::Full16}, {16, 128, ColourMode::Bold8},
      {8, 64, ColourMode::Bold8},       {256, 64, ColourMode::Bold8},  {8, 63, ColourMode::None},
      {2, 64, ColourMode::None},
  };
  for (const auto& c : cases)
    EXPECT_EQ(chooseColourMode(c.colours, c.pairs), c.expected) << c.colours << " colours, " << c.pairs << " pairs";
}

// Every attribute byte shows as its PC colours: the pair it gets holds the
// curses forms of its foreground and background, bright as colour + 8 or bold.
TEST(CellStyle, EveryAttributeShowsItsPcColours) {
  // PC colour number -> curses colour.
  const short curses[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                           COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
  for (ColourMode mode : {ColourMode::Full16, ColourMode::Bold8}) {
    std::map<short, std::pair<short, short>> pairs{{0, {COLOR_WHITE, COLOR_BLACK}}};
    for (const ColourPair& p : colourPairs(mode)) {
      EXPECT_TRUE(pairs.emplace(p.pair, std::pair(p.foreground, p.background)).second) << "pair " << p.pair;
      EXPECT_GT(p.pair, 0);
      EXPECT_LT(p.pair, mode == ColourMode::Bold8 ? 64 : 129);
    }
    for (int attr = 0; attr < 256; ++attr) {
      const int fg = attr & 15, bg = (attr >> 4) & 7;
      const CellStyle s = styleFor(static_cast<std::uint8_t>(attr), mode);
      ASSERT_TRUE(pairs.count(s.pair)) << "attribute " << attr;
      const short wantFg = static_cast<short>(curses[fg & 7] + (mode == ColourMode::Full16 ? (fg & 8) : 0));
      EXPECT_EQ(pairs[s.pair], std::pair(wantFg, curses[bg])) << "attribute " << attr;
      EXPECT_EQ((s.attributes & A_BOLD) != 0, mode == ColourMode::Bold8 && fg >= 8) << "attribute " << attr;
      EXPECT_EQ((s.attributes & A_BLINK) != 0, attr >= 128) << "attribute " << attr;
      EXPECT_FALSE(s.hidden);
    }
  }
}

TEST(CellStyle, WithoutColoursReverseBoldAndHidden) {
  struct Case {
    std::uint8_t attr;
    bool reverse, bold, blink, hidden;
  };
  const Case cases[] = {
      {0x07, false, false, false, false},  // grey on black
      {0x0F, false, true, false, false},   // white on black
      {0x70, true, false, false, false},   // boxes: black on grey
      {0x1F, false, true, false, false},   // white on blue
      {0x00, false, false, false, true},   // black-on-black shadow
      {0x77, true, false, false, true},    // grey on grey: a grey blank
      {0x08, false, true, false, false},   // dark grey on black stays visible
      {0xF0, true, false, true, false},    // blinking black on grey
  };
  for (const auto& c : cases) {
    const CellStyle s = styleFor(c.attr, ColourMode::None);
    EXPECT_EQ(s.pair, 0) << int(c.attr);
    EXPECT_EQ((s.attributes & A_REVERSE) != 0, c.reverse) << int(c.attr);
    EXPECT_EQ((s.attributes & A_BOLD) != 0, c.bold) << int(c.attr);
    EXPECT_EQ((s.attributes & A_BLINK) != 0, c.blink) << int(c.attr);
    EXPECT_EQ(s.hidden, c.hidden) << int(c.attr);
  }
  EXPECT_TRUE(colourPairs(ColourMode::None).empty());
}

}  // namespace
}  // namespace platform
