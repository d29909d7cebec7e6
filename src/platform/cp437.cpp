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
// Whether all eight bytes of w are printable ASCII (32 to 126): no byte
// below 32 and none above 126, tested on the eight at once.
bool allPrintable(std::uint64_t w) {
  constexpr std::uint64_t Ones = 0x0101010101010101ull, Highs = 0x8080808080808080ull;
  const std::uint64_t below32 = (w - Ones * 32) & ~w & Highs;
  const std::uint64_t above126 = ((w + Ones * (127 - 126)) | w) & Highs;
  return (below32 | above126) == 0;
}
}  // namespace

void appendPrinted(std::string& out, std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    // Printable ASCII is the same in UTF-8: a run of it is copied at once
    // (a long listing is almost all such text), found eight bytes at a time.
    std::size_t j = i;
    for (std::uint64_t w; j + 8 <= text.size() && (std::memcpy(&w, text.data() + j, 8), allPrintable(w));) j += 8;
    while (j < text.size() && text[j] >= 32 && text[j] < 127) ++j;
    out.append(text, i, j - i);
    if (j == text.size()) break;
    const auto code = static_cast<std::uint8_t>(text[j]);
    if (code == '\t' || code == '\n' || code == '\f') {
      out += text[j];
    } else if (code >= 32) {
      appendUtf8(out, toUnicode(code));
    }
    i = j + 1;
  }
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
