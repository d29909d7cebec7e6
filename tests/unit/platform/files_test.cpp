/*
 * Checks the file operations that the rest of the program relies on for keeping data whole: atomic
 * replacement with an optional backup, reading, renaming, copying, removing and free space. The
 * plain functions report failure as an errno value in their result, while the OrThrow forms raise
 * PlatformError. Each test works in its own scratch directory, and the failure cases check what is
 * left on disk as well as the error.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/errors.h"
#include "support/temp_office.h"
#include "support/write_protected.h"

namespace platform {
namespace {

using TempDir = rixtest::TempOffice;
using rixtest::fileBytes;
using rixtest::writeBytes;
namespace fs = std::filesystem;

TEST(Files, TemporaryNameSitsBesideTheFile) {
  struct Case {
    const char* file;
    const char* temp;
  };
  // The extension is replaced, or added where there is none. A file that itself ends in .TMP, in
  // either case, gets .$$$ instead, as otherwise the temporary would be the very file being
  // replaced.
  const Case cases[] = {
      {"/o/APPTS.SCH", "/o/APPTS.TMP"},
      {"/o/RIX.CFG", "/o/RIX.TMP"},
      {"/o/APPTS.TMP", "/o/APPTS.$$$"},
      {"/o/x.tmp", "/o/x.$$$"},
      {"/o/NOEXT", "/o/NOEXT.TMP"},
  };
  for (const auto& c : cases) EXPECT_EQ(temporaryNameFor(c.file), fs::path(c.temp)) << c.file;
}

TEST(Files, AtomicWriteReplacesAndLeavesNoTemporary) {
  TempDir dir;
  const fs::path book = dir / "APPTS.SCH";
  // The length of 11 takes in the zero byte; contents are bytes, not C strings.
  ASSERT_TRUE(writeFileAtomically(book, std::string("first\0bytes", 11)).ok());
  EXPECT_EQ(readWholeFile(book).bytes, std::string("first\0bytes", 11));
  ASSERT_TRUE(writeFileAtomically(book, "second").ok());
  EXPECT_EQ(fileBytes(book), "second");
  EXPECT_FALSE(fileExists(dir / "APPTS.TMP"));
  // Empty contents are a valid write: the file stays, with length zero.
  ASSERT_TRUE(writeFileAtomically(book, "").ok());
  EXPECT_TRUE(fileExists(book));
  EXPECT_EQ(readWholeFile(book).bytes, "");
}

TEST(Files, AtomicWriteKeepsTheOldFileAsBackup) {
  TempDir dir;
  const fs::path book = dir / "APPTS.SCH";
  const fs::path bak = dir / "APPTS.BAK";
  // No old file yet: no backup is made.
  ASSERT_TRUE(writeFileAtomically(book, "v1", bak).ok());
  EXPECT_FALSE(fileExists(bak));
  ASSERT_TRUE(writeFileAtomically(book, "v2", bak).ok());
  // The backup holds one generation. The second write saved v1, and this one replaces it with v2.
  ASSERT_TRUE(writeFileAtomically(book, "v3", bak).ok());
  EXPECT_EQ(fileBytes(book), "v3");
  EXPECT_EQ(fileBytes(bak), "v2");
}

TEST(Files, FailedWriteLeavesTheOldFileUntouched) {
  TempDir dir;
  const fs::path book = dir / "APPTS.SCH";
  writeBytes(book, "old book");
  // The temporary name taken by a folder: the new file cannot be made.
  fs::create_directory(dir / "APPTS.TMP");
  const FileResult r = writeFileAtomically(book, "new book", dir / "APPTS.BAK");
  EXPECT_FALSE(r.ok());
  // EISDIR comes from opening the folder as a file. As the failure comes before the replacement,
  // the old book stays and no backup is left behind.
  EXPECT_EQ(r.error, EISDIR);
  EXPECT_EQ(fileBytes(book), "old book");
  EXPECT_FALSE(fileExists(dir / "APPTS.BAK"));
  EXPECT_THROW(writeFileAtomicallyOrThrow(book, "x"), PlatformError);
}

TEST(Files, FailedWriteInReadOnlyFolder) {
  TempDir dir;
  // The old file is written in the callback because the folder takes no new files once it is
  // protected.
  const rixtest::WriteProtected disk(dir / "ro", [](const fs::path& ro) { writeBytes(ro / "RIX.CFG", "old"); });
  if (!disk.binds()) GTEST_SKIP() << "no read-only file system can be mounted here, and permissions do not bind root";
  const fs::path ro = disk.dir;
  const FileResult r = writeFileAtomically(ro / "RIX.CFG", "new");
  // The error depends on how the folder was protected, by a read-only file system or by
  // permissions, so the helper is asked which to expect.
  EXPECT_EQ(r.error, disk.writeError());
  EXPECT_EQ(fileBytes(ro / "RIX.CFG"), "old");
  EXPECT_FALSE(fileExists(ro / "RIX.TMP"));
}

TEST(Files, ReadRemoveRenameCopyReportErrno) {
  TempDir dir;
  EXPECT_EQ(readWholeFile(dir / "NONE.DBF").error, ENOENT);
  EXPECT_EQ(readWholeFile(dir.dir).error, EISDIR);
  // Opening a FIFO for reading normally blocks until a writer comes. The read has to turn it away
  // first, and reports it with the same error as a folder.
  ASSERT_EQ(::mkfifo((dir / "FIFO.CFG").c_str(), 0600), 0);
  EXPECT_EQ(readWholeFile(dir / "FIFO.CFG").error, EISDIR);  // refused, not waited on
  EXPECT_EQ(removeFile(dir / "NONE.DBF").error, ENOENT);
  EXPECT_EQ(renameFile(dir / "NONE.DBF", dir / "B.DBF").error, ENOENT);
  EXPECT_EQ(copyFile(dir / "NONE.DBF", dir / "B.DBF").error, ENOENT);
  EXPECT_THROW(readWholeFileOrThrow(dir / "NONE.DBF"), PlatformError);

  writeBytes(dir / "A.DBF", "abc");
  writeBytes(dir / "B.DBF", "old");
  ASSERT_TRUE(copyFile(dir / "A.DBF", dir / "C.DBF").ok());
  EXPECT_EQ(fileBytes(dir / "C.DBF"), "abc");
  ASSERT_TRUE(renameFile(dir / "A.DBF", dir / "B.DBF").ok());  // replaces
  EXPECT_FALSE(fileExists(dir / "A.DBF"));
  EXPECT_EQ(readWholeFileOrThrow(dir / "B.DBF"), "abc");
  ASSERT_TRUE(removeFile(dir / "B.DBF").ok());
  EXPECT_FALSE(fileExists(dir / "B.DBF"));
}

// The open files of this process.
std::size_t openFiles() {
  std::size_t n = 0;
  // The iterator holds a descriptor of its own while it counts. It is in every count, so comparing
  // two counts is still exact.
  for ([[maybe_unused]] const auto& e : fs::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

TEST(Files, ARenameOverALargeFileReplacesItAndKeepsNoHoldOnIt) {
  // The replaced file is let go of after the call; whatever the target was,
  // and when the rename fails, nothing of it stays open afterwards.
  const std::string large(3u << 20, 'L');
  struct Case {
    const char* what;
    bool source;
    enum { Large, LinkToLarge, Small, None } target;
    int error;
  };
  for (const Case c : {Case{"over a large file", true, Case::Large, 0},
                       Case{"over a link to a large file", true, Case::LinkToLarge, 0},
                       Case{"over a small file", true, Case::Small, 0}, Case{"to a new name", true, Case::None, 0},
                       Case{"from a name that is not there", false, Case::Large, ENOENT}}) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    if (c.source) writeBytes(dir / "NEW.TXT", "new");
    if (c.target == Case::Large) writeBytes(dir / "LIST.TXT", large);
    if (c.target == Case::Small) writeBytes(dir / "LIST.TXT", "old");
    // Renaming onto a link replaces the link itself; the file it points to must keep its name and
    // its full size.
    if (c.target == Case::LinkToLarge) {
      writeBytes(dir / "NAMED.TXT", large);
      fs::create_symlink(dir / "NAMED.TXT", dir / "LIST.TXT");
    }
    // Counted after the files are set up, so that a difference can come only from the rename.
    const std::size_t before = openFiles();
    EXPECT_EQ(renameFile(dir / "NEW.TXT", dir / "LIST.TXT").error, c.error);
    // Without a source the rename fails with ENOENT, and the large target must still have its old
    // contents.
    EXPECT_EQ(fileBytes(dir / "LIST.TXT"), c.source ? "new" : large);
    if (c.target == Case::LinkToLarge) {
      EXPECT_FALSE(fs::is_symlink(dir / "LIST.TXT"));
      EXPECT_EQ(fs::file_size(dir / "NAMED.TXT"), large.size());
    }
    // The background drop is quick; the wait only gives it its turn.
    for (int tries = 0; openFiles() > before && tries < 1000; ++tries) ::usleep(10000);
    // The wait above gives up after 1000 tries of 10 ms, about ten seconds, so a descriptor that
    // stays open fails here instead of hanging the test.
    EXPECT_EQ(openFiles(), before);
  }
}

TEST(Files, FreeSpace) {
  TempDir dir;
  const auto free = freeSpace(dir.dir);
  ASSERT_TRUE(free.has_value());
  EXPECT_GT(*free, 0u);
  // A path that does not exist gives an empty result, not zero bytes free.
  EXPECT_FALSE(freeSpace(dir / "missing").has_value());
  EXPECT_THROW(freeSpaceOrThrow(dir / "missing"), PlatformError);
  EXPECT_TRUE(syncDirectory(dir.dir).ok());
}

}  // namespace
}  // namespace platform
