/*
 * Checks the path of a print job from the RIX_LPT1 setting to its output. The setting picks a text
 * file, a PDF file or, after a bar, a shell command, and relative files belong to the office
 * directory. A job is opened with beginJob, filled by the write calls and finished by endJob,
 * whose result tells whether the output succeeded. Text files grow from job to job, a PDF is
 * replaced by each job, and a command is started anew for each one.
 */
#include "platform/printer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/temp_office.h"

namespace platform {
namespace {

using TempDir = rixtest::TempOffice;
using rixtest::fileBytes;
using rixtest::writeBytes;
namespace fs = std::filesystem;

Environment env(std::map<std::string, std::string, std::less<>> values) {
  // emplace leaves a PATH given by the caller alone. One is needed because a fixed Environment
  // takes nothing from the process, and commands such as cat are looked up through it.
  values.emplace("PATH", "/usr/bin:/bin");
  return Environment(std::move(values));
}

// Runs one whole job at the default width. False means that it could not start or that it failed
// by the time it ended; the printer's error tells the two apart no further.
bool printJob(Printer& printer, std::string_view cp437) {
  if (!printer.beginJob()) return false;
  printer.writeCp437(cp437);
  return printer.endJob();
}

TEST(Printer, Destinations) {
  TempDir office;
  struct Case {
    const char* setting;  // nullptr: unset
    bool isCommand;
    fs::path file;
    const char* command;
  };
  // Unset and empty both fall back to LPT1.PRN. An absolute path stands as it is, and blanks
  // around the bar and the command are trimmed.
  const Case cases[] = {
      {nullptr, false, office / "LPT1.PRN", ""},
      {"", false, office / "LPT1.PRN", ""},
      {"out/print.txt", false, office / "out/print.txt", ""},
      {"/var/tmp/p.txt", false, "/var/tmp/p.txt", ""},
      {"|lp -d office", true, "", "lp -d office"},
      {" | lp ", true, "", "lp"},
  };
  for (const auto& c : cases) {
    std::map<std::string, std::string, std::less<>> values;
    // A null setting must stay out of the map, or the unset case would become a second test of the
    // empty one.
    if (c.setting) values["RIX_LPT1"] = c.setting;
    const Printer printer(env(values), office.dir);
    EXPECT_EQ(printer.destination().isCommand, c.isCommand) << (c.setting ? c.setting : "unset");
    EXPECT_EQ(printer.destination().file, c.file) << (c.setting ? c.setting : "unset");
    EXPECT_EQ(printer.destination().command, c.command) << (c.setting ? c.setting : "unset");
  }
}

TEST(Printer, ReadyTest) {
  TempDir office;
  fs::create_directory(office / "spool");
  fs::create_directory(office / "LPT1.PRN");  // a folder where the file should be
  writeBytes(office / "myprint", "#!/bin/sh\ncat >/dev/null\n");
  // The script needs execute permission for its row below to count as ready.
  fs::permissions(office / "myprint", fs::perms::owner_all);
  struct Case {
    std::string setting;
    bool ready;
  };
  // A file needs an existing parent folder and must not itself be a folder; the file need not
  // exist yet. For a command, only the program word is looked up, so -u and -x play no part, and
  // ./myprint is found from the office directory. A bar with nothing after it names no program.
  const Case cases[] = {
      {"spool/out.txt", true},
      {"nowhere/out.txt", false},
      {"LPT1.PRN", false},
      {"|cat", true},
      {"|/bin/cat -u", true},
      {"|./myprint", true},
      {"|no-such-printer-program -x", false},
      {"|", false},
  };
  for (const auto& c : cases) {
    const Printer printer(env({{"RIX_LPT1", c.setting}}), office.dir);
    EXPECT_EQ(printer.ready(), c.ready) << c.setting;
  }
}

TEST(Printer, FileJobsAppendUtf8WithLfAndFormFeed) {
  TempDir office;
  Printer printer(env({}), office.dir);
  ASSERT_TRUE(printer.ready());
  // CP437 bytes C9 CD BB become the three frame characters and 82 becomes e acute, while the CR is
  // dropped.
  ASSERT_TRUE(printJob(printer, "\xC9\xCD\xBB caf\x82\r\nline 2\n\f"));
  // Escape and bell are removed but tab, LF and form feed stay. This job must land after the first
  // one in the same file.
  ASSERT_TRUE(printJob(printer, "2nd\tjob\x1b\x07\n\f"));
  EXPECT_EQ(fileBytes(office / "LPT1.PRN"),
            "\u2554\u2550\u2557 caf\u00E9\nline 2\n\f"
            "2nd\tjob\n\f");
}

TEST(Printer, Utf8TextPassesAsItIs) {
  TempDir office;
  Printer printer(env({}), office.dir);
  ASSERT_TRUE(printer.beginJob());
  printer.writeUtf8("\u00E9\n");
  ASSERT_TRUE(printer.endJob());
  EXPECT_EQ(fileBytes(office / "LPT1.PRN"), "\u00E9\n");
  // Text written outside a job is discarded, endJob then reports failure, and the file keeps its
  // earlier contents.
  printer.writeCp437("dropped without a job");
  EXPECT_FALSE(printer.endJob());
  EXPECT_EQ(fileBytes(office / "LPT1.PRN"), "\u00E9\n");
}

TEST(Printer, CommandJobsArePipedOneCommandPerJob) {
  TempDir office;
  const std::string out = (office / "piped").string();
  // The echo runs only after cat has seen the end of its input, so each "job" line in the output
  // marks where one command's input was closed.
  Printer printer(env({{"RIX_LPT1", "|cat >> '" + out + "'; echo job >> '" + out + "'"}}), office.dir);
  ASSERT_TRUE(printer.ready());
  ASSERT_TRUE(printJob(printer, "a\xB0\n\f"));
  ASSERT_TRUE(printJob(printer, "b\n"));
  EXPECT_EQ(fileBytes(out), "a\u2591\n\fjob\nb\njob\n");
}

TEST(Printer, FailuresAreReported) {
  TempDir office;
  // The command fails.
  Printer failing(env({{"RIX_LPT1", "|cat >/dev/null; exit 3"}}), office.dir);
  EXPECT_FALSE(printJob(failing, "x\n"));
  EXPECT_NE(failing.error(), 0);
  // The command stops reading early: no SIGPIPE kills us, the job fails.
  Printer closing(env({{"RIX_LPT1", "|head -c 1 >/dev/null"}}), office.dir);
  ASSERT_TRUE(closing.beginJob());
  // One MiB is far more than a pipe normally buffers, so writing must run into the end that head
  // has closed.
  closing.writeUtf8(std::string(1 << 20, 'x'));
  EXPECT_FALSE(closing.endJob());
  // Program not found: the job does not start.
  Printer missing(env({{"RIX_LPT1", "|no-such-printer-program"}}), office.dir);
  EXPECT_FALSE(missing.beginJob());
  // A file in a missing folder.
  Printer nowhere(env({{"RIX_LPT1", "nowhere/LPT1.PRN"}}), office.dir);
  EXPECT_FALSE(nowhere.beginJob());
  EXPECT_EQ(nowhere.error(), ENOENT);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// A 132-column job to lp or lpr carries the options that keep its lines
// whole on a CUPS text queue; other commands and narrower jobs go as given.
TEST(Printer, WideJobsToTheSpoolerGetTheirPitch) {
  rixtest::TempOffice office;
  const std::string wide = Printer::WideJobOptions;
  struct Case {
    const char* setting;
    int width;
    std::string command;
  };
  // The options go straight after the program word and before the user's own arguments. The
  // program is matched by its file name, so /usr/bin/lpr counts, but as a whole word, so lpstat
  // does not. A cpi option already present keeps the command unchanged.
  const Case cases[] = {
      {"|lp -d office", 132, "lp " + wide + " -d office"},
      {"|lp", 132, "lp " + wide},
      {"|/usr/bin/lpr -P desk", 132, "/usr/bin/lpr " + wide + " -P desk"},
      {"|lp -d office", 80, "lp -d office"},
      {"|lp -o cpi=12 -d office", 132, "lp -o cpi=12 -d office"},  // the user's own pitch
      {"|cat > wide.txt", 132, "cat > wide.txt"},
      {"|lpstat", 132, "lpstat"},
  };
  for (const Case& c : cases) {
    const Printer printer(Environment({{"RIX_LPT1", c.setting}, {"PATH", "/usr/bin:/bin"}}), office.dir);
    EXPECT_EQ(printer.commandFor(c.width), c.command) << c.setting << " " << c.width;
  }
  // The options reach the program.
  const fs::path bin = office / "bin";
  fs::create_directory(bin);
  rixtest::writeBytes(bin / "lp", "#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/ARGS\"\ncat > /dev/null\n");
  fs::permissions(bin / "lp", fs::perms::owner_all);
  Printer printer(env({{"RIX_LPT1", "|" + (bin / "lp").string() + " -d office"}}), office.dir);
  ASSERT_TRUE(printer.beginJob(132));
  printer.writeCp437(std::string(132, '_') + "\n");
  ASSERT_TRUE(printer.endJob());
  EXPECT_EQ(rixtest::fileBytes(bin / "ARGS"), wide + " -d office\n");
}

TEST(Printer, APdfSettingWritesEachJobAsAWholePdf) {
  rixtest::TempOffice office;
  // The extension is matched without regard to case, and only the last one counts: out.pdf.txt is
  // a text file.
  for (const char* name : {"out.pdf", "OUT.PDF"}) {
    const Printer printer(env({{"RIX_LPT1", name}}), office.dir);
    EXPECT_TRUE(printer.destination().isPdf) << name;
  }
  EXPECT_FALSE(Printer(env({{"RIX_LPT1", "out.pdf.txt"}}), office.dir).destination().isPdf);
  Printer printer(env({{"RIX_LPT1", "out.pdf"}}), office.dir);
  ASSERT_TRUE(printer.beginJob());
  printer.writeCp437("FIRST JOB\n\f");
  ASSERT_TRUE(printer.endJob());
  // Must be read before the next job begins, because that job replaces the file.
  const std::string first = rixtest::fileBytes(office / "out.pdf");
  ASSERT_TRUE(printer.beginJob());
  printer.writeCp437("SECOND\n\fPAGE TWO\n\f");
  ASSERT_TRUE(printer.endJob());
  const std::string second = rixtest::fileBytes(office / "out.pdf");
  EXPECT_EQ(first.rfind("%PDF-", 0), 0u);
  EXPECT_EQ(second.rfind("%PDF-", 0), 0u);
  EXPECT_NE(second.find("%%EOF"), std::string::npos);
  EXPECT_NE(first, second);  // the second job replaced the first
  // No temporary file may remain beside the finished PDF.
  EXPECT_FALSE(fs::exists(office / "out.TMP"));
  // A folder where the file goes: not ready, and nothing written.
  Printer nowhere(env({{"RIX_LPT1", "no/such/out.pdf"}}), office.dir);
  EXPECT_FALSE(nowhere.ready());
  EXPECT_FALSE(nowhere.beginJob());
}

}  // namespace
}  // namespace platform
