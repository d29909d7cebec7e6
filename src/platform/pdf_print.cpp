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
constexpr const char* UnicodeFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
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

bool haveUnicodeFont() { return ::access(UnicodeFontFile, R_OK) == 0; }

PdfLayout layoutWith(double advance, int width, std::size_t longestPage) {
  const double lines = static_cast<double>(std::max<std::size_t>(longestPage, UsualPageLines));
  const double size = std::min((PageWidth - 2 * Margin) / (std::max(width, 1) * advance),
                               (PageHeight - 2 * Margin) / (lines * Leading));
  return {size, size * advance, Margin};
}

// UTF-8 as the embedded font takes it: tabs and control codes as blanks.
std::string unicodeLine(std::string_view utf8) {
  std::string out(utf8);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  return out;
}

}  // namespace

PdfLayout pdfLayoutFor(int width, std::size_t longestPage) {
  return layoutWith(haveUnicodeFont() ? UnicodeFontAdvance : CourierAdvance, width, longestPage);
}

std::optional<std::string> pdfOfJob(std::string_view utf8Job, int width) {
  std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, DocFree> doc(HPDF_New(nullptr, nullptr));
  if (!doc) return std::nullopt;
  HPDF_SetCompressionMode(doc.get(), HPDF_COMP_ALL);
  HPDF_Font font = nullptr;
  const bool unicode = haveUnicodeFont();
  if (unicode) {
    HPDF_UseUTFEncodings(doc.get());
    HPDF_SetCurrentEncoder(doc.get(), "UTF-8");
    const char* name = HPDF_LoadTTFontFromFile(doc.get(), UnicodeFontFile, HPDF_TRUE);
    if (name != nullptr) font = HPDF_GetFont(doc.get(), name, "UTF-8");
  } else {
    font = HPDF_GetFont(doc.get(), "Courier", "WinAnsiEncoding");
  }
  if (font == nullptr) return std::nullopt;

  const std::vector<std::vector<std::string>> pages = pagesOf(utf8Job);
  std::size_t lines = 0;
  for (const auto& p : pages) lines = std::max(lines, p.size());
  const PdfLayout layout = pdfLayoutFor(width, lines);
  const double size = layout.fontSize;
  for (const auto& p : pages) {
    const HPDF_Page page = HPDF_AddPage(doc.get());
    if (page == nullptr) return std::nullopt;
    HPDF_Page_SetSize(page, HPDF_PAGE_SIZE_LETTER, HPDF_PAGE_PORTRAIT);
    HPDF_Page_BeginText(page);
    HPDF_Page_SetFontAndSize(page, font, static_cast<HPDF_REAL>(size));
    double y = PageHeight - Margin - size;
    for (const std::string& line : p) {
      const std::string text = unicode ? unicodeLine(line) : winAnsiLine(line);
      if (text.find_first_not_of(' ') != std::string::npos)
        HPDF_Page_TextOut(page, static_cast<HPDF_REAL>(layout.left), static_cast<HPDF_REAL>(y), text.c_str());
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
