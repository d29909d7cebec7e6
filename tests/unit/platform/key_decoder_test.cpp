/*
 * Checks how raw curses input becomes PC-style keys, from single values to Esc pairs and whole
 * escape sequences. Table rows feed decode for one input, decodeAfterEsc for the input that
 * follows an Esc, and the static helpers that find where an unknown sequence ends and which key it
 * stands for. Codes that exist only at run time are registered on a decoder object first, and
 * decode gives Unrecognised for them until then. The last test looks entries up in the static
 * tables of capability names and extra sequences.
 */
#include "platform/key_decoder.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string_view>

namespace platform {
namespace {

struct DecodeCase {
  const char* name;
  CursesInput input;
  Key expected;
};

// The flag separates key codes from characters, because one number can mean either: 91 as a
// character is '[' and introduces a sequence, while 91 as a key code does not.
CursesInput code(int c) { return CursesInput{true, static_cast<std::uint32_t>(c)}; }
CursesInput ch(std::uint32_t c) { return CursesInput{false, c}; }

// Function keys come in blocks of twelve: KEY_F(13) is Shift+F1, KEY_F(25) is Ctrl+F1, and
// KEY_F(58) is Alt+F10 since 58 - 48 = 10. Extended numbers are not contiguous across a block:
// Shift+F1 is 84 but Shift+F12 is 136, so adding an offset to the first key of a block does not
// work for F11 and F12. Characters above ASCII arrive as Unicode and must have a CP437 byte, as
// U+2550 has 0xCD; U+4E2D has none and is Unrecognised.
TEST(KeyDecoder, MapsCursesInputToPcKeys) {
  const DecodeCase cases[] = {
      {"a", ch('a'), charKey('a')},
      {"space", ch(' '), charKey(' ')},
      {"tilde", ch('~'), charKey('~')},
      {"Enter (CR, nonl)", ch(13), keys::Enter},
      {"keypad Enter", code(KEY_ENTER), keys::Enter},
      {"Tab", ch(9), keys::Tab},
      {"Ctrl+C is a key", ch(3), charKey(3)},
      {"Ctrl+Z is a key", ch(26), charKey(26)},
      {"Backspace as DEL", ch(127), keys::Backspace},
      {"Backspace as BS", ch(8), keys::Backspace},
      {"Backspace key code", code(KEY_BACKSPACE), keys::Backspace},
      {"Esc alone", ch(27), keys::Esc},
      {"Ctrl+@", ch(0), extKey(3)},
      {"F1", code(KEY_F(1)), keys::F1},
      {"F7", code(KEY_F(7)), keys::F7},
      {"F10", code(KEY_F(10)), keys::F10},
      {"F11", code(KEY_F(11)), keys::F11},
      {"F12", code(KEY_F(12)), keys::F12},
      {"Shift+F1", code(KEY_F(13)), extKey(84)},
      {"Shift+F12", code(KEY_F(24)), extKey(136)},
      {"Ctrl+F1", code(KEY_F(25)), extKey(94)},
      {"Alt+F10", code(KEY_F(58)), extKey(113)},
      {"Home", code(KEY_HOME), keys::Home},
      {"End", code(KEY_END), keys::End},
      {"PgUp", code(KEY_PPAGE), keys::PgUp},
      {"PgDn", code(KEY_NPAGE), keys::PgDn},
      {"Up", code(KEY_UP), keys::Up},
      {"Down", code(KEY_DOWN), keys::Down},
      {"Left", code(KEY_LEFT), keys::Left},
      {"Right", code(KEY_RIGHT), keys::Right},
      {"Ins", code(KEY_IC), keys::Ins},
      {"Del", code(KEY_DC), keys::Del},
      {"keypad 7", code(KEY_A1), keys::Home},
      {"keypad 9", code(KEY_A3), keys::PgUp},
      {"keypad 5", code(KEY_B2), extKey(76)},
      {"keypad 1", code(KEY_C1), keys::End},
      {"keypad 3", code(KEY_C3), keys::PgDn},
      {"Find (vt220 Home)", code(KEY_FIND), keys::Home},
      {"Select (vt220 End)", code(KEY_SELECT), keys::End},
      {"Shift+Left", code(KEY_SLEFT), keys::Left},
      {"Shift+Tab", code(KEY_BTAB), extKey(15)},
      {"unknown key code", code(KEY_F(63)), keys::Unrecognised},
      {"mouse", code(KEY_MOUSE), keys::Unrecognised},
      {"e acute in CP437", ch(0xE9), charKey(0x82)},
      {"box char typed", ch(0x2550), charKey(0xCD)},
      {"no CP437 form", ch(0x4E2D), keys::Unrecognised},
  };
  // Nothing is registered here, so every row relies on the built-in mapping alone.
  const KeyDecoder decoder;
  for (const auto& c : cases) {
    EXPECT_EQ(decoder.decode(c.input), c.expected) << c.name;
  }
}

// Esc followed by a digit stands for a function key, with 0 as F10, and Esc followed by a letter
// gives the Alt key's extended number: x gives 45, A gives 30. An empty result means the two
// inputs do not combine, as for a second Esc, a blank, a minus or any of the key codes listed.
TEST(KeyDecoder, EscWithFollowingKey) {
  struct Case {
    CursesInput next;
    std::optional<Key> expected;
  };
  const Case cases[] = {
      {ch('1'), keys::F1},        {ch('5'), keys::F5},  {ch('9'), keys::F9},
      {ch('0'), keys::F10},       {ch('x'), extKey(45)}, {ch('A'), extKey(30)},
      {ch(27), std::nullopt},     {ch(' '), std::nullopt}, {ch('-'), std::nullopt},
      {code(KEY_UP), std::nullopt}, {code(KEY_RESIZE), std::nullopt},
  };
  const KeyDecoder decoder;
  for (const auto& c : cases) {
    EXPECT_EQ(decoder.decodeAfterEsc(c.next), c.expected) << "value " << c.next.value;
  }
}

TEST(KeyDecoder, SequencesCursesDidNotKnowAreOneKey) {
  // What reached the program after Esc + introducer, fed one character at a
  // time: where the sequence ends and the key it gives.
  struct Case {
    // Kept as a plain number because the helpers take the introducer as a character value, not as
    // a CursesInput.
    std::uint32_t introducer;
    std::string_view rest;  // up to and including the final character
    Key expected;
  };
  const Case cases[] = {
      {'O', "u", charKey('5')},         // keypad 5 in application mode
      {'O', "p", charKey('0')},         {'O', "y", charKey('9')},
      {'O', "M", keys::Enter},          {'O', "k", charKey('+')},
      {'O', "m", charKey('-')},         {'O', "n", charKey('.')},
      {'O', "P", keys::F1},             {'O', "S", keys::F4},
      {'O', "Z", keys::Unrecognised},   {'O', "q", charKey('1')},
      {'[', "1;6A", keys::Unrecognised}, {'[', "200~", keys::Unrecognised},
      {'[', "Z", keys::Unrecognised},   {'[', "?1;2c", keys::Unrecognised},
  };
  for (const auto& c : cases) {
    // Stops one short of the last character. For "1;6A" the characters 1, ; and 6 must not end the
    // sequence, and only A may; ending early would leave the rest to be read as typed keys.
    for (std::size_t i = 0; i + 1 < c.rest.size(); ++i)
      EXPECT_FALSE(KeyDecoder::endsSequence(c.introducer, static_cast<std::uint8_t>(c.rest[i])))
          << c.rest << " ended at " << i;
    EXPECT_TRUE(KeyDecoder::endsSequence(c.introducer, static_cast<std::uint8_t>(c.rest.back()))) << c.rest;
    // Only the introducer and the final character choose the key, so parameters are lost: "200~"
    // is judged by ~ alone.
    EXPECT_EQ(KeyDecoder::sequenceKey(c.introducer, static_cast<std::uint8_t>(c.rest.back())), c.expected)
        << char(c.introducer) << c.rest;
  }
  EXPECT_TRUE(KeyDecoder::isSequenceIntroducer(ch('[')));
  EXPECT_TRUE(KeyDecoder::isSequenceIntroducer(ch('O')));
  EXPECT_FALSE(KeyDecoder::isSequenceIntroducer(ch('o')));
  EXPECT_FALSE(KeyDecoder::isSequenceIntroducer(code('[')));
  // Nothing after the introducer: the Alt key it is.
  EXPECT_EQ(KeyDecoder::sequenceKey('O', 0), extKey(24));
  // A final character of 0 means none came. Alt+[ is extended key 26.
  EXPECT_EQ(KeyDecoder::sequenceKey('[', 0), extKey(26));
}

TEST(KeyDecoder, CodesRegisteredAtRunTime) {
  // Extended keys get codes above KEY_MAX that differ per terminal.
  KeyDecoder decoder;
  // The same code is decoded before and after registration, which shows that the later CtrlHome
  // comes from registerCode.
  EXPECT_EQ(decoder.decode(code(KEY_MAX + 17)), keys::Unrecognised);
  decoder.registerCode(KEY_MAX + 17, keys::CtrlHome);
  decoder.registerCode(KeyDecoder::privateCode(0), keys::CtrlEnd);
  decoder.registerCode(0, keys::F1);  // "not defined" from key_defined: ignored
  // key_defined gives -1 when the string is a prefix of longer ones, so negative codes must be
  // ignored just as 0 is.
  decoder.registerCode(-1, keys::F1);
  EXPECT_EQ(decoder.decode(code(KEY_MAX + 17)), keys::CtrlHome);
  EXPECT_EQ(decoder.decode(code(KeyDecoder::privateCode(0))), keys::CtrlEnd);
  // Character 0 is still Ctrl+@ after the attempt to register code 0 as F1.
  EXPECT_EQ(decoder.decode(ch(0)), extKey(3));
}

TEST(KeyDecoder, RunTimeTablesNameTheCtrlKeysAndMissingSequences) {
  // Gives the first entry with this name. A missing entry yields nullopt, which compares unequal
  // to any key, so the test fails instead of reading past the table.
  auto named = [](const char* cap) -> std::optional<Key> {
    for (const auto& n : KeyDecoder::namedKeys())
      if (std::strcmp(n.capability, cap) == 0) return n.key;
    return std::nullopt;
  };
  EXPECT_EQ(named("kHOM5"), keys::CtrlHome);
  EXPECT_EQ(named("kEND5"), keys::CtrlEnd);
  auto extra = [](const char* seq) -> std::optional<Key> {
    for (const auto& e : KeyDecoder::extraSequences())
      if (std::strcmp(e.sequence, seq) == 0) return e.key;
    return std::nullopt;
  };
  EXPECT_EQ(extra("\x1b[1~"), keys::Home);
  EXPECT_EQ(extra("\x1b[4~"), keys::End);
  EXPECT_EQ(extra("\x1b[1;5H"), keys::CtrlHome);
  EXPECT_EQ(extra("\x1b[1;5F"), keys::CtrlEnd);
  // Private codes must stay clear of every curses and extended-name code.
  EXPECT_GT(KeyDecoder::privateCode(0), KEY_MAX + 1000);
  // The index passed is one past the last extra sequence, so the limit is tested just beyond the
  // codes the table needs.
  EXPECT_LT(KeyDecoder::privateCode(static_cast<int>(KeyDecoder::extraSequences().size())), 0xFFFF);
}

}  // namespace
}  // namespace platform
