// Why a record file could not be used: a full disk, a folder or a pipe in
// its place and a refused file each say their own cause, and only a file in
// use says "in use". None of them ends the run.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "records/record_files.h"
#include "records/schemas.h"
#include "screens/records/record_files_fixture.h"
#include "support/child_process.h"

namespace {

namespace fs = std::filesystem;
namespace st = dbase::status;

// Blocks the path of the client index in four ways and tests that opening the client files fails
// with the message for that cause, without ending the run. Each case makes the data file, puts the
// cause in place, tries to open, looks for the message in the presented rows, then clears the
// cause and opens again. The order matters: the data file has to be written before the disk is
// filled, and the index must not exist yet, so that opening has to create it.
struct RecordFileCause : rixtest::RecordFilesTest {
  bool shown(const std::string& text) const {
    for (int r = 1; r <= 25; ++r)
      if (presentedRowText(r).find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(RecordFileCause, EachCauseSaysItsOwnMessageAndTheRunGoesOn) {
  struct Case {
    const char* what;
    std::function<void(rixtest::FullDisk&, const fs::path& index)> put;
    std::function<void(rixtest::FullDisk&, const fs::path& index)> clear;
    int code;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"full disk", [](rixtest::FullDisk& d, const fs::path&) { d.fill(); },
       [](rixtest::FullDisk& d, const fs::path&) { d.free(); }, st::DiskFull,
       {" ERROR 61 has occurred ", "DISK FULL", "FILE: CLIENTS.NDX"}},
      {"folder", [](rixtest::FullDisk&, const fs::path& index) { fs::create_directory(index); },
       [](rixtest::FullDisk&, const fs::path& index) { fs::remove(index); }, st::NotAFile,
       {" ERROR 104 has occurred ", "NOT A FILE", "CLIENTS.NDX is not a file."}},
      {"pipe", [](rixtest::FullDisk&, const fs::path& index) { ASSERT_EQ(::mkfifo(index.c_str(), 0666), 0); },
       [](rixtest::FullDisk&, const fs::path& index) { fs::remove(index); }, st::NotAFile,
       {" ERROR 104 has occurred ", "NOT A FILE", "CLIENTS.NDX is not a file."}},
      {"refused",
       [](rixtest::FullDisk&, const fs::path& index) {
         { std::ofstream{index}; }
         // The superuser is not held back by mode bits, so the read-only index refuses a write
         // only once the process has given up its privileges.
         rixtest::runAsUnprivileged(index.parent_path());
         ASSERT_EQ(::chmod(index.c_str(), 0444), 0);
       },
       [](rixtest::FullDisk&, const fs::path& index) { fs::remove(index); }, st::PermissionDenied,
       {" ERROR 70 has occurred ", "PERMISSION DENIED", "File CLIENTS.NDX cannot be written."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A child process keeps a case's changes to itself, above all the dropped privileges, which
    // would otherwise carry over to later cases.
    rixtest::inChild([&] {
      rixtest::FullDisk disk(office.dir);
      makeFile("CLIENTS.DBF", {records::SchemaOf('L').begin(), records::SchemaOf('L').end()},
               {client("Smith", "Ann"), client("Adams", "Eve")});
      c.put(disk, office / "CLIENTS.NDX");
      // A failed ASSERT inside put returns from that lambda alone, so the failure has to be picked
      // up here before going on.
      if (::testing::Test::HasFatalFailure()) return;
      EXPECT_NO_THROW(EXPECT_FALSE(files.OpenClientFiles()));
      for (const std::string& line : c.lines) EXPECT_TRUE(shown(line)) << line;
      EXPECT_FALSE(shown("in use")) << "the file is not in use";
      EXPECT_FALSE(shown("Disk may be full"));
      EXPECT_EQ(tk.page(), platform::Page{}) << "the screen is put back";
      // With the cause gone the same files open.
      c.clear(disk, office / "CLIENTS.NDX");
      // The count of 2 matches the clients written above, so the failed attempt cost no records.
      ASSERT_TRUE(files.OpenClientFiles());
      EXPECT_EQ(files.clients.count(), 2);
      files.CloseAllRecordFiles();
    });
  }
}

}  // namespace
