// Conversions between field texts and stored forms.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ui/fields/fields.h"

namespace {

// One row of the table: the function under test, the text that goes in and the text that must come
// out. Both functions' inputs are kept as std::string and turn into a string_view at the call.
struct Conversion {
  std::string (*convert)(std::string_view);
  // A function pointer cannot print its own name, so the row carries it for the failure message.
  const char* name;
  std::string in;
  std::string out;
};

// The date rows fix where two-digit years fall: 80 gives 1980 and 94 gives 1994, while 00, 25 and
// 79 give 2000, 2025 and 2079. Text already in the target form comes back unchanged, as "0930"
// does. Blank dates stay blank at the target's width.
const Conversion Cases[] = {
    {ui::DbfDateToText, "DbfDateToText", "19941231", "12/31/94"},
    {ui::DbfDateToText, "DbfDateToText", "19940321", "03/21/94"},
    {ui::DbfDateToText, "DbfDateToText", "20000229", "02/29/00"},
    {ui::DbfDateToText, "DbfDateToText", "20791231", "12/31/79"},
    {ui::DbfDateToText, "DbfDateToText", "        ", "  /  /  "},
    {ui::DbfDateToText, "DbfDateToText", "19      ", "  /  /  "},
    {ui::DbfDateToText, "DbfDateToText", "", "  /  /  "},
    {ui::DbfDateToText, "DbfDateToText", "12/31/94", "12/31/94"},
    {ui::TextDateToDbf, "TextDateToDbf", "12/31/94", "19941231"},
    {ui::TextDateToDbf, "TextDateToDbf", "01/01/80", "19800101"},
    {ui::TextDateToDbf, "TextDateToDbf", "03/21/00", "20000321"},
    {ui::TextDateToDbf, "TextDateToDbf", "07/04/25", "20250704"},
    {ui::TextDateToDbf, "TextDateToDbf", "12/31/79", "20791231"},
    {ui::TextDateToDbf, "TextDateToDbf", "  /  /  ", "        "},
    {ui::TextDateToDbf, "TextDateToDbf", "00/00/00", "        "},
    {ui::TextDateToDbf, "TextDateToDbf", "19941231", "19941231"},
    {ui::TimeTextToHHMM, "TimeTextToHHMM", "12:00a", "0000"},
    {ui::TimeTextToHHMM, "TimeTextToHHMM", "12:30p", "1230"},
    {ui::TimeTextToHHMM, "TimeTextToHHMM", " 1:05p", "1305"},
    {ui::TimeTextToHHMM, "TimeTextToHHMM", "11:59P", "2359"},
    {ui::TimeTextToHHMM, "TimeTextToHHMM", "09:00a", "0900"},
    {ui::TimeTextToHHMM, "TimeTextToHHMM", " 9:00 ", "0900"},
    {ui::TimeTextToHHMM, "TimeTextToHHMM", "10:  a", "1000"},
    {ui::TimeTextToHHMM, "TimeTextToHHMM", "  :  a", "    "},
    {ui::TimeTextToHHMM, "TimeTextToHHMM", "0930", "0930"},
    {ui::TimeTextToHHMM, "TimeTextToHHMM", "", ""},
};

TEST(FieldConversions, Table) {
  for (const Conversion& c : Cases)
    EXPECT_EQ(c.convert(c.in), c.out) << c.name << "(\"" << c.in << "\")";
}

TEST(FieldConversions, EveryDateOfTheWindowRoundTrips) {
  // 1980 and 2079 are the two ends of the hundred years that two digits can tell apart; 1999 and
  // 2000 sit on either side of the century change.
  for (int year : {1980, 1999, 2000, 2024, 2079}) {
    for (int month = 1; month <= 12; ++month) {
      char screen[16], stored[16];
      // For the year 2000 the remainder is 0, which %02d prints as "00".
      std::snprintf(screen, sizeof screen, "%02d/15/%02d", month, year % 100);
      std::snprintf(stored, sizeof stored, "%04d%02d15", year, month);
      EXPECT_EQ(ui::TextDateToDbf(screen), stored);
      EXPECT_EQ(ui::DbfDateToText(stored), screen);
    }
  }
}

}  // namespace
