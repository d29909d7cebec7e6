// Intent files: what is written is read back whole, anything else is
// known as an unfinished change of unknown content, and a refused write
// leaves nothing behind.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "records/intent.h"
#include "support/child_process.h"
#include "support/temp_office.h"

namespace {

using records::IntentFields;
using records::IntentFile;

// FILE appears twice and EMPTY has no value, so one sample covers repeated names, their order, and
// a field that is present but blank.
IntentFields providerChange() {
  IntentFields f;
  f.add("OLD", "ANDR");
  f.add("NEW", "ANDY");
  f.add("FILE", "CALENDAR.DBF");
  f.add("FILE", "CALENDAR.NDX");
  f.add("EMPTY", "");
  return f;
}

TEST(Intent, FieldsComeBackAsWrittenWithRepeatedNamesInOrder) {
  rixtest::TempOffice office;
  IntentFile intent(office.dir, false, records::intents::ProviderCode);
  EXPECT_EQ(intent.path().filename(), "PROVCODE.INT");
  EXPECT_FALSE(intent.pending());
  ASSERT_TRUE(intent.begin(providerChange()));
  // A second IntentFile on the same directory has to find the change on disk, so nothing the
  // writing object remembers can make this pass.
  const auto left = IntentFile(office.dir, false, records::intents::ProviderCode).pending();
  ASSERT_TRUE(left);
  EXPECT_EQ(*left, providerChange());
  EXPECT_EQ(left->get("NEW"), "ANDY");
  EXPECT_EQ(left->all("FILE"), (std::vector<std::string>{"CALENDAR.DBF", "CALENDAR.NDX"}));
  EXPECT_TRUE(left->has("EMPTY"));
  // A missing name and an empty value both read as "", so only has() tells EMPTY from MISSING.
  EXPECT_EQ(left->get("MISSING"), "");
  // The sample set's change is another file.
  EXPECT_FALSE(IntentFile(office.dir, true, records::intents::ProviderCode).pending());
  ASSERT_TRUE(intent.done());
  EXPECT_FALSE(intent.pending());
  EXPECT_TRUE(intent.done()) << "done twice is harmless";
  EXPECT_TRUE(std::filesystem::is_empty(office.dir)) << "no side file stays";
}

TEST(Intent, AValueCannotBreakTheFileIntoMoreLines) {
  IntentFields f;
  // Each line-end character becomes one blank, so the value keeps its length and ends in a blank
  // where the CR stood.
  f.add("NAME", "two\nlines\r");
  f.add("A=B", "c=d");
  const auto back = records::parseIntent(records::intentText(f));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->get("NAME"), "two lines ");
  // The first "=" ends the name, so a name holding one reads differently:
  // names are the program's own words, values are what may hold anything.
  EXPECT_EQ(back->get("A"), "B=c=d");
}

TEST(Intent, BytesThatAreNotAWholeIntentAreAnUnfinishedChangeOfUnknownContent) {
  const std::string whole = records::intentText(providerChange());
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"cut before its end line", whole.substr(0, whole.size() - 4)},
      {"cut inside its last line", whole.substr(0, whole.size() - 1)},
      {"another file's bytes", "RIX.CFG\r\nM\r\n"},
      {"a line without a name", "RIX INTENT\nnonsense\nEND\n"},
      {"binary", std::string("\0\xff\x01", 3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(records::parseIntent(c.bytes));
    rixtest::TempOffice office;
    office.write("DELOLD.INT", c.bytes);
    // parseIntent gives no value for these bytes, but pending() must still give one, with no
    // items. No value from pending() means that no change was left, as the first test shows after
    // done().
    const auto left = IntentFile(office.dir, false, records::intents::DeleteOld).pending();
    ASSERT_TRUE(left);
    EXPECT_TRUE(left->items().empty());
  }
}

TEST(Intent, AnIntentThatCannotBeWrittenIsSaidAndLeavesNothing) {
  rixtest::TempOffice office;
  // Root may write in a directory whatever its mode, so the mode change only works for an ordinary
  // user. The child process takes on that identity, and the test process keeps its own.
  rixtest::inChild([&] {
    rixtest::runAsUnprivileged(office.dir);
    IntentFile intent(office.dir, true, records::intents::Release);
    EXPECT_EQ(intent.path().filename(), "RELEASE.INS");
    ::chmod(office.dir.c_str(), 0500);
    // Mode 0500 allows listing but no new file. The result is kept and checked after write
    // permission is back.
    const platform::FileResult r = intent.begin(providerChange());
    ::chmod(office.dir.c_str(), 0700);
    EXPECT_EQ(r.error, EACCES);
    EXPECT_FALSE(intent.pending());
    EXPECT_TRUE(std::filesystem::is_empty(office.dir));
  });
}

}  // namespace
