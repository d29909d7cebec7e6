#include "platform/ascii_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cctype>
#include <cstdlib>
#include <string>

#include "support/child_process.h"
#include "support/temp_office.h"

namespace {

TEST(AsciiText, BlanksAreCutFromTheEndsOnly) {
  struct Case {
    std::string text;
    std::string right, left, both;
  };
  const Case cases[] = {
      {"", "", "", ""},
      {"    ", "", "", ""},
      {"DR1 ", "DR1", "DR1 ", "DR1"},
      {"  Mary Ann  ", "  Mary Ann", "Mary Ann  ", "Mary Ann"},
      {"\tTab\t ", "\tTab\t", "\tTab\t ", "\tTab\t"},  // only blanks pad the program's texts
      {std::string("Ma\0 ", 4), std::string("Ma\0", 3), std::string("Ma\0 ", 4), std::string("Ma\0", 3)},
      {"\xE1\xE1 ", "\xE1\xE1", "\xE1\xE1 ", "\xE1\xE1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\"");
    EXPECT_EQ(platform::trimRight(c.text), c.right);
    EXPECT_EQ(platform::trimRightView(c.text), c.right);
    EXPECT_EQ(platform::trimLeft(c.text), c.left);
    EXPECT_EQ(platform::trimBlanks(c.text), c.both);
    EXPECT_EQ(platform::trimBlanksView(c.text), c.both);
    EXPECT_EQ(platform::isBlank(c.text), c.both.empty());
  }
}

// Every byte, in a locale whose own upper-casing moves the bytes above 127:
// only a-z and A-Z change, so a CP437 "ß" (0xE1) stays itself and a key made
// of it is found under any locale.
TEST(AsciiText, CasingChangesOnlyAsciiLettersWhateverTheLocale) {
  rixtest::inChild([] {
    const rixtest::TempOffice locales;
    const std::string made = "localedef -i en_US -f ISO-8859-1 " + (locales.dir / "en_US.ISO-8859-1").string() +
                             " >/dev/null 2>&1";
    ::setenv("LOCPATH", locales.dir.c_str(), 1);
    const bool latin1 = std::system(made.c_str()) >= 0 && std::setlocale(LC_CTYPE, "en_US.ISO-8859-1") != nullptr;
    if (latin1) {
      EXPECT_EQ(std::toupper(0xE1), 0xC1) << "the locale moves bytes above 127";
    } else {
      std::setlocale(LC_CTYPE, "C");
    }
    for (int b = 0; b < 256; ++b) {
      const char c = static_cast<char>(b);
      const char upper = b >= 'a' && b <= 'z' ? static_cast<char>(b - 32) : c;
      const char lower = b >= 'A' && b <= 'Z' ? static_cast<char>(b + 32) : c;
      EXPECT_EQ(platform::AsciiUpper(c), upper) << b;
      EXPECT_EQ(platform::AsciiLower(c), lower) << b;
      // Field and key names: only ASCII letters and digits, so a name another
      // program wrote with a byte above 127 is refused under every locale.
      EXPECT_EQ(platform::isAsciiLetter(c), (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z')) << b;
      EXPECT_EQ(platform::isAsciiDigit(c), b >= '0' && b <= '9') << b;
    }
    EXPECT_EQ(platform::AsciiUpper("Gro\xE1 dr1"), "GRO\xE1 DR1");
    EXPECT_EQ(platform::AsciiLower("REPORT.PDF"), "report.pdf");
  });
}

}  // namespace
