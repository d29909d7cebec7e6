/*
 * Turns curses input into PC keys, either characters or extended scan codes. Input that curses
 * marks as a key is looked up in codes_, which the constructor fills and registerCode extends;
 * other input is a Unicode character and goes through CP437. The remaining functions deal with
 * what follows an Esc: a single character meaning a function or Alt key, or a sequence that is
 * recognised by its introducer, followed to its end and then turned into a key. They keep no state
 * between calls, so the introducer has to be passed in again.
 */
#include "platform/key_decoder.h"

#include <curses.h>

#include <array>
#include <cstring>

#include "platform/cp437.h"

namespace platform {

namespace {
constexpr Key ShiftTab = extKey(15);
constexpr Key Keypad5 = extKey(76);
constexpr Key CtrlAt = extKey(3);

// PC scan codes of the function keys: plain, Shift, Ctrl, Alt. F11 and F12
// sit apart from F1-F10 on the PC keyboard.
constexpr std::uint8_t functionScan(int n, int modifier) {
  // The first scan code of each row, indexed by modifier; the others count up from it. Shift+F3 is
  // 84 + 2 = 86 and Ctrl+F12 is 137 + 1 = 138. Neither n (1 to 12) nor modifier (0 to 3) is
  // checked.
  constexpr std::uint8_t firstTen[4] = {59, 84, 94, 104};
  constexpr std::uint8_t lastTwo[4] = {133, 135, 137, 139};
  return n <= 10 ? firstTen[modifier] + (n - 1) : lastTwo[modifier] + (n - 11);
}

// Alt+letter scan codes, a to z.
constexpr std::uint8_t AltLetterScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                            49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// Terminfo extended capabilities, where the suffix 5 means Ctrl and 3 means Alt. Curses has no
// constant for these keys, so they cannot stand in the constructor's table.
constexpr std::array<KeyDecoder::NamedKey, 22> NamedKeys = {{
    {"kHOM5", keys::CtrlHome},  {"kEND5", keys::CtrlEnd},  {"kLFT5", extKey(115)},
    {"kRIT5", extKey(116)},     {"kPRV5", extKey(132)},    {"kNXT5", extKey(118)},
    {"kUP5", extKey(141)},      {"kDN5", extKey(145)},     {"kIC5", extKey(146)},
    {"kDC5", extKey(147)},      {"kHOM3", extKey(151)},    {"kEND3", extKey(159)},
    {"kUP3", extKey(152)},      {"kDN3", extKey(160)},     {"kLFT3", extKey(155)},
    {"kRIT3", extKey(157)},     {"kPRV3", extKey(153)},    {"kNXT3", extKey(161)},
    {"kIC3", extKey(162)},      {"kDC3", extKey(163)},
    // Shift+Up/Down have no standard capability; shift leaves the PC value as it is.
    {"kUP", keys::Up},          {"kDN", keys::Down},
}};

// Terminals differ in the bytes they send for Home and End, so several forms lead to the same key.
constexpr std::array<KeyDecoder::ExtraSequence, 10> ExtraSequences = {{
    {"\x1b[1~", keys::Home},  {"\x1b[4~", keys::End},  {"\x1b[7~", keys::Home},
    {"\x1b[8~", keys::End},   {"\x1b[H", keys::Home},  {"\x1b[F", keys::End},
    {"\x1bOH", keys::Home},   {"\x1bOF", keys::End},   {"\x1b[1;5H", keys::CtrlHome},
    {"\x1b[1;5F", keys::CtrlEnd},
}};
}  // namespace

std::span<const KeyDecoder::NamedKey> KeyDecoder::namedKeys() { return NamedKeys; }
std::span<const KeyDecoder::ExtraSequence> KeyDecoder::extraSequences() { return ExtraSequences; }

KeyDecoder::KeyDecoder() {
  // Alt skips a block of twelve: Ctrl+F2 is KEY_F(2 + 12 * 2) = KEY_F(26), but Alt+F2 is KEY_F(2 +
  // 12 * 4) = KEY_F(50).
  for (int n = 1; n <= 12; ++n)
    for (int modifier = 0; modifier < 4; ++modifier)
      // curses numbers F13-F24 as Shift+F1-F12, F25-F36 Ctrl, F49-F60 Alt.
      codes_[KEY_F(n + 12 * (modifier == 3 ? 4 : modifier))] = extKey(functionScan(n, modifier));
  // Shifted cursor and editing keys give the plain key, and the keypad corners act as Home, PgUp,
  // End and PgDn.
  const std::pair<int, Key> standard[] = {
      {KEY_HOME, keys::Home},       {KEY_END, keys::End},        {KEY_PPAGE, keys::PgUp},
      {KEY_NPAGE, keys::PgDn},      {KEY_UP, keys::Up},          {KEY_DOWN, keys::Down},
      {KEY_LEFT, keys::Left},       {KEY_RIGHT, keys::Right},    {KEY_IC, keys::Ins},
      {KEY_DC, keys::Del},          {KEY_BACKSPACE, keys::Backspace}, {KEY_ENTER, keys::Enter},
      {KEY_BTAB, ShiftTab},         {KEY_A1, keys::Home},        {KEY_A3, keys::PgUp},
      {KEY_B2, Keypad5},            {KEY_C1, keys::End},         {KEY_C3, keys::PgDn},
      {KEY_FIND, keys::Home},       {KEY_SELECT, keys::End},     {KEY_SHOME, keys::Home},
      {KEY_SEND, keys::End},        {KEY_SLEFT, keys::Left},     {KEY_SRIGHT, keys::Right},
      {KEY_SR, keys::Up},           {KEY_SF, keys::Down},        {KEY_SPREVIOUS, keys::PgUp},
      {KEY_SNEXT, keys::PgDn},      {KEY_SIC, keys::Ins},        {KEY_SDC, keys::Del},
  };
  for (const auto& [code, key] : standard) codes_[code] = key;
}

void KeyDecoder::registerCode(int code, Key key) {
  // Zero and negative values are no key codes and are dropped. A code already in the table takes
  // the new key.
  if (code > 0) codes_[code] = key;
}

Key KeyDecoder::decode(CursesInput in) const {
  // The flag must be tested first because key codes and characters share numbers: 259 is KEY_UP as
  // a key code but a Latin letter as a character.
  if (in.keyCode) {
    const auto it = codes_.find(static_cast<int>(in.value));
    return it == codes_.end() ? keys::Unrecognised : it->second;
  }
  const std::uint32_t c = in.value;
  if (c == 0) return CtrlAt;
  // Has to come before the ASCII test, which would pass 127 on as a character.
  if (c == 127) return keys::Backspace;  // what terminals send for Backspace
  if (c < 128) return charKey(static_cast<std::uint8_t>(c));
  const auto code = cp437::fromUnicode(static_cast<char32_t>(c));
  return code ? charKey(*code) : keys::Unrecognised;
}

// Esc and a digit stand for a function key, Esc and a letter for Alt+letter in either case: '3'
// gives scan code 59 + 2 = 61, 'x' gives 45. No value means the two do not form one key.
std::optional<Key> KeyDecoder::decodeAfterEsc(CursesInput next) const {
  if (next.keyCode) return std::nullopt;
  const std::uint32_t c = next.value;
  if (c >= '1' && c <= '9') return extKey(functionScan(static_cast<int>(c - '0'), 0));
  if (c == '0') return keys::F10;
  if (c >= 'a' && c <= 'z') return extKey(AltLetterScan[c - 'a']);
  if (c >= 'A' && c <= 'Z') return extKey(AltLetterScan[c - 'A']);
  return std::nullopt;
}

bool KeyDecoder::isSequenceIntroducer(CursesInput in) {
  return !in.keyCode && (in.value == '[' || in.value == 'O');
}

// In Esc [ 1 ; 5 H the characters '1', ';' and '5' continue the sequence and 'H' (0x48) ends it.
bool KeyDecoder::endsSequence(std::uint32_t introducer, std::uint32_t c) {
  // SS3 takes one character; CSI parameters and intermediates are 0x20-0x3F.
  return introducer == 'O' || c > 0x3F;
}

Key KeyDecoder::sequenceKey(std::uint32_t introducer, std::uint32_t finalChar) {
  // A final character of 0 means nothing followed the introducer, so the input is taken as Alt
  // with that character: Alt+O, or 26 for '['.
  if (finalChar == 0) return extKey(introducer == 'O' ? AltLetterScan['o' - 'a'] : 26);
  // A CSI sequence that gets this far becomes one unrecognised key, so its characters do not show
  // up as typed text.
  if (introducer != 'O') return keys::Unrecognised;
  // Keypad keys in application mode: 's' is three places after 'p' and gives '3'.
  if (finalChar >= 'p' && finalChar <= 'y') return charKey(static_cast<std::uint8_t>('0' + (finalChar - 'p')));
  // 'P' to 'S' are F1 to F4, so 'R' gives 2 + 1 = F3.
  if (finalChar >= 'P' && finalChar <= 'S') return extKey(functionScan(static_cast<int>(finalChar - 'P') + 1, 0));
  switch (finalChar) {
    case 'M': return keys::Enter;
    case 'j': return charKey('*');
    case 'k': return charKey('+');
    case 'l': return charKey(',');
    case 'm': return charKey('-');
    case 'n': return charKey('.');
    case 'o': return charKey('/');
    case 'X': return charKey('=');
    default: return keys::Unrecognised;
  }
}

}  // namespace platform
