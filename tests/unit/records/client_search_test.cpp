// The client field search over a small client file: upper-cased substrings,
// dates compared as MM/DD/YY, blanked folders, starting points, the running
// number, and a file that cannot be read.
#include <gtest/gtest.h>

#include <vector>

#include "dbase/record_layer.h"
#include "records/client_search.h"
#include "records/schemas.h"
#include "support/test_office.h"

namespace {

using dbase::Handle;

constexpr int City = 5, BirthDate = 14, LastName = 2;

struct ClientSearch : ::testing::Test, rixtest::TestOffice {
  records::RecordFile clients{files, "CLIENTS"};
  dbase::RecordLayer layer{[] { return platform::CivilDate{2026, 12, 22}; }};
  Handle file = 0;
  std::string shown;  // what the error boxes said

  // One folder: its last name, city and stored birth date.
  static std::string folder(const std::string& last, const std::string& city, const std::string& birth) {
    std::string r(519, ' ');
    r.replace(11, last.size(), last);
    r.replace(1 + 10 + 20 + 10 + 25, city.size(), city);
    r.replace(1 + 10 + 20 + 10 + 25 + 15 + 2 + 10 + 13 + 13 + 10 + 8 + 8 + 8, birth.size(), birth);
    return r;
  }

  void SetUp() override {
    ASSERT_EQ(layer.DbCreate(office / "CLIENTS.DBF", 3, file), 0);
    for (const auto& f : records::SchemaOf('L')) ASSERT_EQ(layer.DbAddField(file, f.name, f.type, f.width, 0), 0);
    ASSERT_EQ(layer.DbEndCreate(file), 0);
    const std::string folders[] = {
        folder("Smith", "Boston", "19940321"),      // 1
        folder("", "", ""),                          // 2: blanked
        folder("Jones", "tonawanda", "        "),   // 3
        folder("Brown", "Springfield", "19      "), // 4: empty date as an older form wrote it
        folder("Adams", "Kingston", "20010315"),    // 5
    };
    for (const std::string& r : folders) {
      double n = 0;
      ASSERT_EQ(layer.DbWrite(file, n, r), 0);
    }
    ASSERT_EQ(layer.DbClose(file), 0);
    ASSERT_TRUE(clients.openData());
  }
  double search(int field, const std::string& text, double first = 1, std::vector<double>* passed = nullptr) {
    return records::SearchClientField(clients, first, 5, field, text, [&](double n) {
      if (passed) passed->push_back(n);
    });
  }
};

TEST_F(ClientSearch, FindsTheFirstRecordFromTheStartWhoseFieldHoldsTheText) {
  struct Case {
    int field;
    const char* text;
    double first;
    double found;
  };
  const Case cases[] = {
      {City, "TON", 1, 1},      // Boston
      {City, "TON", 2, 3},      // tonawanda, stored in lower case
      {City, "TON", 4, 5},      // Kingston: Repeat search goes on after the last found
      {City, "ton", 1, 1},      // the text is upper-cased as well
      {City, "SPRINGFIELDS", 1, 0},
      {BirthDate, "03/", 1, 1}, // March, as MM/DD/YY
      {BirthDate, "03/", 2, 5},
      {BirthDate, "/94", 1, 1},
      {BirthDate, "1994", 1, 0}, // the stored century is not part of the text compared
      {BirthDate, "/", 2, 5},    // empty dates, however stored, hold no text
      {LastName, "S", 1, 1},
      {LastName, "S", 2, 3},     // the blanked folder 2 is passed over
  };
  for (const Case& c : cases) {
    EXPECT_EQ(search(c.field, c.text, c.first), c.found) << c.field << " '" << c.text << "' from " << c.first;
  }
}

TEST_F(ClientSearch, CountsEveryRecordPassedAndStopsAtTheLast) {
  std::vector<double> passed;
  EXPECT_EQ(search(City, "KINGSTON", 1, &passed), 5);
  EXPECT_EQ(passed, (std::vector<double>{1, 2, 3, 4}));
  passed.clear();
  EXPECT_EQ(search(City, "NOWHERE", 2, &passed), 0);
  EXPECT_EQ(passed, (std::vector<double>{2, 3, 4, 5}));
  EXPECT_EQ(search(City, "BOSTON", 6), 0);  // starting past the last record finds nothing
  EXPECT_EQ(search(City, "", 1), 0);
}

TEST_F(ClientSearch, AWriteMadeMeanwhileIsWhatTheNextSearchReads) {
  EXPECT_EQ(search(City, "TON", 2), 3);
  records::RecordFile other{files, "CLIENTS"};
  ASSERT_TRUE(other.openData());
  records::Record two = other.read(2).record;
  two.set("LASTNAME", "Clark");
  two.set("CITY", "Trenton");
  ASSERT_TRUE(other.save(two));
  EXPECT_EQ(search(City, "TON", 2), 2);
  other.close();
}

TEST_F(ClientSearch, AFileThatCannotBeReadEndsTheSearchAndSaysWhy) {
  // A count beyond the file's records: the read past the end says so.
  term.onPresent = [this](const platform::Page&) {
    for (int row = 1; row <= 25; ++row) shown += presentedRowText(row) + "\n";
  };
  EXPECT_EQ(records::SearchClientField(clients, 1, 6, City, "NOWHERE", nullptr), 0);
  EXPECT_NE(shown.find("INVALID RECORD NUMBER"), std::string::npos) << shown;
}

}  // namespace
