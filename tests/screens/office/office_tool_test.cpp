// The other subcommands of rix-office: the openings and the change log read
// what the program wrote, with the functions its screens use; the check
// tells of a journal and an intent the next start will act on.
#include <gtest/gtest.h>

#include <sstream>

#include "book/openings/openings.h"
#include "book/openings/openings_screen.h"
#include "book/store/journal.h"
#include "dates/dates.h"
#include "office_check.h"
#include "office_commands.h"
#include "records/intent.h"
#include "tool_run.h"
#include "support/damaged_files.h"
#include "support/test_book.h"

namespace {

// Runs rix-office subcommands inside the test process over a temporary office folder and compares
// what they print, and their exit code, with expected text. For openings most of that text is
// built here by calling the book functions on tables loaded from the same folder, so tool and
// program must agree; the log and usage texts are literals. The check test calls checkOffice
// directly instead of the command line. Files a test plants must be in the folder before the call,
// since the tool reads the folder as it then stands.
class OfficeTool : public rixtest::OfficeToolRun {
 protected:
  // Joins file, what and why into one string, so whole lists compare at once and a mismatch is
  // readable. A finding's level and fix are left out, so severity has to be tested through
  // exitCode().
  std::vector<std::string> findings(const office::CheckResult& r) {
    std::vector<std::string> out;
    for (const office::Finding& f : r.findings) out.push_back(f.file + ": " + f.what + " (" + f.why + ")");
    return out;
  }
};

// Strips spaces only. For an all-blank string find_last_not_of gives npos, npos + 1 wraps to 0,
// and the first erase empties the string, leaving the second nothing to remove.
std::string trimmed(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  s.erase(0, s.find_first_not_of(' '));
  return s;
}

TEST_F(OfficeTool, OpeningsAreTheOpeningsBoxFindersOnTheProgramsOwnTables) {
  rixtest::TestBook loaded({.sample = true, .folder = dir});
  book::Store& program = loaded.store;
  ASSERT_TRUE(program.loadTables(loaded.files, book::ApptCapacity));
  const std::string lab = trimmed(program.ServiceTable[1].code);
  struct Case {
    std::vector<std::string> options;
    book::OpeningsQuery query;
  };
  // Rows without --count leave the query's count at its default, so they also hold the tool's
  // default to that one. The trace in the loop reads two options by index, so a row needs at least
  // two.
  const Case cases[] = {
      {{"--length", "30"}, {.length = 30}},
      {{"--length", "90", "--count", "25"}, {.length = 90, .count = 25}},
      {{"--service", lab}, {.length = std::atoi(program.ServiceTable[1].lengthText.c_str())}},
      {{"--length", "15", "--provider", "fOxS"}, {.length = 15, .provider = 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options[0] + " " + c.options[1]);
    book::OpeningsQuery q = c.query;
    q.from = dates::packDate("08/08/88");
    // The number is looked up from FOXS while the tool is given fOxS, so the tool has to accept
    // the code in mixed case.
    if (c.options.size() > 2 && c.options[2] == "--provider") q.provider = book::findProviderCode(program, "FOXS");
    std::string expected;
    for (const book::Opening& o : book::findOpenings(program, q)) {
      std::string name = program.providerEntry(o.provider).name;
      // Pads the name to a fixed column of 15: "Dr. Sarah Fox" has 13 characters and gains 2
      // spaces, which with the 2 of the separator makes the 4 seen in the literal line further
      // down.
      name.resize(15, ' ');
      expected += program.providerEntry(o.provider).code + "  " + name + "  " +
                  std::string(dates::dayName(dates::dayOfWeek(o.date))) + " " + dates::screenDate(o.date) + "  " +
                  trimmed(dates::minutesToDisplayTime(o.time)) + "\n";
    }
    // Without this, a finder that found nothing would match a tool that printed nothing.
    ASSERT_FALSE(expected.empty());
    std::vector<std::string> args = {"openings", dir.string(), "--sample", "--from", "08/08/88"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    EXPECT_EQ(tool(args), expected);
  }
  // A literal line pins the layout itself, which the loop builds with the same helper functions
  // and so could not catch changing.
  EXPECT_EQ(tool({"openings", dir.string(), "--sample", "--from", "08/08/88", "--length", "30", "--count", "1"}),
            "FOXS  Dr. Sarah Fox    Mon 08/08/88  9:30\n");
  // Length and service each settle how long the appointment is, so giving both is refused.
  EXPECT_EQ(tool({"openings", dir.string(), "--length", "30", "--service", lab}, office::UsageExitCode),
            "rix-office openings: give --length N or --service CODE\n");
  EXPECT_EQ(tool({"openings", dir.string(), "--length", "300"}, office::UsageExitCode),
            "rix-office openings: --length takes 1 ... 255 minutes\n");
}

TEST_F(OfficeTool, TheLogFromADayOnLeavesOutALineBeingWritten) {
  // A log that does not exist yet is a normal state: the tool says so and still exits with 0.
  EXPECT_EQ(tool({"log", dir.string()}), "No changes logged: APPTS.LOG is not there yet.\n");
  const std::string first = "2026-12-21 09:00:00  booking          in    ANDR 12/22/26 09:00a SMITH,JOHN";
  const std::string second = "2026-12-22 10:15:00  delete           out   ANDR 12/22/26 09:00a SMITH,JOHN";
  // The last line has no line end, which is how a line still being written looks.
  rixtest::spit(dir / "APPTS.LOG", first + "\n" + second + "\n2026-12-23 08:");
  EXPECT_EQ(tool({"log", dir.string()}), first + "\n" + second + "\n");
  // The day given is included and is held against the stamp at the line's start, not the
  // appointment's date: both appointments are on 12/22/26, yet the line stamped 12-21 drops out.
  EXPECT_EQ(tool({"log", dir.string(), "--since", "12/22/26"}), second + "\n");
  EXPECT_EQ(tool({"log", dir.string(), "--since", "12/23/26"}), "");
}

TEST_F(OfficeTool, CheckTellsOfAJournalAndAnIntentTheNextStartActsOn) {
  book::BookTables book;
  // The book is loaded for its fingerprint, which the journal header carries to tie a journal to
  // one saved book.
  ASSERT_EQ(book.loadBookBytes(rixtest::slurp(dir / "APPTS.SCH"), book::ApptCapacity), book::BookTables::BookCheck::Ok);
  book::JournalChange change{{2026, 12, 22, 10, 0, 0}, "booking", {1, 2}, {{book::BookStep::Kind::Insert, 1, {}, 0}}};
  struct Case {
    const char* what;
    std::string journal;
    std::vector<std::string> says;
  };
  const Case cases[] = {
      {"pending", book::encodeJournalHeader(book.fingerprint()) + book::encodeJournalChange(change),
       {"APPTS.JNL: holds 1 change not saved in APPTS.SCH yet (the next start applies them)"}},
      {"pending and cut", book::encodeJournalHeader(book.fingerprint()) + book::encodeJournalChange(change) + "xyz",
       {"APPTS.JNL: holds 1 change not saved in APPTS.SCH yet (the next start applies them)",
        "APPTS.JNL: ends in a cut change (the next start leaves it out)"}},
      {"emptied at a save", book::encodeJournalHeader(book.fingerprint()), {}},
      {"of another book", book::encodeJournalHeader({7, 7}),
       {"APPTS.JNL: does not fit APPTS.SCH (the next start keeps it aside as APPTS.JNX and uses the book as saved)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rixtest::spit(dir / "APPTS.JNL", c.journal);
    const office::CheckResult r = office::checkOffice(dir);
    EXPECT_EQ(findings(r), c.says);
    EXPECT_EQ(r.exitCode(), 0);
  }
  // The last case left a journal of another book here, which would add its own finding to the list
  // below.
  std::filesystem::remove(dir / "APPTS.JNL");
  records::IntentFields fields;
  fields.add("OLD", "ANDR");
  // Begun and never finished, the intent stays on disk after this temporary object is gone, as
  // after a run cut short.
  ASSERT_TRUE(records::IntentFile(dir, false, records::intents::ProviderCode).begin(fields).ok());
  EXPECT_EQ(findings(office::checkOffice(dir)),
            std::vector<std::string>{"PROVCODE.INT: records a change cut short (PROVCODE) (the program finishes or "
                                     "undoes it when it next starts or runs that command)"});
}

TEST_F(OfficeTool, EveryCommandAnswersHelpAndBadArgumentsAreUsageErrors) {
  for (const char* command : {"check", "repair", "reminders", "openings", "log", "export"}) {
    SCOPED_TRACE(command);
    // Searching backwards from position 0 can match only at the start, so this tests that the help
    // begins with the usage line.
    EXPECT_EQ(tool({command, "--help"}).rfind(std::string("usage: rix-office ") + command + " DIR", 0), 0u);
    EXPECT_EQ(tool({command, dir.string(), "--bogus"}, office::UsageExitCode),
              std::string("rix-office ") + command + ": unknown argument --bogus\n");
    EXPECT_NE(tool({command}, office::UsageExitCode).find("usage: rix-office"), std::string::npos);
    EXPECT_EQ(tool({command, (dir / "nowhere").string()}, office::UsageExitCode),
              std::string("rix-office ") + command + ": " + (dir / "nowhere").string() + " is not a folder\n");
  }
  EXPECT_EQ(tool({"--version"}), "rix-office " RIX_VERSION "\n");
  EXPECT_NE(tool({"--help"}).find("  openings   the next free times for an appointment\n"), std::string::npos);
  EXPECT_NE(tool({"frobnicate"}, office::UsageExitCode).find("rix-office: unknown command frobnicate\n"), std::string::npos);
  EXPECT_NE(tool({}, office::UsageExitCode).find("usage: rix-office COMMAND DIR"), std::string::npos);
}

}  // namespace
