// Key expressions compiled against a record layout and evaluated over a
// record: the program's four expressions, the client variant, the spellings
// other software stores, and the errors.
#include <gtest/gtest.h>

#include "dbase/key_expression.h"
#include "dbase/status.h"

namespace {

namespace st = dbase::status;

// Makes a layout of character fields laid end to end. The offsets start at 1 because byte 0 of a
// record is its flag: in the clients layout below LASTNAME starts at 1 + 10 = 11.
std::vector<dbase::DbField> layout(std::initializer_list<std::pair<const char*, int>> fields) {
  std::vector<dbase::DbField> out;
  int offset = 1;
  for (auto [name, width] : fields) {
    out.push_back({name, 'C', width, 0, offset});
    offset += width;
  }
  return out;
}

TEST(KeyExpression, KeysOfTheProgramsExpressions) {
  const auto clients = layout({{"REG_NUMBER", 10}, {"LASTNAME", 20}, {"FIRSTNAME", 10}});
  const std::string client = std::string(" ") + "R-1       " + "mcIntyre            " + "Ann-marie ";
  const auto calendar = layout({{"PROVIDER", 4}, {"YYMM", 4}});
  // The '*' in front is the record's flag byte. RECORD() gives the whole record, so
  // LEFT$(RECORD(),1) picks out that flag, and the key ends in '*'.
  const std::string deletedCalendar = "*dr1 8808";
  const auto services = layout({{"SERV_CODE", 3}, {"DESCRIPTON", 15}, {"LENGTH", 3}, {"HCFA_CODE", 5}});
  const std::string service = std::string(" ") + "ab1" + "Checkup        " + " 30" + "x9z1 ";
  struct Case {
    const char* expression;
    const std::vector<dbase::DbField>* fields;
    const std::string* record;
    const char* key;
  };
  // The first three spellings must give one key: upper-casing before or after the cut makes no
  // difference, and function names work in any case and without the '$'. LEFT$ with 99 on a
  // 20-wide field gives the whole field.
  const Case cases[] = {
      {"UCASE$(LASTNAME+LEFT$(FIRSTNAME,4))", &clients, &client, "MCINTYRE            ANN-"},
      {"UCASE$(LASTNAME)+LEFT$(UCASE$(FIRSTNAME),4)", &clients, &client, "MCINTYRE            ANN-"},
      {"upper(lastname + left(firstname, 4))", &clients, &client, "MCINTYRE            ANN-"},
      {"LASTNAME", &clients, &client, "mcIntyre            "},
      {"LEFT$(LASTNAME,2)+REG_NUMBER", &clients, &client, "mcR-1       "},
      {"LEFT$(LASTNAME,99)", &clients, &client, "mcIntyre            "},
      {"(FIRSTNAME)", &clients, &client, "Ann-marie "},
      {"UCASE$(PROVIDER)+YYMM+LEFT$(RECORD(),1)", &calendar, &deletedCalendar, "DR1 8808*"},
      {"UCASE$(SERV_CODE+HCFA_CODE)", &services, &service, "AB1X9Z1 "},
  };
  for (const Case& c : cases) {
    dbase::CompiledKey key;
    const int recordLength = static_cast<int>(c.record->size());
    ASSERT_EQ(dbase::CompileKeyExpression(c.expression, *c.fields, recordLength, key), 0) << c.expression;
    std::string out;
    dbase::EvaluateKey(key, *c.record, out);
    EXPECT_EQ(out, c.key) << c.expression;
    // The length is known from compiling alone and counts trailing blanks: 20 + 4 = 24 for the
    // client key.
    EXPECT_EQ(key.keyLength, static_cast<int>(std::string(c.key).size())) << c.expression;
  }
}

TEST(KeyExpression, ErrorsHaveTheirCodes) {
  const auto fields = layout({{"LASTNAME", 20}, {"FIRSTNAME", 10}});
  struct Case {
    std::string expression;
    int expected;
  };
  // The long sum has six fields of 20, a key of 120 bytes. The last case is too long as text,
  // whatever it names.
  const Case cases[] = {
      {"", st::ExprEmpty},
      {"   ", st::ExprEmpty},
      {"SURNAME", st::ExprUnknownField},
      {"TRIM(LASTNAME)", st::ExprUnknownFunction},
      {"UCASE$(LASTNAME", st::ExprMissingParen},
      {"LASTNAME)", st::ExprMissingParen},
      {"RECORD(", st::ExprMissingParen},
      {"LEFT$(LASTNAME)", st::ExprMissingComma},
      {"LEFT$(LASTNAME,x)", st::ExprBadNumber},
      {"LEFT$(LASTNAME,0)", st::ExprBadNumber},
      {"LASTNAME+", st::ExprSyntax},
      {"LASTNAME FIRSTNAME", st::ExprSyntax},
      {"+LASTNAME", st::ExprSyntax},
      {"LASTNAME$", st::ExprSyntax},
      {"LASTNAME+LASTNAME+LASTNAME+LASTNAME+LASTNAME+LASTNAME", st::ExprKeyTooLong},
      {std::string(101, 'A'), st::ExprTooLong},
  };
  for (const Case& c : cases) {
    dbase::CompiledKey key;
    // 31 is the record length: the flag byte and fields of 20 and 10.
    EXPECT_EQ(dbase::CompileKeyExpression(c.expression, fields, 31, key), c.expected) << c.expression;
    // A failed compile must not leave a key that looks ready for use.
    EXPECT_FALSE(key.compiled()) << c.expression;
  }
}

TEST(KeyExpression, UpperKeyChangesOnlyLettersAToZ) {
  // '{' comes right after 'z', so a range one too wide would change it. The bytes above 0x7F must
  // pass through as they are.
  EXPECT_EQ(dbase::UpperKey("ab-z\x81\x84{}"), "AB-Z\x81\x84{}");
}

}  // namespace
