#include "platform/pdf_print.h"

#include <gtest/gtest.h>

#include "support/pdf_text.h"
#include "support/temp_office.h"

namespace platform {
namespace {

std::string repeated(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// A page longer than a printer's 66 lines, indented by the line number, so
// the font is smaller than usual and every line starts somewhere else.
std::string longPage() {
  std::string out;
  for (int i = 0; i < 90; ++i) out += std::string(i % 7, ' ') + "line " + std::to_string(i) + "\n";
  return out;
}

// Whatever the gaps, indents and characters, pdftotext in its ordinary
// layout mode reads the job back line for line, without a complaint.
TEST(PdfPrint, ReadsBackLineForLineWithPdftotextLayout) {
  if (!rixtest::havePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  struct Case {
    const char* what;
    int width;
    std::string job;
  };
  const std::string header = " PROVIDER YYMM D1 D2 D3 D4 D5 D6 D7 D8 D9 D10 D11 D12 D13 D14 D15 D16 D17 D18 D19 D20 "
                             "D21 D22 D23 D24 D25 D26 D27 D28 D29 D30 D31\n";
  const std::vector<Case> cases = {
      {"one to four blanks between words", 80, "a b  c   d    e\nA  B C    D\n"},
      {"every line indented", 80, "   indented three\n     five\n   three\n"},
      {"text at the far right only", 80, std::string(77, ' ') + "END\n" + std::string(40, ' ') + "MID\n"},
      {"132 columns with single-digit days", 132,
       header + std::string(130, '_') + "\n AB       9403\n CD       9403 0  1  1  1  1  1  0  0  1\n" +
           std::string(131, ' ') + "X\n"},
      {"frames and accents", 80,
       "\u2554\u2550\u2550\u2557 M\u00fcller; Str\u00f6m\n\u2551  \u2551  O\"Brien, Jr.\n"
       "\u255a\u2550\u2550\u255d   \u00c5sa \u00d1and\u00fa \u2500\u2500 \u2591\u2592\u2593\u2588\n"},
      // pdftotext writes at most four empty lines between two lines of text.
      {"empty lines inside a page", 80, "top\n\nafter one\n\n\nafter two\n\n\n\nafter three\n\n\n\n\nafter four\n"},
      {"pages at form feeds, one of them empty", 80, "one\n\f\f  two\n\fthree\n\f"},
      {"a page longer than 66 lines", 80, longPage()},
      {"the characters a PDF string escapes", 80, "(a) \\ b) ((c\n"},
      {"a full 132-column rule of box lines", 132, repeated("\u2500", 132) + "\n" + repeated("\u2502 ", 66) + "\n"},
  };
  rixtest::TempOffice dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<std::string> pdf = pdfOfJob(c.job, c.width);
    ASSERT_TRUE(pdf.has_value());
    const std::filesystem::path file = dir / "JOB.PDF";
    rixtest::writeBytes(file, *pdf);
    const std::optional<rixtest::PdfText> read = rixtest::pdfToText(file);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(rixtest::textPages(read->text), rixtest::textPages(c.job));
    EXPECT_EQ(read->warnings, "");
  }
}

// Without the font the glyphs are Courier's (frames as + - |), yet each
// line's text is still the job's own, frames and accents included.
TEST(PdfPrint, WithoutTheFontCourierPrintsAndTheTextStaysTheJobs) {
  if (!rixtest::havePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  const std::string job = "\u250c\u2500\u2500\u2510  M\u00fcller; Str\u00f6m\n\u2502  \u2502   \u00c5sa  \u00d1and\u00fa\n\f\u2514\u2500\u2500\u2518\n";
  rixtest::TempOffice dir;
  const std::optional<std::string> pdf = pdfOfJob(job, 80, (dir / "NO-SUCH.TTF").string());
  ASSERT_TRUE(pdf.has_value());
  EXPECT_NE(pdf->find("/BaseFont /Courier"), std::string::npos);
  EXPECT_EQ(pdf->find("FontFile2"), std::string::npos);  // nothing embedded
  rixtest::writeBytes(dir / "JOB.PDF", *pdf);
  const std::optional<rixtest::PdfText> read = rixtest::pdfToText(dir / "JOB.PDF");
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(rixtest::textPages(read->text), rixtest::textPages(job));
  EXPECT_EQ(read->warnings, "");
}

}  // namespace
}  // namespace platform
