// A file built whole in memory is the file the record layer leaves after
// creating it and appending the same records: the export and the archives
// changed how they are written, not what they hold.
#include <gtest/gtest.h>

#include "dbase/dbf_image.h"
#include "dbase/record_layer.h"
#include "support/temp_office.h"

namespace {

constexpr platform::CivilDate Today{2026, 12, 22};

std::vector<dbase::DbField> fields() {
  return {{"CODE", 'C', 4, 0, 1}, {"NAME", 'C', 20, 0, 5}, {"DAYS", 'N', 3, 0, 25}, {"SINCE", 'D', 8, 0, 28}};
}

// The same file through the record layer, closed.
std::string layerFile(const std::filesystem::path& path, const std::vector<std::string>& records) {
  dbase::RecordLayer layer{[] { return Today; }};
  dbase::Handle h = 0;
  EXPECT_EQ(layer.DbCreate(path, 3, h), 0);
  for (const dbase::DbField& f : fields()) EXPECT_EQ(layer.DbAddField(h, f.name, f.type, f.width, f.decimals), 0);
  EXPECT_EQ(layer.DbEndCreate(h), 0);
  for (const std::string& r : records) {
    double n = 0;
    EXPECT_EQ(layer.DbWrite(h, n, r), 0);
  }
  EXPECT_EQ(layer.DbClose(h), 0);
  return rixtest::fileBytes(path);
}

TEST(DbfImage, HoldsTheBytesTheRecordLayerWouldWrite) {
  rixtest::TempOffice office;
  auto record = [](char flag, std::string code, std::string name, std::string days, std::string since) {
    code.resize(4, ' ');
    name.resize(20, ' ');
    return flag + code + name + days + since;
  };
  const std::string one = record(' ', "DR1", "Ames, Carl", "  7", "20260101");
  const std::string two = record('*', "DR2", "\x8E" "ber", " 12", "20261231");  // deleted, a CP437 letter
  const std::vector<std::vector<std::string>> cases = {{}, {one}, {one, two, one}};
  for (const auto& records : cases) {
    SCOPED_TRACE(records.size());
    dbase::DbfImage image(fields(), Today);
    for (const std::string& r : records) ASSERT_TRUE(image.append(r));
    EXPECT_EQ(image.count(), records.size());
    EXPECT_EQ(image.bytes(), layerFile(office / "LAYER.DBF", records));
    // Asking again gives the same file, not a second end mark.
    EXPECT_EQ(image.bytes(), layerFile(office / "LAYER.DBF", records));
  }
}

TEST(DbfImage, RefusesARecordOfAnotherLength) {
  dbase::DbfImage image(fields(), Today);
  EXPECT_FALSE(image.append(" DR1"));
  EXPECT_FALSE(image.append(std::string(image.recordLength() + 1, ' ')));
  EXPECT_EQ(image.count(), 0u);
  EXPECT_TRUE(image.append(std::string(image.recordLength(), ' ')));
  image.bytes();
  EXPECT_FALSE(image.append(std::string(image.recordLength(), ' ')));  // finished
}

}  // namespace
