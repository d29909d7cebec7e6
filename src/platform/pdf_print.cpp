#include "platform/pdf_print.h"

#include <hpdf.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/cp437.h"

namespace platform {

namespace {

constexpr double PageWidth = 612, PageHeight = 792, Margin = 36;  // points: US Letter, half an inch
constexpr double CourierAdvance = 0.6;             // of the font size, every character
constexpr double UnicodeFontAdvance = 1233.0 / 2048;  // DejaVu Sans Mono's one advance
constexpr double Leading = 1.15;                                   // line pitch, of the font size
// A page of a 1980s printer: 66 lines at 6 per inch. Longer pages get a
// smaller font rather than a page break the job did not ask for.
constexpr int UsualPageLines = 66;

struct DocFree {
  void operator()(HPDF_Doc doc) const { HPDF_Free(doc); }
};

// The next code point of UTF-8 text (a stray byte stands for itself).
char32_t nextCodePoint(std::string_view text, std::size_t& at) {
  const unsigned char b = static_cast<unsigned char>(text[at++]);
  int more = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  char32_t c = more == 3 ? b & 0x07 : more == 2 ? b & 0x0F : more == 1 ? b & 0x1F : b;
  for (; more > 0 && at < text.size(); --more) c = (c << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
  return c;
}

// WinAnsi (the font's encoding) agrees with Latin-1 for printable ASCII and
// U+00A0 .. U+00FF; anything else takes the CP437 code's ASCII form.
std::string winAnsiLine(std::string_view utf8) {
  std::string out;
  for (std::size_t at = 0; at < utf8.size();) {
    const char32_t c = nextCodePoint(utf8, at);
    if ((c >= 0x20 && c < 0x7F) || (c >= 0xA1 && c <= 0xFF)) {
      out += static_cast<char>(c);
    } else if (c == 0xA0 || c == '\t') {
      out += ' ';
    } else if (const auto code = cp437::fromUnicode(c)) {
      out += cp437::asciiFallback(*code);
    } else {
      out += '?';
    }
  }
  return out;
}

std::vector<std::vector<std::string>> pagesOf(std::string_view job) {
  std::vector<std::vector<std::string>> pages(1);
  std::string line;
  bool lineOpen = false;
  for (char c : job) {
    if (c == '\n' || c == '\f') {
      if (lineOpen || c == '\n') pages.back().push_back(line);
      line.clear();
      lineOpen = false;
      if (c == '\f') pages.emplace_back();
    } else {
      line += c;
      lineOpen = true;
    }
  }
  if (lineOpen) pages.back().push_back(line);
  // The form feed ending the last page opens no new one.
  if (pages.size() > 1 && pages.back().empty()) pages.pop_back();
  return pages;
}

// The font size that fits the job's width and its longest page.
double fontSizeFor(double advance, int width, std::size_t longestPage) {
  const double lines = static_cast<double>(std::max<std::size_t>(longestPage, UsualPageLines));
  return std::min((PageWidth - 2 * Margin) / (std::max(width, 1) * advance),
                  (PageHeight - 2 * Margin) / (lines * Leading));
}

// UTF-8 as the embedded font takes it: tabs and control codes as blanks.
std::string unicodeLine(std::string_view utf8) {
  std::string out(utf8);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  return out;
}

// Four hex digits, as PDF writes a two-byte code.
std::string hex4(unsigned u) {
  static constexpr char Digits[] = "0123456789ABCDEF";
  std::string out;
  for (int shift = 12; shift >= 0; shift -= 4) out += Digits[(u >> shift) & 0xF];
  return out;
}

// A PDF text string in hex: UTF-16BE after its byte order mark.
std::string utf16Hex(std::string_view utf8) {
  std::string out = "<FEFF";
  auto unit = [&](unsigned u) { out += hex4(u); };
  for (std::size_t at = 0; at < utf8.size();) {
    char32_t c = nextCodePoint(utf8, at);
    if (c < 0x20) c = ' ';
    if (c > 0xFFFF) {
      c -= 0x10000;
      unit(0xD800 + (c >> 10));
      unit(0xDC00 + (c & 0x3FF));
    } else {
      unit(c);
    }
  }
  return out + '>';
}

// libharu 2.3 has no marked-content operators, so the span that gives a
// line its text is written into the page's content stream between the
// library's own text operators.
bool writeToPage(HPDF_Page page, const std::string& operators) {
  return HPDF_Stream_WriteStr(static_cast<HPDF_PageAttr>(page->attr)->stream, operators.c_str()) == HPDF_OK;
}

// A line drawn as one span whose text is the line itself, blanks and all.
// A text reader then takes the line as one word with every blank in place,
// where it would otherwise measure the gaps between words and make one
// blank of two (and line up columns only against each other).
bool drawLine(HPDF_Page page, double x, double y, const std::string& glyphs, std::string_view text) {
  return writeToPage(page, "/Span << /ActualText " + utf16Hex(text) + " >> BDC\n") &&
         HPDF_Page_TextOut(page, static_cast<HPDF_REAL>(x), static_cast<HPDF_REAL>(y), glyphs.c_str()) == HPDF_OK &&
         writeToPage(page, "EMC\n");
}

// libharu's UTF-8 font uses each character's Unicode value as its
// two-byte code, yet names as its ToUnicode map the encoding's CID map,
// which PDF readers reject with a warning. The right map is the identity
// over the Basic Multilingual Plane, one range per 256 codes.
bool mapCodesToUnicode(HPDF_Font font) {
  HPDF_Dict map = HPDF_DictStream_New(font->mmgr, static_cast<HPDF_FontAttr>(font->attr)->xref);
  if (map == nullptr) return false;
  map->filter = HPDF_STREAM_FILTER_FLATE_DECODE;
  std::string cmap =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  std::vector<unsigned> blocks;
  for (unsigned high = 0; high < 0x100; ++high)
    if (high < 0xD8 || high > 0xDF) blocks.push_back(high);  // not the surrogates
  for (std::size_t from = 0; from < blocks.size(); from += 100) {  // at most 100 to a section
    const std::size_t to = std::min(blocks.size(), from + 100);
    cmap += std::to_string(to - from) + " beginbfrange\n";
    for (std::size_t i = from; i < to; ++i) {
      const unsigned first = blocks[i] << 8;
      cmap += "<" + hex4(first) + "> <" + hex4(first | 0xFF) + "> <" + hex4(first) + ">\n";
    }
    cmap += "endbfrange\n";
  }
  cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  return HPDF_Stream_WriteStr(map->stream, cmap.c_str()) == HPDF_OK && HPDF_Dict_Add(font, "ToUnicode", map) == HPDF_OK;
}

}  // namespace

std::optional<std::string> pdfOfJob(std::string_view utf8Job, int width, const std::string& fontFile) {
  std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, DocFree> doc(HPDF_New(nullptr, nullptr));
  if (!doc) return std::nullopt;
  HPDF_SetCompressionMode(doc.get(), HPDF_COMP_ALL);
  HPDF_Font font = nullptr;
  const bool unicode = ::access(fontFile.c_str(), R_OK) == 0;
  if (unicode) {
    HPDF_UseUTFEncodings(doc.get());
    HPDF_SetCurrentEncoder(doc.get(), "UTF-8");
    const char* name = HPDF_LoadTTFontFromFile(doc.get(), fontFile.c_str(), HPDF_TRUE);
    if (name != nullptr) font = HPDF_GetFont(doc.get(), name, "UTF-8");
    if (font != nullptr && !mapCodesToUnicode(font)) return std::nullopt;
  } else {
    font = HPDF_GetFont(doc.get(), "Courier", "WinAnsiEncoding");
  }
  if (font == nullptr) return std::nullopt;

  const std::vector<std::vector<std::string>> pages = pagesOf(utf8Job);
  std::size_t lines = 0;
  for (const auto& p : pages) lines = std::max(lines, p.size());
  const double size = fontSizeFor(unicode ? UnicodeFontAdvance : CourierAdvance, width, lines);
  for (const auto& p : pages) {
    const HPDF_Page page = HPDF_AddPage(doc.get());
    if (page == nullptr) return std::nullopt;
    HPDF_Page_SetSize(page, HPDF_PAGE_SIZE_LETTER, HPDF_PAGE_PORTRAIT);
    HPDF_Page_BeginText(page);
    HPDF_Page_SetFontAndSize(page, font, static_cast<HPDF_REAL>(size));
    double y = PageHeight - Margin - size;
    for (const std::string& line : p) {
      const std::string_view text = std::string_view(line).substr(0, line.find_last_not_of(" \t") + 1);
      if (!text.empty() && !drawLine(page, Margin, y, unicode ? unicodeLine(text) : winAnsiLine(text), text))
        return std::nullopt;
      y -= size * Leading;
    }
    HPDF_Page_EndText(page);
  }
  if (HPDF_GetError(doc.get()) != HPDF_OK || HPDF_SaveToStream(doc.get()) != HPDF_OK) return std::nullopt;
  std::string bytes(HPDF_GetStreamSize(doc.get()), '\0');
  HPDF_UINT32 got = static_cast<HPDF_UINT32>(bytes.size());
  HPDF_ResetStream(doc.get());
  if (HPDF_ReadFromStream(doc.get(), reinterpret_cast<HPDF_BYTE*>(bytes.data()), &got) != HPDF_OK &&
      got != bytes.size())
    return std::nullopt;
  bytes.resize(got);
  return bytes;
}

}  // namespace platform
