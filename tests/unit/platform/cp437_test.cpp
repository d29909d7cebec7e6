/*
 * Checks the conversions between CP437 bytes and Unicode, ASCII and UTF-8. The single-code
 * mappings are tested first, over the whole byte range and against a table of known glyphs. The
 * string conversions follow: printedCode() gives the expected output byte by byte, and
 * appendPrinted() must agree with it wherever a byte stands in the text.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace platform::cp437 {
namespace {

TEST(Cp437, EveryCodeHasItsOwnGlyphAndComesBack) {
  std::set<char32_t> seen;
  // Code 0 is left out because it shows as a blank, the same as 0x20, and would fail the check for
  // a glyph of its own.
  for (int code = 1; code < 256; ++code) {
    const char32_t cp = toUnicode(static_cast<std::uint8_t>(code));
    EXPECT_GE(cp, U' ') << "code " << code << " maps to a control character";
    EXPECT_TRUE(seen.insert(cp).second) << "code " << code << " shares its glyph";
    EXPECT_EQ(fromUnicode(cp), std::optional<std::uint8_t>(static_cast<std::uint8_t>(code))) << "code " << code;
  }
  EXPECT_EQ(toUnicode(0), U' ');
  // Two codes show as a blank; the way back settles on 0x20, not 0.
  EXPECT_EQ(fromUnicode(U' '), std::optional<std::uint8_t>(0x20));
  // A line feed has no code here although byte 0x0A has a glyph: the mapping works on glyphs, not
  // on control characters.
  EXPECT_EQ(fromUnicode(U'\n'), std::nullopt);
  EXPECT_EQ(fromUnicode(U'\u4E2D'), std::nullopt);
}

TEST(Cp437, GlyphsOfTheCodesTheScreensDraw) {
  struct Case {
    char code;
    char32_t glyph;
    char ascii;
  };
  const Case cases[] = {
      {LightTopLeft, U'┌', '+'},     {LightHorizontal, U'─', '-'},   {LightVertical, U'│', '|'},
      {DoubleTopLeft, U'╔', '+'},    {DoubleTopRight, U'╗', '+'},    {DoubleBottomLeft, U'╚', '+'},
      {DoubleBottomRight, U'╝', '+'}, {DoubleHorizontal, U'═', '-'}, {DoubleVertical, U'║', '|'},
      {DownDoubleTopLeft, U'╓', '+'}, {UpDoubleBottomRight, U'╜', '+'}, {DownSingleTopRight, U'╕', '+'},
      {UpSingleBottomLeft, U'╘', '+'}, {FullBlock, U'█', '#'},        {LowerHalfBlock, U'▄', '#'},
      {UpperHalfBlock, U'▀', '#'},   {LightShade, U'░', '.'},        {MediumShade, U'▒', ':'},
      {DarkShade, U'▓', '#'},        {RightTriangle, U'►', '>'},     {LeftTriangle, U'◄', '<'},
      {UpTriangle, U'▲', '^'},       {DownTriangle, U'▼', 'v'},      {UpArrow, U'↑', '^'},
      {DownArrow, U'↓', 'v'},        {RightArrow, U'→', '>'},        {LeftArrow, U'←', '<'},
      {'\x01', U'☺', 'o'},           {'\x7F', U'⌂', '^'},            {'\x82', U'é', 'e'},
      {'\x9C', U'£', 'L'},           {'\xE1', U'ß', 'B'},            {'\xFA', U'·', '.'},
      {'\xFF', U'\u00A0', ' '},      {'A', U'A', 'A'},               {'\0', U' ', ' '},
  };
  for (const auto& c : cases) {
    // Plain char may be signed, so '\xE1' could be negative; the cast makes it 225 before it is
    // used as a code.
    const auto code = static_cast<std::uint8_t>(c.code);
    EXPECT_EQ(toUnicode(code), c.glyph) << "code " << int(code);
    EXPECT_EQ(asciiFallback(code), c.ascii) << "code " << int(code);
  }
}

TEST(Cp437, AsciiFallbackIsPrintableAndKeepsAscii) {
  for (int code = 0; code < 256; ++code) {
    const char a = asciiFallback(static_cast<std::uint8_t>(code));
    EXPECT_TRUE(a >= 32 && a < 127) << "code " << code;
    // 127 is outside the range kept as it is, since CP437 draws a glyph there, and its fallback is
    // '^'.
    if (code >= 32 && code < 127) {
      EXPECT_EQ(a, static_cast<char>(code));
    }
  }
  EXPECT_EQ(toAscii("\xC9\xCD\xBB \xDB\xB0"), "+-+ #.");
}

// The printed form of one code: printable ASCII as it is, tab, line and
// form feed kept, other control codes left out, every other code as its
// glyph in UTF-8.
std::string printedCode(int code) {
  const auto c = static_cast<char>(code);
  if ((code >= 32 && code < 127) || c == '\t' || c == '\n' || c == '\f') return std::string(1, c);
  std::string glyph;
  // Codes below 32 other than the three kept above reach this point and leave the glyph empty.
  if (code >= 127) appendUtf8(glyph, toUnicode(static_cast<std::uint8_t>(code)));
  return glyph;
}

// One odd byte anywhere in a run of plain text of any length (the run is
// scanned sixteen bytes at a time, a short rest together with the bytes
// before it) is found where it is; so are odd bytes close together.
TEST(Cp437, PrintedTextFindsEveryCodeWhereverItStands) {
  // With 42 characters and one byte inserted, the longest text is two blocks of sixteen and a rest
  // of eleven; the shorter lengths cover texts that do not fill one block.
  const std::string plainest = "SMITH,JOHN 12345 (716)555-0101 PORTLAND OR";
  for (int code = 0; code < 256; ++code) {
    const std::string glyph = printedCode(code);
    for (std::size_t length = 0; length <= plainest.size(); ++length) {
      const std::string plain = plainest.substr(0, length);
      for (std::size_t at = 0; at <= plain.size(); ++at) {
        std::string text = plain;
        text.insert(at, 1, static_cast<char>(code));
        // Starting with a character already in place shows that the function appends and does not
        // overwrite.
        std::string out = "x";
        appendPrinted(out, text);
        ASSERT_EQ(out, "x" + plain.substr(0, at) + glyph + plain.substr(at))
            << "code " << code << " at " << at << " of " << text.size();
      }
    }
  }
  // In the third text the two 0x82 bytes are at offsets 15 and 16, on either side of a block
  // boundary; its carriage return is dropped and its line feed kept. In the last, the odd byte is
  // the final one, in the short rest after two blocks.
  const std::string_view texts[] = {
      "   M\x81ller,Hans         12345        (503)555-1234",
      "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB",
      "ABCDEFGHIJKLMNO\x82\x82PQRSTUVWXYZ\r\n",
      "abcdefghijklmnopqrstuvwxyz0123456789\x7F",
  };
  for (const std::string_view text : texts) {
    std::string expected;
    for (const char c : text) expected += printedCode(static_cast<std::uint8_t>(c));
    std::string out;
    appendPrinted(out, text);
    EXPECT_EQ(out, expected) << text;
  }
}

TEST(Cp437, Utf8BothWays) {
  EXPECT_EQ(toUtf8("A\xC9\xCD\xBB"), "A\u2554\u2550\u2557");
  EXPECT_EQ(toUtf8("\x82t\xE9"), "\u00E9t\u0398");
  // The explicit length is needed: built from the literal alone, the view would end before the
  // zero byte.
  EXPECT_EQ(toUtf8(std::string_view("\0", 1)), " ");
  struct Case {
    std::string_view utf8;
    std::string_view cp437;
  };
  // A malformed sequence costs one '?' for each bad byte and decoding resumes at the next:
  // "\xE2\x95x" gives two and keeps the x. A well-formed character without a CP437 form gives a
  // single '?', however many bytes it has.
  const Case cases[] = {
      {"caf\u00E9", "caf\x82"},
      {"\u2554\u2550\u2557", "\xC9\xCD\xBB"},
      {"a\nb\fc", "a\nb\fc"},           // controls pass
      {"\u4E2D!", "?!"},                 // no CP437 form
      {"\xC3", "?"},                     // cut sequence
      {"\xE2\x95x", "??x"},              // bad continuation
      {"\x80z", "?z"},                   // stray continuation byte
      {"\U0001F600", "?"},               // four bytes, no form
  };
  for (const auto& c : cases) EXPECT_EQ(fromUtf8(c.utf8), c.cp437) << c.utf8;
  std::string all;
  // Code 0 would come back as 0x20, so the round trip starts at 1.
  for (int code = 1; code < 256; ++code) all += static_cast<char>(code);
  EXPECT_EQ(fromUtf8(toUtf8(all)), all);
}

}  // namespace
}  // namespace platform::cp437
