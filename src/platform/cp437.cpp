#include "platform/cp437.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace platform::cp437 {

namespace {
// Code points sorted, each with its code, for the reverse lookup. Code 0
// (shown as a blank) is left out so U+0020 maps to the space itself.
constexpr auto makeReverse() {
  std::array<std::pair<char32_t, std::uint8_t>, 255> r{};
  for (int code = 1; code < 256; ++code)
    r[code - 1] = {ToUnicode[code], static_cast<std::uint8_t>(code)};
  std::sort(r.begin(), r.end());
  return r;
}
constexpr auto Reverse = makeReverse();
}  // namespace

std::optional<std::uint8_t> fromUnicode(char32_t codePoint) {
  const auto it = std::lower_bound(Reverse.begin(), Reverse.end(), codePoint,
                                   [](const auto& entry, char32_t cp) { return entry.first < cp; });
  if (it == Reverse.end() || it->first != codePoint) return std::nullopt;
  return it->second;
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string toUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 3);
  for (char c : text) appendUtf8(out, toUnicode(static_cast<std::uint8_t>(c)));
  return out;
}

namespace {
// Whether the sixteen bytes at p are all printable ASCII (32 to 126),
// tested at once.
bool allPrintable(const char* p) {
  using Bytes = signed char __attribute__((vector_size(16)));
  Bytes v;
  std::memcpy(&v, p, sizeof v);
  const Bytes outside = (v < 32) | (v > 126);  // codes from 128 are negative here
  std::uint64_t halves[2];
  std::memcpy(halves, &outside, sizeof halves);
  return (halves[0] | halves[1]) == 0;
}

// Each code as printed, in UTF-8: what writePrinted copies for a code
// that is not printable ASCII.
struct PrintedCode {
  char bytes[3];
  std::uint8_t length;
};
constexpr auto makePrinted() {
  std::array<PrintedCode, 256> t{};
  for (int code = 0; code < 256; ++code) {
    PrintedCode& p = t[code];
    const char32_t cp = ToUnicode[code];
    if (code == '\t' || code == '\n' || code == '\f') {
      p = {{static_cast<char>(code)}, 1};
    } else if (code < 32) {
      p = {{}, 0};  // CR and the other controls are not printed
    } else if (cp < 0x80) {
      p = {{static_cast<char>(cp)}, 1};
    } else if (cp < 0x800) {
      p = {{static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))}, 2};
    } else {
      p = {{static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
            static_cast<char>(0x80 | (cp & 0x3F))},
           3};
    }
  }
  return t;
}
constexpr auto Printed = makePrinted();
static_assert(std::all_of(ToUnicode.begin(), ToUnicode.end(), [](char32_t cp) { return cp < 0x10000; }),
              "every code prints in at most three bytes");
}  // namespace

char* writePrinted(char* to, std::string_view text) {
  const char* in = text.data();
  const char* const end = in + text.size();
  while (in < end) {
    // Printable ASCII is the same in UTF-8: a run of it is copied sixteen
    // bytes at a time (a long listing is almost all such text).
    for (; end - in >= 16 && allPrintable(in); in += 16, to += 16) std::memcpy(to, in, 16);
    // A shorter rest is tested as the last sixteen bytes, which reach back
    // over what was copied already.
    if (const auto rest = end - in; rest > 0 && rest < 16 && text.size() >= 16 && allPrintable(end - 16)) {
      std::memcpy(to + rest - 16, end - 16, 16);
      to += rest;
      break;
    }
    for (; in < end && *in >= 32 && *in < 127; ++in) *to++ = *in;
    if (in == end) break;
    const PrintedCode& p = Printed[static_cast<std::uint8_t>(*in++)];
    for (std::uint8_t k = 0; k < p.length; ++k) *to++ = p.bytes[k];
  }
  return to;
}

void appendPrinted(std::string& out, std::string_view text) {
  const std::size_t start = out.size();
  out.resize(start + PrintedRoom(text.size()));
  out.resize(static_cast<std::size_t>(writePrinted(out.data() + start, text) - out.data()));
}

std::string toAscii(std::string_view text) {
  std::string out(text.size(), ' ');
  std::transform(text.begin(), text.end(), out.begin(),
                 [](char c) { return asciiFallback(static_cast<std::uint8_t>(c)); });
  return out;
}

std::string fromUtf8(std::string_view in) {
  std::string out;
  out.reserve(in.size());
  std::size_t i = 0;
  while (i < in.size()) {
    const auto b = static_cast<unsigned char>(in[i]);
    int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    char32_t cp = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
    bool valid = length != 0 && i + length <= in.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto c = static_cast<unsigned char>(in[i + k]);
      if ((c >> 6) != 2) valid = false;
      cp = (cp << 6) | (c & 0x3F);
    }
    if (!valid) {
      out += '?';
      ++i;
      continue;
    }
    i += length;
    if (cp < 0x20 || cp == 0x7F) {
      out += static_cast<char>(cp);  // control characters pass as themselves
      continue;
    }
    const auto code = fromUnicode(cp);
    out += code ? static_cast<char>(*code) : '?';
  }
  return out;
}

}  // namespace platform::cp437
