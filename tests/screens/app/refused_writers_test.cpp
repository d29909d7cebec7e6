// The commands that write several files, each refused by the disk in the
// ways an office meets: a full disk (with no room, then a page more each
// time until the command goes through), a file-size limit (from 512 bytes,
// doubled each time) and a read-only office. Each refusal is said with its
// number, the run goes on (a release that ends the program has said so),
// every file is either as it was or as the whole command leaves it (a mix
// only beside the command's intent, which finishes it), no side file stays,
// and once the disk has room the same command leaves what it leaves when
// nothing is in its way.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <regex>
#include <string>

#include "app/release.h"
#include "app/unfinished_changes.h"
#include "clients/folder_screen.h"
#include "help/help_index_writer.h"
#include "platform/errors.h"
#include "platform/shell.h"
#include "records/reindex.h"
#include "reports/delete_old.h"
#include "screens/reports/book_office.h"
#include "support/child_process.h"
#include "ui/forms/form_table.h"

namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

Files filesIn(const fs::path& dir) {
  Files files;
  for (const auto& f : fs::directory_iterator(dir))
    if (f.is_regular_file()) files[f.path().filename().string()] = rixtest::fileBytes(f.path());
  return files;
}

// The office of every writer: a book with old appointments beside a text
// archive of the same date, and a release disk in drive A:.
struct WriterOffice : rixtest::BookOfficeRig {
  rixtest::TempOffice floppy;
  platform::Environment floppyEnvironment{{{"RIX_DRIVE_A", floppy.dir.string()}}};
  platform::Drives drives{floppyEnvironment, office.dir};
  platform::Shell shell;
  reports::DeleteOldEnv deleteEnv{tk, store, files, run, config, client};

  WriterOffice() {
    for (int i = 0; i < 24; ++i) {
      const auto date = *dates::addDays(rixtest::day(1993, 12, 20), i);
      if (i % 7 == 3)
        book(book::makeBlock(1 + i % 2, date, 12 * 60, 30));
      else
        book(rixtest::appt().provider(1 + i % 2).on(date).at(9 * 60 + 15 * i).client(1 + i)
                 .last("CLIENT" + std::to_string(i)).first("ANN").services(1));
    }
    rixtest::require(store.saveBook(), "book");
    // An earlier deletion of the same date keeps its lines in the text archive.
    rixtest::writeBytes(office / "AD123193.ASC", std::string(55, 'E') + "\r\n");
    const std::string oldText = rixtest::fileBytes(fs::path(RIX_SOURCE_DIR) / "data" / "RIX.HLP");
    rixtest::writeBytes(office / "RIX.HLP", oldText);
    rixtest::require(help::writeHelpIndexFile(office / "RIX.HLP", office / "RIX.BTR").empty(), "help index");
    rixtest::writeBytes(floppy / "RIX.HLP", "  New in this release: more help.\r\n" + oldText);
    rixtest::require(help::writeHelpIndexFile(floppy / "RIX.HLP", floppy / "RIX.BTR").empty(), "release help index");
    rixtest::writeBytes(floppy / "NEWS.TXT", "What is new\r\n");
  }

  // The next start's part that deals with what a run left.
  void nextStart() {
    app::removeSideFiles(office.dir, drives);
    app::finishBeforeLoad({tk, files, store, run, office.dir, term, shell, drives});
    app::finishAfterLoad({tk, files, store, run, office.dir, term, shell, drives});
  }

  bool said(const std::regex& pattern) const { return term.seenMatching(pattern); }

  // The book the next start has: the book file with the journal's changes
  // over it.
  std::string bookAtNextStart() {
    using File = book::Store::ReferenceFile;
    settings::RunState nextRun;
    book::Store next{tk, nextRun, office.dir};
    const bool loaded = next.loadTablesFrom(
        [](File f, book::Store::ReferenceRecords& got) {
          std::vector<std::string> calendar{"DRA ", "9312"};
          calendar.resize(33, "1");
          got.rows = f == File::Provider   ? std::vector<std::vector<std::string>>{{"DRA ", "Dr. Ames"}, {"DRB ", "Dr. Brook"}}
                     : f == File::Calendar ? std::vector<std::vector<std::string>>{calendar}
                                           : std::vector<std::vector<std::string>>{{"X1 ", "Exam", "120"}};
          got.fileRecords = double(got.rows.size());
          return true;
        },
        2800);
    EXPECT_TRUE(loaded);
    return next.bookBytes();
  }
};

struct Writer {
  const char* what;
  // What the office holds for this command, beyond the common office.
  void (*prepare)(WriterOffice&);
  // Runs the command once; true when it ended the program.
  std::function<bool(WriterOffice&)> run;
};

void nothing(WriterOffice&) {}

bool deleteOld(WriterOffice& o, const char* kind) {
  o.config.exportType = kind;
  reports::deleteThrough(o.deleteEnv, rixtest::day(1993, 12, 31));
  return false;
}

const Writer Writers[] = {
    {"Delete old, text archive", nothing, [](WriterOffice& o) { return deleteOld(o, "A"); }},
    {"Delete old, record archive", nothing, [](WriterOffice& o) { return deleteOld(o, "D"); }},
    {"Load new release", nothing,
     [](WriterOffice& o) {
       o.term.press(ui::keys::Enter);  // drive A:
       o.term.press(ui::keys::Enter);  // "Put UPDATE disk in drive A:"
       o.term.pause(3 * 18 + 1);       // the DOS 6 note
       try {
         app::loadNewRelease({o.tk, o.term, o.shell, o.drives, o.run, o.office.dir});
       } catch (const platform::ProgramEnd&) {
         return true;
       }
       return false;
     }},
    {"re-index",
     [](WriterOffice& o) {
       // The damaged index the user re-indexes.
       rixtest::writeBytes(o.office / "SERVICES.NDX", rixtest::fileBytes(o.office / "SERVICES.NDX").substr(0, 512));
     },
     [](WriterOffice& o) {
       records::ReindexByCommand(o.files, "SERVICES");
       return false;
     }},
};

void limitFileSize(rlim_t bytes) {
  struct rlimit l {};
  ::getrlimit(RLIMIT_FSIZE, &l);
  l.rlim_cur = bytes == RLIM_INFINITY ? l.rlim_max : bytes;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &l), 0);
}

// One way the disk refuses, in steps: put(disk, office, step) makes the
// obstacle of that step (false when it has no such step), clear() takes it
// away; number is the DOS error it is said with.
struct Refusal {
  const char* what;
  std::function<bool(rixtest::FullDisk&, WriterOffice&, int step)> put;
  std::function<void(rixtest::FullDisk&, WriterOffice&)> clear;
  int number;
};

const Refusal Refusals[] = {
    {"full disk",
     [](rixtest::FullDisk& disk, WriterOffice&, int step) {
       disk.fill(std::size_t(step) * 4096);
       return disk.ownFileSystem() || step == 0;
     },
     [](rixtest::FullDisk& disk, WriterOffice&) { disk.free(); }, 61},
    {"file-size limit",
     [](rixtest::FullDisk&, WriterOffice&, int step) {
       limitFileSize(rlim_t(512) << step);
       return true;
     },
     [](rixtest::FullDisk&, WriterOffice&) { limitFileSize(RLIM_INFINITY); }, 61},
    {"read-only office",
     [](rixtest::FullDisk&, WriterOffice& o, int step) {
       EXPECT_EQ(::chown(o.floppy.dir.c_str(), 65534, 65534), 0);  // the release disk stays the user's
       rixtest::runAsUnprivileged(o.office.dir);
       EXPECT_EQ(::chmod(o.office.dir.c_str(), 0500), 0);
       return step == 0;
     },
     [](rixtest::FullDisk&, WriterOffice& o) { ::chmod(o.office.dir.c_str(), 0700); }, 70},
};

// What the whole command leaves, with nothing in its way.
Files wholeRun(const Writer& writer) {
  WriterOffice o;
  writer.prepare(o);
  if (writer.run(o)) o.nextStart();
  return filesIn(o.office.dir);
}

// The change log says when each line was written, so only its lines are
// counted; a journal that could not be emptied after a save is harmless
// (the next start skips what the book already holds), so the book is
// compared as the next start has it.
bool comparable(const std::string& name) { return name != "APPTS.LOG" && name != "APPTS.JNL"; }

bool sameFiles(const Files& a, const Files& b) {
  auto comparableOnly = [](Files files) {
    std::erase_if(files, [](const auto& file) { return !comparable(file.first); });
    return files;
  };
  return comparableOnly(a) == comparableOnly(b);
}

std::size_t lineCount(const Files& files, const std::string& name) {
  const auto it = files.find(name);
  return it == files.end() ? 0 : std::size_t(std::count(it->second.begin(), it->second.end(), '\n'));
}

bool isIntent(const std::string& name) { return name.ends_with(".INT"); }

// Each file as before or as the whole command leaves it; when some are
// already new and others still old, the command's intent is there to
// finish it.
void expectNothingLost(const Files& before, Files now, const Files& whole, const std::string& nextBook) {
  now["APPTS.SCH"] = nextBook;
  std::string newOnes, oldOnes;
  bool intent = false;
  for (const auto& [name, bytes] : now) {
    if (isIntent(name)) {
      intent = true;
      continue;
    }
    if (!comparable(name)) continue;
    const bool wasBefore = before.count(name) && before.at(name) == bytes;
    const bool isWhole = whole.count(name) && whole.at(name) == bytes;
    EXPECT_TRUE(wasBefore || isWhole) << name << " is neither as it was nor as the command leaves it";
    EXPECT_FALSE(app::isOfficeSideFile(name)) << name << " stayed";
    if (isWhole && !wasBefore) newOnes += " " + name;
  }
  for (const auto& [name, bytes] : before) {
    if (!comparable(name) || isIntent(name)) continue;
    const bool stillBefore = now.count(name) && now.at(name) == bytes;
    const bool changes = !whole.count(name) || whole.at(name) != bytes;
    EXPECT_TRUE(now.count(name) || !whole.count(name)) << name << " is gone";
    if (stillBefore && changes) oldOnes += " " + name;
  }
  if (!newOnes.empty() && !oldOnes.empty()) {
    EXPECT_TRUE(intent) << "half the change is made and nothing says so: new" << newOnes << ", old" << oldOnes;
  }
}

// How a step's child ended.
enum StepEnd { Refused = 0, Failed = 1, WentThrough = 2, NoSuchStep = 3 };

template <typename Body>
int exitOfChild(Body body) {
  const pid_t child = ::fork();
  if (child == 0) {
    body();
    ::_exit(Failed);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : Failed;
}

// Which writer, which refusal, and whether the office is started again
// while the disk still refuses.
class RefusedWriter : public ::testing::TestWithParam<std::tuple<int, int, bool>> {};

TEST_P(RefusedWriter, SaysWhyGoesOnLosesNothingAndWorksOnceThereIsRoom) {
  const Writer& writer = Writers[std::get<0>(GetParam())];
  const Refusal& refusal = Refusals[std::get<1>(GetParam())];
  const bool restartRefused = std::get<2>(GetParam());
  SCOPED_TRACE(std::string(writer.what) + ", " + refusal.what + (restartRefused ? ", started again refused" : ""));
  const Files whole = wholeRun(writer);
  const std::regex saysNumber("(error|ERROR|Error)#? +" + std::to_string(refusal.number) + "\\b");
  int refusedSteps = 0;
  for (int step = 0;; ++step) {
    ASSERT_LT(step, 40) << "the command never went through";
    SCOPED_TRACE("step " + std::to_string(step));
    rixtest::TempOffice place;
    const int end = exitOfChild([&] {
      rixtest::FullDisk disk(place.dir);
      ::setenv("TMPDIR", place.dir.c_str(), 1);  // the office and the release disk on it
      WriterOffice o;
      writer.prepare(o);
      const Files before = filesIn(o.office.dir);
      if (!refusal.put(disk, o, step)) ::_exit(NoSuchStep);
      const bool ended = writer.run(o);
      if (restartRefused) o.nextStart();  // the office started again before there is room
      refusal.clear(disk, o);
      const Files now = filesIn(o.office.dir);
      const bool refused = !sameFiles(now, whole) || o.said(std::regex("error|ERROR|Error"));
      bool logRefused = false;
      if (refused) {
        EXPECT_TRUE(o.said(saysNumber)) << "refused without its number; what was said:\n"
                                        << o.term.rowsMatching(std::regex("[a-z]"));
        EXPECT_FALSE(o.said(std::regex("in use"))) << "the file is not in use";
        EXPECT_FALSE(o.said(std::regex("Update completed")));
        expectNothingLost(before, now, whole, o.bookAtNextStart());
        EXPECT_TRUE(help::helpIndexMatchesText(o.office / "RIX.HLP", o.office / "RIX.BTR")) << "help pair";
        // With room again the same command goes through, in the same run
        // when it went on.
        if (ended || restartRefused) o.nextStart();
        logRefused = o.said(std::regex("APPTS.LOG cannot be written"));
        const Files unfinished = filesIn(o.office.dir);
        const bool pending = std::any_of(unfinished.begin(), unfinished.end(), [](const auto& f) { return isIntent(f.first); });
        o.term.forgetSeen();
        if (writer.run(o)) o.nextStart();
        // The command that finishes its unfinished self has no more to say
        // (a whole one made again may: a record archive stops the same
        // Delete old).
        const std::regex failure("error|ERROR|Error|already exists|not finished");
        if (pending) {
          EXPECT_FALSE(o.said(failure)) << "the command with room again says:\n" << o.term.rowsMatching(failure);
        }
      }
      const Files after = filesIn(o.office.dir);
      EXPECT_EQ(o.bookAtNextStart(), whole.at("APPTS.SCH")) << "the book of the next start";
      for (const auto& [name, bytes] : whole) {
        EXPECT_TRUE(after.count(name)) << name << " is missing";
        if (after.count(name) && comparable(name)) {
          EXPECT_TRUE(after.at(name) == bytes) << name << " differs from the whole command's";
        }
      }
      for (const auto& [name, bytes] : after) EXPECT_TRUE(whole.count(name)) << name << " stayed";
      // A change made while its log line could not be written has been said.
      if (!logRefused) {
        EXPECT_EQ(lineCount(after, "APPTS.LOG"), lineCount(whole, "APPTS.LOG")) << "log lines twice or missing";
      }
      EXPECT_LE(lineCount(after, "APPTS.LOG"), lineCount(whole, "APPTS.LOG")) << "log lines twice";
      ::_exit(::testing::Test::HasFailure() ? Failed : refused ? Refused : WentThrough);
    });
    ASSERT_NE(end, Failed);
    if (end == Refused) ++refusedSteps;
    if (end == WentThrough || end == NoSuchStep) break;
  }
  EXPECT_GT(refusedSteps, 0) << "nothing was refused";
}

// The folders' re-index closes the client files to rebuild their index;
// refused, it leaves them open on the index they had.
TEST(RefusedFolderReindex, LeavesTheFoldersOpenOnTheirIndex) {
  rixtest::TempOffice place;
  rixtest::inChild([&] {
    rixtest::FullDisk disk(place.dir);
    ::setenv("TMPDIR", place.dir.c_str(), 1);
    WriterOffice o;
    o.openClients({{{"LASTNAME", "SMITH"}, {"FIRSTNAME", "ANN"}}, {{"LASTNAME", "ADAMS"}, {"FIRSTNAME", "EVE"}}});
    const std::string index = rixtest::fileBytes(o.office / "CLIENTS.NDX");
    ui::FormTable form;
    const clients::FolderEnv env{o.tk, o.files, form, o.run, o.client};
    disk.fill();
    clients::ReindexClients(env);
    EXPECT_TRUE(o.said(std::regex("ERROR 61 has occurred"))) << o.term.rowsMatching(std::regex("[A-Z]"));
    EXPECT_EQ(rixtest::fileBytes(o.office / "CLIENTS.NDX"), index);
    ASSERT_TRUE(o.files.clients.isOpen() && o.files.clients.hasIndex()) << "the folders are closed";
    EXPECT_EQ(o.files.clients.count(), 2);
    EXPECT_TRUE(o.files.clients.find("ADAMS"));
    disk.free();
    clients::ReindexClients(env);
    EXPECT_TRUE(o.files.clients.find("SMITH"));
  });
}

// A release disk is only read: write-protected, it loads all the same.
TEST(WriteProtectedRelease, Loads) {
  const Writer& release = Writers[2];
  const Files whole = wholeRun(release);
  rixtest::inChild([&] {
    WriterOffice o;
    EXPECT_EQ(::chown(o.floppy.dir.c_str(), 65534, 65534), 0);
    rixtest::runAsUnprivileged(o.office.dir);
    ASSERT_EQ(::chmod(o.floppy.dir.c_str(), 0500), 0);
    EXPECT_TRUE(release.run(o)) << "the program ends after an update";
    EXPECT_FALSE(o.said(std::regex("not ready"))) << o.term.rowsMatching(std::regex("not ready"));
    EXPECT_TRUE(o.said(std::regex("Update completed")));
    EXPECT_TRUE(sameFiles(filesIn(o.office.dir), whole));
  });
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedWriter,
                         ::testing::Combine(::testing::Range(0, int(std::size(Writers))),
                                            ::testing::Range(0, int(std::size(Refusals))), ::testing::Bool()));

}  // namespace
