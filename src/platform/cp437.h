#pragma once
// Code page 437, the character set of the screen model and of every stored
// text, converted to Unicode only at the output edge (terminal, printer,
// listing files). Codes 1-31 and 127 are shown as their graphic forms, as
// the text-mode screen shows them; code 0 shows as a blank.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::cp437 {

inline constexpr std::array<char32_t, 256> ToUnicode = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 28
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 38
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 48
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 58
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 68
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 78
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// One printable ASCII character per code for terminals whose locale cannot
// show the graphics: frames as + - |, blocks as #, letters without accents.
inline constexpr std::string_view AsciiFallback =
    " oo****o#o#fm#d*><|!PS=|^v><L-^v"  // 00
    " !\"#$%&'()*+,-./0123456789:;<=>?"  // 20
    "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_"  // 40
    "`abcdefghijklmnopqrstuvwxyz{|}~^"  // 60
    "CueaaaaceeeiiiAAEeEooouuyOUcLYPf"  // 80
    "aiounNao?--%%!<>.:#|++++++|+++++"  // A0
    "++++-++++++++-+++++++++++++#####"  // C0
    "aBGpSsutFTOd8fen=+><||/~o..vn2# "  // E0
    ;
static_assert(AsciiFallback.size() == 256);

constexpr char32_t toUnicode(std::uint8_t code) { return ToUnicode[code]; }
constexpr char asciiFallback(std::uint8_t code) { return AsciiFallback[code]; }

// The CP437 code showing this code point; nothing when none does. U+0020
// gives 0x20 (not the blank shown for 0). Control characters below U+0020
// are not graphics and give nothing.
std::optional<std::uint8_t> fromUnicode(char32_t codePoint);

// UTF-8 of one code point (to U+10FFFF), appended.
void appendUtf8(std::string& out, char32_t codePoint);
// CP437 text as UTF-8 (every byte as its graphic form).
std::string toUtf8(std::string_view cp437);
// The same appended, printable ASCII copied a run at a time; a byte of
// `special` goes to escape(out, byte) instead, for a text format that
// marks some characters (a CSV quote, an iCalendar comma).
template <class Escape>
void appendUtf8Escaped(std::string& out, std::string_view cp437, std::string_view special, Escape escape) {
  const auto isSpecial = [&](char c) { return special.find(c) != std::string_view::npos; };
  while (!cp437.empty()) {
    std::size_t run = 0;
    for (; run < cp437.size(); ++run) {
      const char c = cp437[run];
      if (c < 0x20 || c > 0x7E || isSpecial(c)) break;
    }
    out.append(cp437.substr(0, run));
    if (run == cp437.size()) return;
    if (isSpecial(cp437[run]))
      escape(out, cp437[run]);
    else
      appendUtf8(out, toUnicode(static_cast<std::uint8_t>(cp437[run])));
    cp437.remove_prefix(run + 1);
  }
}
// CP437 text as printed (printer, listing files), appended as UTF-8:
// graphics as their Unicode forms, tab, LF and form feed as they are, CR
// and the other control codes dropped (LF alone ends a line).
void appendPrinted(std::string& out, std::string_view cp437);
// The same written at `to`, which has room for PrintedRoom(cp437.size())
// bytes; returns the end of what was written.
constexpr std::size_t PrintedRoom(std::size_t codes) { return 3 * codes; }
char* writePrinted(char* to, std::string_view cp437);
// CP437 text as printable ASCII.
std::string toAscii(std::string_view cp437);
// UTF-8 text as CP437; code points without a CP437 form and malformed
// sequences become '?'.
std::string fromUtf8(std::string_view utf8);

// Names of the codes the screens draw, for byte strings built in code.
inline constexpr char LightHorizontal = '\xC4';
inline constexpr char LightVertical = '\xB3';
inline constexpr char LightTopLeft = '\xDA';
inline constexpr char LightTopRight = '\xBF';
inline constexpr char LightBottomLeft = '\xC0';
inline constexpr char LightBottomRight = '\xD9';
inline constexpr char LightTeeDown = '\xC2';   // ┬
inline constexpr char LightTeeUp = '\xC1';     // ┴
inline constexpr char LightTeeRight = '\xC3';  // ├
inline constexpr char LightTeeLeft = '\xB4';   // ┤
inline constexpr char LightCross = '\xC5';     // ┼
inline constexpr char DoubleHorizontal = '\xCD';
inline constexpr char DoubleVertical = '\xBA';
inline constexpr char DoubleTopLeft = '\xC9';
inline constexpr char DoubleTopRight = '\xBB';
inline constexpr char DoubleBottomLeft = '\xC8';
inline constexpr char DoubleBottomRight = '\xBC';
inline constexpr char DownDoubleTopLeft = '\xD6';      // ╓
inline constexpr char DownDoubleTopRight = '\xB7';     // ╖
inline constexpr char UpDoubleBottomLeft = '\xD3';     // ╙
inline constexpr char UpDoubleBottomRight = '\xBD';    // ╜
inline constexpr char DownSingleTopLeft = '\xD5';      // ╒
inline constexpr char DownSingleTopRight = '\xB8';     // ╕
inline constexpr char UpSingleBottomLeft = '\xD4';     // ╘
inline constexpr char UpSingleBottomRight = '\xBE';    // ╛
inline constexpr char FullBlock = '\xDB';
inline constexpr char LowerHalfBlock = '\xDC';
inline constexpr char UpperHalfBlock = '\xDF';
inline constexpr char LightShade = '\xB0';
inline constexpr char MediumShade = '\xB1';
inline constexpr char DarkShade = '\xB2';
inline constexpr char RightTriangle = '\x10';
inline constexpr char LeftTriangle = '\x11';
inline constexpr char UpTriangle = '\x1E';
inline constexpr char DownTriangle = '\x1F';
inline constexpr char UpArrow = '\x18';
inline constexpr char DownArrow = '\x19';
inline constexpr char RightArrow = '\x1A';
inline constexpr char LeftArrow = '\x1B';

}  // namespace platform::cp437
