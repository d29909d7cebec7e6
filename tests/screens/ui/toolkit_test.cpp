// The toolkit's page operations, boxes, key reader, timed waits and timers,
// read back from the page model and the scripted terminal's records.
#include <string>
#include <vector>

#include "support/ui_fixture.h"

namespace {

using platform::charKey;
using platform::extKey;
using platform::Key;
namespace keys = platform::keys;

class ToolkitScreen : public rixtest::UiFixture {};

std::string repeat(int n, char c) { return std::string(static_cast<std::size_t>(n), c); }

// "<frame> Mem(Far,Stack,Dgroup): <n> <n> <n> <frame>", centred.
bool isMemoryReportRow(const std::string& row) {
  // The report row has to begin with the double line of the frame, a blank and this label.
  const std::string label = "\xBA Mem(Far,Stack,Dgroup):";
  std::size_t at = row.find(label);
  if (at == std::string::npos) return false;
  at += label.size();
  // On each pass `at` stands on the blank before a figure. Stepping over it and searching for the
  // first character that is not a digit gives the end of the figure, which is the blank before the
  // next one.
  for (int figure = 0; figure < 3; ++figure) {
    if (at >= row.size() || row[at] != ' ') return false;
    const std::size_t digits = row.find_first_not_of("0123456789", ++at);
    // Either there was no digit at all, or the row ended inside the figure, with no room left for
    // the frame.
    if (digits == at || digits == std::string::npos) return false;
    at = digits;
  }
  // After the third figure exactly one blank and the right side of the frame must follow.
  return row.compare(at, 2, " \xBA") == 0;
}

// --- display state ---

struct DisplayCase {
  // `letter` is the display type asked for, `monochromeAdapter` what the machine has; the other
  // three are the state that must result.
  char letter;
  bool monochromeAdapter;
  bool colour;
  int cursorStartLine;
  int normalBackground;
};

TEST_F(ToolkitScreen, DisplayTypesSetColoursAndCursor) {
  const DisplayCase cases[] = {
      {'A', false, true, 6, 1},  {'A', true, false, 12, 0}, {'B', false, false, 6, 0},
      {'C', false, true, 6, 1},  {'S', false, true, 6, 1},  {'M', false, false, 6, 0},
      {'X', false, false, 6, 0}, {'c', false, false, 6, 0}, {'C', true, true, 12, 1},
  };
  for (const DisplayCase& c : cases) {
    SCOPED_TRACE(std::string("letter ") + c.letter + (c.monochromeAdapter ? " on mono" : " on colour"));
    // Has to be set before SetDisplayType, which reads it to settle letter A and the cursor shape.
    tk.MonochromeMode = c.monochromeAdapter;
    tk.SetBoxColours(3);  // must be put back to the default
    tk.SetDisplayType(c.letter);
    EXPECT_EQ(tk.ColourDisplay, c.colour);
    EXPECT_EQ(tk.CursorStartLine, c.cursorStartLine);
    EXPECT_EQ(tk.NormalColours.foreground, 15);
    EXPECT_EQ(tk.NormalColours.background, c.normalBackground);
    EXPECT_EQ(tk.BoxColours.foreground, 0);
    EXPECT_EQ(tk.BoxColours.background, 7);
    // Yellow on red in colour, black on light grey in monochrome.
    EXPECT_EQ(tk.statusAttribute(), c.colour ? 0x4E : 0x70);
  }
}

// Setting the display type changes only the toolkit's own state; the shape reaches the terminal
// with the next present().
TEST_F(ToolkitScreen, CursorShapeReachesTheTerminal) {
  tk.MonochromeMode = true;
  tk.SetDisplayType('A');
  tk.present();
  EXPECT_EQ(term.lastCursor().startLine, 12);
}

// `wanted` is the background asked for, the other two are the pair that must be set.
struct BoxColourCase {
  char display;
  int wanted;
  int foreground, background;
};

// In colour, backgrounds 0, 1, 4, 5 and 6 get light grey text, and 2, 3 and 7 get black. Numbers
// outside 0 to 7, such as 9 and -1, fall back to black on 7. Monochrome knows two pairs: 0 keeps
// its black background, and the other values tried become 7.
TEST_F(ToolkitScreen, BoxColoursKeepTextReadable) {
  const BoxColourCase cases[] = {
      {'C', 0, 7, 0}, {'C', 1, 7, 1}, {'C', 4, 7, 4}, {'C', 5, 7, 5}, {'C', 6, 7, 6}, {'C', 2, 0, 2},
      {'C', 3, 0, 3}, {'C', 7, 0, 7}, {'C', 9, 0, 7}, {'C', -1, 0, 7}, {'M', 0, 7, 0}, {'M', 5, 0, 7},
      {'M', 4, 0, 7}, {'M', 7, 0, 7},
  };
  for (const BoxColourCase& c : cases) {
    SCOPED_TRACE(std::string("display ") + c.display + " wanted " + std::to_string(c.wanted));
    tk.SetDisplayType(c.display);
    tk.SetBoxColours(c.wanted);
    EXPECT_EQ(tk.BoxColours.foreground, c.foreground);
    EXPECT_EQ(tk.BoxColours.background, c.background);
  }
}

// The background goes into bits 4 to 6 and the foreground into the low four; a foreground of 16 or
// more sets the blink bit. For 30 on 4 that is 80 + 40 + 0E hex = CE. Background 9 loses its
// fourth bit and becomes 1. No fixture is needed, as nothing is drawn.
TEST(MakeAttribute, PacksForegroundBackgroundAndBlink) {
  EXPECT_EQ(ui::MakeAttribute(15, 1), 0x1F);
  EXPECT_EQ(ui::MakeAttribute(0, 7), 0x70);
  EXPECT_EQ(ui::MakeAttribute(7, 5), 0x57);
  EXPECT_EQ(ui::MakeAttribute(8, 0), 0x08);
  EXPECT_EQ(ui::MakeAttribute(30, 4), 0xCE);  // 16 + 14: blinking yellow
  EXPECT_EQ(ui::MakeAttribute(15, 9), 0x1F);  // backgrounds have three bits
}

// --- output primitives ---

TEST_F(ToolkitScreen, PrintCentredStartsAtHalfTheSpareColumns) {
  const struct {
    int length;
    int column;
  } cases[] = {{10, 35}, {2, 39}, {1, 39}, {78, 1}, {79, 1}, {80, 1}};
  // The column is half of the spare columns, rounded down but at least 1: length 10 gives 70 / 2 =
  // 35, length 1 gives 79 / 2 = 39, and length 80 gives 0, raised to 1.
  for (const auto& c : cases) {
    SCOPED_TRACE("length " + std::to_string(c.length));
    tk.ClearScreen();
    // Only the row of the cursor counts; column 60 must have no influence on where the text
    // starts.
    tk.SetCursor(7, 60);
    tk.PrintCentred(repeat(c.length, 'x'));
    EXPECT_EQ(rowText(7), repeat(c.column - 1, ' ') + repeat(c.length, 'x'));
    EXPECT_EQ(attrRuns(7, c.column, c.length), "1F*" + std::to_string(c.length));
    // Text that fills all 80 columns must not run on into the next row.
    EXPECT_EQ(rowText(8), "");
  }
}

// The text has 18 characters, so it starts at 62 / 2 = 31, after 30 blanks.
TEST_F(ToolkitScreen, StatusLineFillsTheRowInItsColoursAndKeepsNormalColours) {
  for (char display : {'C', 'M'}) {
    SCOPED_TRACE(std::string("display ") + display);
    tk.SetDisplayType(display);
    fillPattern();
    tk.ShowCursor(true);
    tk.ShowStatusLine("F10=save  Esc=quit");
    const std::string attribute = display == 'C' ? "4E" : "70";
    EXPECT_EQ(rowText(25), repeat(30, ' ') + "F10=save  Esc=quit");
    EXPECT_EQ(attrRuns(25), attribute + "*80");
    // Row 24 still shows its own letter, so filling the last cell of row 25 did not scroll the
    // page up.
    EXPECT_EQ(rowText(24), repeat(80, 'x'));
    EXPECT_EQ(tk.cursor().row, 25);
    EXPECT_EQ(tk.cursor().column, 1);
    EXPECT_FALSE(tk.cursor().visible);
    // The status colours hold for this one line; text printed later has to come out in the normal
    // colours.
    EXPECT_EQ(tk.NormalColours.foreground, 15);
  }
}

// With the row given, the last row stays as it was, at attribute 07.
TEST_F(ToolkitScreen, StatusLineOnAnotherRow) {
  tk.ShowStatusLine("Working", 3);
  EXPECT_EQ(rowText(3), repeat(35, ' ') + "Working");
  EXPECT_EQ(attrRuns(3), "4E*80");
  EXPECT_EQ(attrRuns(25), "07*80");
}

// The pattern gives row 9 attribute 19 and row 10 attribute 1A. The cursor is first put at row 10,
// column 1, and the attribute found there is used for every cleared row, so rows 11 to 25 lose
// their own attributes and become 1A too.
TEST_F(ToolkitScreen, ClearFromRowUsesTheAttributeUnderTheCursor) {
  fillPattern();
  tk.ShowCursor(true);
  tk.ClearFromRow(10);
  EXPECT_EQ(rowText(9), repeat(80, 'i'));
  EXPECT_EQ(attrRuns(9), "19*80");
  for (int r = 10; r <= 25; ++r) {
    SCOPED_TRACE("row " + std::to_string(r));
    EXPECT_EQ(rowText(r), "");
    EXPECT_EQ(attrRuns(r), "1A*80");
  }
  EXPECT_EQ(tk.cursor().row, 10);
  EXPECT_EQ(tk.cursor().column, 1);
  EXPECT_FALSE(tk.cursor().visible);
}

// The four numbers are top, left, bottom and right, all included: rows 3 and 4, columns 5 to 8.
// The runs of 4, 4 and 72 cells add up to the full row.
TEST_F(ToolkitScreen, PaintAttributeLeavesCharacters) {
  fillPattern();
  tk.PaintAttribute(3, 5, 4, 8, 0x4F);
  EXPECT_EQ(rowText(3), repeat(80, 'c'));
  EXPECT_EQ(attrRuns(3), "13*4 4F*4 13*72");
  EXPECT_EQ(attrRuns(4), "14*4 4F*4 14*72");
  EXPECT_EQ(attrRuns(5), "15*80");
}

TEST_F(ToolkitScreen, PutTextWritesWithoutMovingTheCursor) {
  tk.SetCursor(2, 2);
  tk.PutText("abc", 4, 78, 0x70);
  // An empty text must write nothing, not even the attribute; row 5 keeps its 07 below.
  tk.PutText("", 5, 1, 0x4F);
  EXPECT_EQ(text(4, 78, 3), "abc");
  EXPECT_EQ(attrRuns(4, 78, 3), "70*3");
  EXPECT_EQ(attrRuns(5), "07*80");
  EXPECT_EQ(tk.cursor().row, 2);
  EXPECT_EQ(tk.cursor().column, 2);
}

// Three cells remain from column 78 of the last row, so "def" is dropped. It must neither scroll
// the page nor be written beyond it.
TEST_F(ToolkitScreen, PutTextPastThePageEndIsCutOff) {
  tk.PutText("abcdef", 25, 78, 0x70);
  EXPECT_EQ(text(25, 78, 3), "abc");
}

// The bytes DB, DF and DC are the full, upper half and lower half blocks of code page 437. The
// half blocks on rows 3 and 24 face the edges, so the frame looks half a row thicker there. The
// title row keeps the normal colours, 1F, while the frame below is grey on blue, 17.
TEST_F(ToolkitScreen, ScreenFrameLayout) {
  fillPattern();
  tk.ShowCursor(true);
  tk.DrawScreenFrame("RIX / APPOINTMENTS");
  const std::string full = "\xDB";
  EXPECT_EQ(rowText(1), "RIX / APPOINTMENTS");
  EXPECT_EQ(attrRuns(1), "1F*80");
  EXPECT_EQ(rowText(2), repeat(80, '\xDB'));
  EXPECT_EQ(rowText(3), full + repeat(78, '\xDF') + full);
  for (int r = 4; r <= 23; ++r) EXPECT_EQ(text(r, 1, 80), full + repeat(78, ' ') + full) << "row " << r;
  EXPECT_EQ(rowText(24), full + repeat(78, '\xDC') + full);
  EXPECT_EQ(rowText(25), repeat(80, '\xDB'));
  for (int r = 2; r <= 25; ++r) EXPECT_EQ(attrRuns(r), "17*80") << "row " << r;
  EXPECT_EQ(tk.cursor().row, 1);
  EXPECT_FALSE(tk.cursor().visible);
}

// Only the background changes: 1F and 17 become 0F and 07.
TEST_F(ToolkitScreen, ScreenFrameOnMonochrome) {
  tk.SetDisplayType('M');
  tk.DrawScreenFrame("RIX");
  EXPECT_EQ(attrRuns(1), "0F*80");
  EXPECT_EQ(attrRuns(12), "07*80");
}

// --- boxes ---

struct StyleCase {
  // The six parts of a frame as single bytes of code page 437.
  int style;
  std::string topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};

// DrawBox is given the inside, rows 5 to 7 and columns 10 to 20, and the frame goes around it on
// rows 4 to 8 and columns 9 to 21. Styles other than 1 to 4 draw a frame of blanks, which still
// covers the cells under it.
TEST_F(ToolkitScreen, BoxStyles) {
  const StyleCase cases[] = {
      {0, " ", " ", " ", " ", " ", " "},
      {1, "\xDA", "\xBF", "\xC0", "\xD9", "\xC4", "\xB3"},
      {2, "\xC9", "\xBB", "\xC8", "\xBC", "\xCD", "\xBA"},
      {3, "\xD6", "\xB7", "\xD3", "\xBD", "\xC4", "\xBA"},
      {4, "\xD5", "\xB8", "\xD4", "\xBE", "\xCD", "\xB3"},
      {7, " ", " ", " ", " ", " ", " "},
      {-1, " ", " ", " ", " ", " ", " "},
  };
  for (const StyleCase& c : cases) {
    SCOPED_TRACE("style " + std::to_string(c.style));
    fillPattern();
    tk.DrawBox(5, 10, 7, 20, {.style = c.style, .colours = {14, 1}});
    std::string h;
    for (int i = 0; i < 11; ++i) h += c.horizontal;
    EXPECT_EQ(text(4, 8, 15), "d" + c.topLeft + h + c.topRight + "d");
    for (int r = 5; r <= 7; ++r) EXPECT_EQ(text(r, 9, 13), c.vertical + repeat(11, ' ') + c.vertical);
    EXPECT_EQ(text(8, 9, 13), c.bottomLeft + h + c.bottomRight);
    EXPECT_EQ(text(9, 9, 13), repeat(13, 'i'));
    // Columns 8 and 22 are just outside the frame and must keep the attribute of the pattern; the
    // 13 cells between are 1E, yellow on blue.
    for (int r = 4; r <= 8; ++r) EXPECT_EQ(attrRuns(r, 8, 15), "1" + std::to_string(r) + "*1 1E*13 1" + std::to_string(r) + "*1");
  }
}

struct TitleCase {
  std::string title;
  int titleAttribute;
  std::string topRow;      // columns 9-20: the top line of an inside 10 wide
  std::string attributes;  // of the same columns
};

// The inside is 10 wide, so a title of 7 fits with its brackets and one of 8 is left out whole,
// not cut. Attribute 4 is taken as a foreground on the box's own background, giving 74, while 4F
// is used as it is. Only the title is coloured; the brackets keep the attribute of the box.
TEST_F(ToolkitScreen, BoxTitleFitsUpToInsideWidthLessThree) {
  const TitleCase cases[] = {
      {"1234567", -1, "\xDA[1234567]\xC4\xBF", "70*12"},
      {"12345678", -1, "\xDA" + repeat(10, '\xC4') + "\xBF", "70*12"},
      {"1234567", 4, "\xDA[1234567]\xC4\xBF", "70*2 74*7 70*3"},
      {"ab", 0x4F, "\xDA[ab]" + repeat(6, '\xC4') + "\xBF", "70*2 4F*2 70*8"},
      {"12345678", 4, "\xDA" + repeat(10, '\xC4') + "\xBF", "70*12"},
      {"", 4, "\xDA" + repeat(10, '\xC4') + "\xBF", "70*12"},
  };
  for (const TitleCase& c : cases) {
    SCOPED_TRACE("title '" + c.title + "' attribute " + std::to_string(c.titleAttribute));
    tk.ClearScreen();
    tk.DrawBox(5, 10, 7, 19, {.style = 1, .titleAttribute = c.titleAttribute, .title = c.title});
    EXPECT_EQ(text(4, 9, 12), c.topRow);
    EXPECT_EQ(attrRuns(4, 9, 12), c.attributes);
  }
}

struct Rect {
  int top, left, bottom, right;
};

// `shaded` lists the cells that must differ from the same box drawn without a shadow.
struct ShadowCase {
  int shadow;
  std::vector<Rect> shaded;  // cells that get the shadow
  std::uint8_t attribute;
  bool shadeCharacters;      // light shade written, or characters kept
};

// Box inside (10,20)-(12,30): the frame is rows 9-13, columns 19-31.
TEST_F(ToolkitScreen, ShadowGeometry) {
  // A positive value is the attribute itself, written with light shade characters. Negative values
  // only recolour: -1 with 00 and -2 with 08, both to the lower left, -3 with 08 to the lower
  // right, and -9 acts as -3. The shadow begins one row below the top of the frame. At the lower
  // left its bottom strip ends at column 30 for positive values but at 29 for -1 and -2.
  const ShadowCase cases[] = {
      {0x07, {{10, 17, 13, 18}, {14, 17, 14, 30}}, 0x07, true},
      {0x4F, {{10, 17, 13, 18}, {14, 17, 14, 30}}, 0x4F, true},
      {-1, {{10, 17, 13, 18}, {14, 17, 14, 29}}, 0x00, false},
      {-2, {{10, 17, 13, 18}, {14, 17, 14, 29}}, 0x08, false},
      {-3, {{10, 32, 14, 33}, {14, 21, 14, 32}}, 0x08, false},
      {-9, {{10, 32, 14, 33}, {14, 21, 14, 32}}, 0x08, false},
      {0, {}, 0, false},
  };
  for (const ShadowCase& c : cases) {
    SCOPED_TRACE("shadow " + std::to_string(c.shadow));
    fillPattern();
    // The reference draws the same box over the same pattern without a shadow, so any difference
    // between the two pages is the shadow alone.
    rixtest::UiRig reference;
    reference.fillPattern();
    tk.DrawBox(10, 20, 12, 30, {.style = 2, .shadow = c.shadow});
    reference.tk.DrawBox(10, 20, 12, 30, {.style = 2});
    // The edges of each rectangle belong to it, as in the box calls.
    auto inShadow = [&c](int r, int col) {
      for (const Rect& s : c.shaded)
        if (r >= s.top && r <= s.bottom && col >= s.left && col <= s.right) return true;
      return false;
    };
    for (int r = 1; r <= 25; ++r) {
      for (int col = 1; col <= 80; ++col) {
        const platform::Cell got = tk.cell(r, col);
        platform::Cell want = reference.tk.cell(r, col);
        if (inShadow(r, col)) {
          want.attr = c.attribute;
          if (c.shadeCharacters) want.ch = 0xB0;
        }
        // ASSERT stops at the first wrong cell; EXPECT could report up to 25 * 80 = 2000 of them.
        ASSERT_EQ(got, want) << "row " << r << " column " << col;
      }
    }
  }
}

// The frame takes up the whole page, rows 1 to 25 and columns 1 to 80, so all three kinds of
// shadow fall outside it. None may wrap round onto the page, and the corners must survive.
TEST_F(ToolkitScreen, ShadowOffThePageIsCutOff) {
  tk.DrawBox(2, 2, 24, 79, {.style = 1, .shadow = -2});
  tk.DrawBox(2, 2, 24, 79, {.style = 1, .shadow = -3});
  tk.DrawBox(2, 2, 24, 79, {.style = 1, .shadow = 0x07});
  EXPECT_EQ(text(1, 1, 2), "\xDA\xC4");
  EXPECT_EQ(text(25, 79, 2), "\xC4\xD9");
}

// Growing is only a way of showing the box: the final page must equal that of a box drawn at once,
// title and shadow included. A delay of 500 moves the clock on, while -1 presents the same steps
// without waiting.
TEST_F(ToolkitScreen, GrowingBoxEndsAsTheBoxDrawnAtOnceAndShowsEachStep) {
  for (int delay : {500, -1}) {
    SCOPED_TRACE("delay " + std::to_string(delay));
    // Two separate rigs, so that drawing the one box cannot disturb the page, the clock or the
    // present count of the other.
    rixtest::UiRig grown, direct;
    grown.fillPattern();
    direct.fillPattern();
    const platform::Ticks start = grown.clock.now();
    grown.tk.DrawBox(5, 10, 15, 50,
                     {.style = 2, .growDelay = delay, .shadow = -2, .titleAttribute = 4, .title = "Growing"});
    direct.tk.DrawBox(5, 10, 15, 50, {.style = 2, .shadow = -2, .titleAttribute = 4, .title = "Growing"});
    EXPECT_EQ(grown.tk.page(), direct.tk.page());
    EXPECT_EQ(grown.term.lastPresented(), direct.tk.page());
    // From the centre (10, 30): seven steps of three columns reach 10 and 50.
    EXPECT_EQ(grown.term.presentCount(), 8);
    if (delay < 0) {
      EXPECT_EQ(grown.clock.now(), start);
    } else {
      EXPECT_GT(grown.clock.now(), start);
    }
  }
}

// Width, column and row are passed by reference and come back changed: the width of 10 grows by a
// blank on either side to 12, and zeros are replaced by the place chosen. Callers need these
// values to put their text inside. The height of 3 plus the frame covers rows 11 to 15.
TEST_F(ToolkitScreen, ContentBoxCentresAndWidens) {
  int width = 10, column = 0, row = 0;
  tk.ShowCursor(true);
  tk.DrawContentBox(0, width, 3, column, row);
  EXPECT_EQ(width, 12);
  EXPECT_EQ(row, 11);
  EXPECT_EQ(column, 33);
  EXPECT_FALSE(tk.cursor().visible);
  EXPECT_EQ(rowText(10), "");
  EXPECT_EQ(rowText(11), repeat(32, ' ') + "\xC9" + repeat(12, '\xCD') + "\xBB");
  for (int r = 12; r <= 14; ++r) EXPECT_EQ(rowText(r), repeat(32, ' ') + "\xBA" + repeat(12, ' ') + "\xBA");
  EXPECT_EQ(rowText(15), repeat(32, ' ') + "\xC8" + repeat(12, '\xCD') + "\xBC");
  EXPECT_EQ(rowText(16), "");
  // The columns on both sides of the box stay at 07, so a first argument of 0 draws no shadow.
  EXPECT_EQ(attrRuns(13), "07*32 70*14 07*34");
}

// A row and column other than 0 come back unchanged, while the width still grows from 4 to 6.
TEST_F(ToolkitScreen, ContentBoxAtAGivenPlaceKeepsIt) {
  int width = 4, column = 5, row = 3;
  tk.DrawContentBox(-2, width, 1, column, row);
  EXPECT_EQ(width, 6);
  EXPECT_EQ(row, 3);
  EXPECT_EQ(column, 5);
  EXPECT_EQ(text(3, 5, 8), "\xC9" + repeat(6, '\xCD') + "\xBB");
  EXPECT_EQ(text(5, 5, 8), "\xC8" + repeat(6, '\xCD') + "\xBC");
  // The first argument of -2 is the shadow: row 6, below the frame, is shaded from column 3, two
  // to the left of it.
  EXPECT_EQ(attrRuns(6, 3, 6), "08*6");
}

// --- screen slots ---

TEST_F(ToolkitScreen, SlotsRestoreOnceAndUnknownNumbersShareSlotThree) {
  fillPattern();
  const platform::Page before = tk.page();
  tk.SaveScreenSlot(1);
  // An unknown number is stored in slot 3, so restoring 3 further down brings this page back.
  tk.SaveScreenSlot(7);
  tk.ClearScreen();
  const platform::Page cleared = tk.page();
  tk.SaveScreenSlot(2);
  tk.RestoreScreenSlot(3);
  EXPECT_EQ(tk.page(), before);
  tk.RestoreScreenSlot(2);
  EXPECT_EQ(tk.page(), cleared);
  tk.RestoreScreenSlot(1);
  EXPECT_EQ(tk.page(), before);
  tk.ClearScreen();
  tk.RestoreScreenSlot(1);  // freed by the restore: nothing changes
  EXPECT_EQ(tk.page(), cleared);
}

// --- keyboard ---

TEST_F(ToolkitScreen, ReadKeyReturnsAcceptedKeys) {
  const Key accepted[] = {keys::Esc, keys::Enter, keys::Tab, keys::Backspace, charKey(10), charKey(12),
                          charKey(' '), charKey('~'), charKey('a'), keys::Equals, keys::F2, keys::F10,
                          keys::Home, keys::End, keys::Up, keys::Down, keys::PgUp, keys::PgDn,
                          keys::Left, keys::Right, keys::Ins, keys::Del,
                          // the commands beyond the key panels, Ctrl and Alt alike
                          keys::CtrlO, keys::AltO, keys::CtrlR, keys::AltR};
  for (Key k : accepted) {
    SCOPED_TRACE("key " + std::to_string(k.ch) + "/" + std::to_string(k.scan));
    term.press(k);
    EXPECT_EQ(tk.ReadKey(), k);
    EXPECT_EQ(tk.LastKey, k);
  }
  EXPECT_TRUE(term.sounds().empty());
}

// A refused key is not returned. ReadKey sounds one tone and goes on waiting, so its result is the
// key pressed after it.
TEST_F(ToolkitScreen, ReadKeyRefusesOtherKeysWithATone) {
  const Key refused[] = {charKey(1),   charKey(7),   charKey(14),  charKey(26), charKey(28),
                         charKey(31),  charKey(127), charKey(200), keys::F11,   keys::CtrlHome,
                         keys::CtrlEnd, extKey(76),  extKey(30),   extKey(69),  extKey(70)};
  for (Key k : refused) {
    SCOPED_TRACE("key " + std::to_string(k.ch) + "/" + std::to_string(k.scan));
    term.clearSounds();
    // The "z" is needed to end the call, because the refused key alone would leave ReadKey
    // waiting.
    term.press({k, charKey('z')});
    EXPECT_EQ(tk.ReadKey(), charKey('z'));
    EXPECT_EQ(term.sounds(), (std::vector<platform::ScriptedTerminal::Sound>{{false, 1000, 4}}));
  }
}

// Writing text changes only the page in memory. ReadKey itself shows the page before it waits, so
// callers need no present() of their own.
TEST_F(ToolkitScreen, PageIsPresentedBeforeAKeyIsRead) {
  tk.PutText("visible", 3, 1, 0x1F);
  term.press(keys::Enter);
  tk.ReadKey();
  EXPECT_EQ(presentedRowText(3), "visible");
}

// With a help file, F1 runs the hook and ReadKey waits for another key, so the caller never sees
// the F1. With the name empty, F1 comes back like any other key and the hook is left alone.
TEST_F(ToolkitScreen, F1OpensHelpWhenThereIsAHelpFile) {
  int helpShown = 0;
  tk.helpHook = [&] { ++helpShown; };
  term.press({keys::F1, charKey('q')});
  EXPECT_EQ(tk.ReadKey(), charKey('q'));
  EXPECT_EQ(helpShown, 1);

  tk.HelpFileBase.clear();
  term.press(keys::F1);
  EXPECT_EQ(tk.ReadKey(), keys::F1);
  EXPECT_EQ(helpShown, 1);
  EXPECT_TRUE(term.sounds().empty());
}

// F12 opens the report, "q" closes it and is used up by it, and "k" is the key ReadKey returns.
// The page and the cursor, with its place and visibility, must be as they were before.
TEST_F(ToolkitScreen, F12ShowsTheMemoryReportAndKeepsWaiting) {
  fillPattern();
  const platform::Page before = tk.page();
  tk.SetCursor(7, 20);  // as a field being typed into leaves it
  tk.ShowCursor(true);
  std::string shownRow;
  std::string statusRow;
  term.press(keys::F12);
  term.pause(5);
  term.press({charKey('q'), charKey('k')});
  // A timer fires while the report box waits for its key.
  tk.setTimer("look", clock.now() + 2, [&] {
    shownRow = rowText(13);
    statusRow = rowText(25);
  });
  EXPECT_EQ(tk.ReadKey(), charKey('k'));
  EXPECT_TRUE(isMemoryReportRow(shownRow)) << shownRow;
  EXPECT_EQ(statusRow.substr(25), "Press any key to continue...");
  EXPECT_EQ(tk.page(), before);
  EXPECT_EQ(term.lastCursor().row, 7);
  EXPECT_EQ(term.lastCursor().column, 20);
  EXPECT_TRUE(term.lastCursor().visible);
  EXPECT_TRUE(term.sounds().empty());
}

// Three seconds are 3 * 18 = 54 ticks. A key ends the wait early, at tick 10, but only Esc is left
// in LastKey; any other key tried sets it to None. A negative time returns before anything
// happens, so LastKey keeps its old value.
TEST_F(ToolkitScreen, WaitKeyOrTimeout) {
  struct Case {
    const char* name;
    int seconds;
    std::vector<Key> keysBefore;  // pressed after a pause of 10 ticks
    Key lastKey;
    platform::Ticks elapsed;
  };
  const Case cases[] = {
      {"no key: about three seconds", 3, {}, keys::None, 54},
      {"Esc ends the wait", 3, {keys::Esc}, keys::Esc, 10},
      {"another key ends it with no key left", 3, {charKey('x')}, keys::None, 10},
      {"even a key ReadKey refuses", 3, {charKey(1)}, keys::None, 10},
      {"negative returns at once", -1, {charKey('x')}, charKey('a'), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rixtest::UiRig rig;
    if (!c.keysBefore.empty()) rig.term.pause(10);
    for (Key k : c.keysBefore) rig.term.press(k);
    // A known key to begin with tells "set to None" apart from "not touched".
    rig.tk.LastKey = charKey('a');
    rig.tk.WaitKeyOrTimeout(c.seconds);
    EXPECT_EQ(rig.tk.LastKey, c.lastKey);
    EXPECT_EQ(rig.clock.now(), c.elapsed);
    EXPECT_TRUE(rig.term.sounds().empty());
  }
}

// Zero does not mean no wait: it shows the prompt on the last row and waits for a key without a
// limit. Here the key does stay in LastKey, unlike in a timed wait.
TEST_F(ToolkitScreen, WaitOfZeroSecondsAsksForAnyKey) {
  term.press(charKey('x'));
  tk.WaitKeyOrTimeout(0);
  EXPECT_EQ(tk.LastKey, charKey('x'));
  EXPECT_EQ(presentedRowText(25), repeat(25, ' ') + "Press any key to continue...");
  EXPECT_EQ(term.keysLeft(), 0u);
}

// Setting a timer under a name already in use replaces the earlier one, so "idle save" runs at
// tick 30 and not at 100 as well. What it draws is presented although no key has come yet.
TEST_F(ToolkitScreen, TimersRunDuringKeyWaitsAndArePresented) {
  int idleSaves = 0;
  tk.setTimer("idle save", 100, [&] { ++idleSaves; });
  tk.setTimer("idle save", 30, [&] {
    ++idleSaves;
    tk.PutText("Saving..", 1, 1, 0x70);
  });
  tk.setTimer("gone", 20, [&] { ADD_FAILURE() << "cleared timer ran"; });
  tk.clearTimer("gone");
  term.pause(50);
  term.press(charKey('a'));
  EXPECT_EQ(tk.ReadKey(), charKey('a'));
  EXPECT_EQ(idleSaves, 1);
  EXPECT_EQ(presentedRowText(1), "Saving..");
  EXPECT_EQ(clock.now(), 50);
  // The second wait runs on to tick 250, well past 100, where a timer that had not been replaced
  // would have run.
  term.pause(200);
  term.press(charKey('b'));
  tk.ReadKey();
  EXPECT_EQ(idleSaves, 1);  // a timer runs once
}

// The callback sets its own name again while it is running, so a timer has to be off the list
// before its callback is called, or the new one would be lost. It runs at 10, 20 and 30, then
// stops.
TEST_F(ToolkitScreen, TimerMayRearmItself) {
  int runs = 0;
  // A named std::function is needed because the lambda refers to itself; it must outlive the key
  // wait that calls it.
  std::function<void()> tick = [&] {
    if (++runs < 3) tk.setTimer("again", clock.now() + 10, tick);
  };
  tk.setTimer("again", 10, tick);
  term.pause(100);
  term.press(charKey('a'));
  tk.ReadKey();
  EXPECT_EQ(runs, 3);
}

// Two seconds are 36 ticks, and the timer falls due at 18, halfway. Running it must not cut the
// wait short.
TEST_F(ToolkitScreen, TimerDueDuringATimedWaitDoesNotEndIt) {
  bool ran = false;
  tk.setTimer("t", 18, [&] { ran = true; });
  tk.WaitKeyOrTimeout(2);
  EXPECT_TRUE(ran);
  EXPECT_EQ(clock.now(), 36);
}

// The first call presents, and calls at the same tick or one tick later are skipped; at two ticks
// the page is shown again. A skipped call presents nothing afterwards by itself, so code that ends
// on one needs a plain present() to show its last state.
TEST_F(ToolkitScreen, ThrottledPresentSkipsWithinFiftyMilliseconds) {
  tk.presentThrottled();
  const int first = term.presentCount();
  EXPECT_EQ(first, 1);
  tk.PutText("1", 1, 1, 0x1F);
  tk.presentThrottled();
  clock.advance(1);
  tk.presentThrottled();
  EXPECT_EQ(term.presentCount(), first);
  clock.advance(1);
  tk.PutText("2", 1, 1, 0x1F);
  tk.presentThrottled();
  EXPECT_EQ(term.presentCount(), first + 1);
  EXPECT_EQ(presentedRowText(1), "2");
}

// Both fields are spoilt first, so the expected values can only come from the call. The empty
// duplicates are what makes a form rebuild them as blanks.
TEST_F(ToolkitScreen, InitSetsDigitsAndEmptiesDuplicates) {
  tk.Digits = "x";
  tk.DuplicateValues = {"a", "b"};
  tk.InitScreenAndKeys();
  EXPECT_EQ(tk.Digits, "0123456789");
  EXPECT_TRUE(tk.DuplicateValues.empty());
  EXPECT_TRUE(tk.ColourDisplay);
}

}  // namespace
