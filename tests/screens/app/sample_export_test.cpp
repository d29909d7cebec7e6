// The sample office exported unattended: the calendar and the sheet name
// its clients as the folders hold them.
#include <gtest/gtest.h>

#include "screens/app/office_fixture.h"
#include "support/temp_office.h"

namespace {

using rixtest::OfficeRun;

TEST_F(OfficeRun, TheSampleOfficesExportNamesItsClientsAsTyped) {
  setConfigLine(23, "Harbor Street Clinic");
  EXPECT_EQ(run("/S /E"), 0);
  std::string ics = rixtest::fileBytes(dir / "EXPORT.ICS");
  for (std::size_t at = ics.find("\r\n "); at != std::string::npos; at = ics.find("\r\n ", at)) ics.erase(at, 3);
  EXPECT_NE(ics.find("\r\nSUMMARY:Margaret Abbott - "), std::string::npos);
  EXPECT_NE(ics.find("\r\nDESCRIPTION:Client: Margaret Abbott"), std::string::npos);
  EXPECT_EQ(ics.find("MARGAR"), std::string::npos);
  EXPECT_NE(rixtest::fileBytes(dir / "EXPORT.CSV").find(",\"Abbott\",\"Margaret\","), std::string::npos);
  // The sample data is an office of its own.
  EXPECT_TRUE(std::filesystem::exists(dir / "OFFICE.IDS"));
  EXPECT_FALSE(std::filesystem::exists(dir / "OFFICE.ID"));
}

}  // namespace
