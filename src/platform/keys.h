#pragma once
// A key value as the program sees it: one character (ch != 0), or an
// extended key (ch == 0, scan = keyboard scan code), or no key at all.
#include <cstdint>

namespace platform {

struct Key {
  std::uint8_t ch = 0;
  std::uint8_t scan = 0;

  constexpr bool empty() const { return ch == 0 && scan == 0; }
  constexpr bool extended() const { return ch == 0 && scan != 0; }
  constexpr bool isFunction(int first, int last) const {
    return extended() && scan >= first && scan <= last;
  }
  friend constexpr bool operator==(Key, Key) = default;
};

constexpr Key charKey(std::uint8_t c) { return Key{c, 0}; }
constexpr Key extKey(std::uint8_t scan) { return Key{0, scan}; }

namespace keys {
inline constexpr Key None{};
inline constexpr Key Backspace = charKey(8);
inline constexpr Key Tab = charKey(9);
inline constexpr Key Enter = charKey(13);
inline constexpr Key Esc = charKey(27);
inline constexpr Key Equals = charKey(61);
inline constexpr Key Home = extKey(71);
inline constexpr Key Up = extKey(72);
inline constexpr Key PgUp = extKey(73);
inline constexpr Key Left = extKey(75);
inline constexpr Key Right = extKey(77);
inline constexpr Key End = extKey(79);
inline constexpr Key Down = extKey(80);
inline constexpr Key PgDn = extKey(81);
inline constexpr Key Ins = extKey(82);
inline constexpr Key Del = extKey(83);
inline constexpr Key F1 = extKey(59);
inline constexpr Key F2 = extKey(60);
inline constexpr Key F3 = extKey(61);
inline constexpr Key F4 = extKey(62);
inline constexpr Key F5 = extKey(63);
inline constexpr Key F6 = extKey(64);
inline constexpr Key F7 = extKey(65);
inline constexpr Key F8 = extKey(66);
inline constexpr Key F9 = extKey(67);
inline constexpr Key F10 = extKey(68);
inline constexpr Key F11 = extKey(133);
inline constexpr Key F12 = extKey(134);
// Scan codes of keys the toolkit refuses but the terminal can still deliver.
inline constexpr Key CtrlHome = extKey(119);
inline constexpr Key CtrlEnd = extKey(117);
// Keys of the commands beyond the Parts' keys, each with its Alt
// alternative (Alt+letter, for terminals that keep the Ctrl key for
// themselves). The toolkit hands them to every screen; screens without the
// command pass over them.
inline constexpr Key CtrlO = charKey(15);  // the next openings
inline constexpr Key AltO = extKey(24);
inline constexpr Key CtrlR = charKey(18);  // a recurring series
inline constexpr Key AltR = extKey(19);
inline constexpr Key CommandKeys[] = {CtrlO, AltO, CtrlR, AltR};
// Undo and redo, only where the day screen reads its keys (elsewhere the
// toolkit refuses them, Ctrl+Z in a field with its tone as ever).
inline constexpr Key CtrlZ = charKey(26);
inline constexpr Key AltZ = extKey(44);
inline constexpr Key CtrlY = charKey(25);
inline constexpr Key AltY = extKey(21);
inline constexpr Key UndoKeys[] = {CtrlZ, AltZ, CtrlY, AltY};
// A key the terminal delivered that has no value on the PC keyboard (an
// unknown function key); the toolkit refuses it like any other.
inline constexpr Key Unrecognised = extKey(255);
}  // namespace keys

}  // namespace platform
