// A client listing to a disk file killed before each of its file calls, and
// one the disk refuses part-way: the file is the earlier listing or the
// whole new one, never part of one, and a side file a kill leaves behind is
// taken over by the next listing to that name.
#include <sys/wait.h>

#include <set>

#include "clients/client_listing.h"
#include "screens/clients/clients_fixture.h"
#include "support/child_process.h"
#include "support/file_call_kill.h"

namespace {

namespace fs = std::filesystem;
namespace keys = platform::keys;

const std::string Earlier = "an earlier listing\n";

struct ListingCut : rixtest::ClientsFixture {
  void SetUp() override {
    // Enough folders for the listing to go out in several blocks.
    std::vector<rixtest::Folder> folders;
    for (int n = 1; n <= 8000; ++n) folders.push_back(rixtest::named("CLIENT " + std::to_string(n), "Ann"));
    open(folders);
    listTo("WHOLE.TXT");
    whole = rixtest::fileBytes(office / "WHOLE.TXT");
    fs::remove(office / "WHOLE.TXT");
    officeFiles = names(office.dir);
    term.forgetSeen();
  }
  // A listing to `name`, answering the box at its end (or the error box).
  void listTo(const std::string& name) {
    term.type("d" + name);
    term.press(keys::Enter);
    term.pause(1);  // not a key that stops the listing
    term.press(keys::Enter);
    clients::ClientListing({tk, files, run, printer});
  }
  static std::set<std::string> names(const fs::path& dir) {
    std::set<std::string> out;
    for (const auto& f : fs::directory_iterator(dir)) out.insert(f.path().filename().string());
    return out;
  }

  std::string whole;
  std::set<std::string> officeFiles;
};

TEST_F(ListingCut, KilledBeforeAnyFileCallTheFileIsTheEarlierOrTheWholeListing) {
  ASSERT_GT(whole.size(), 2u * 256 * 1024) << "the listing spans blocks";
  long cuts = 0;
  for (long n = 1;; ++n) {
    SCOPED_TRACE("killed before file call " + std::to_string(n));
    rixtest::writeBytes(office / "LIST.TXT", Earlier);
    fs::remove(office / "LIST.TMP");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      rixtest::killBeforeFileCall(n);
      listTo("LIST.TXT");
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    const std::string listed = rixtest::fileBytes(office / "LIST.TXT");
    EXPECT_TRUE(listed == Earlier || listed == whole) << "part of a listing: " << listed.size() << " bytes";
    std::set<std::string> expected = officeFiles;
    expected.insert("LIST.TXT");
    std::set<std::string> found = names(office.dir);
    found.erase("LIST.TMP");  // a kill may leave it
    EXPECT_EQ(found, expected);
    if (!killed) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
      EXPECT_EQ(listed, whole);
      EXPECT_FALSE(fs::exists(office / "LIST.TMP"));
      break;
    }
    ++cuts;
    // The next listing to the name writes over what the kill left.
    listTo("LIST.TXT");
    EXPECT_EQ(rixtest::fileBytes(office / "LIST.TXT"), whole);
    EXPECT_FALSE(fs::exists(office / "LIST.TMP"));
    if (::testing::Test::HasFatalFailure() || n > 100) break;
  }
  // The probe of the place, the side file, its blocks and the rename.
  EXPECT_GE(cuts, 6);
}

TEST_F(ListingCut, ADiskFullPartWayKeepsTheEarlierFileAndLeavesNoSideFile) {
  fs::create_directory(office / "DISK");
  rixtest::inChild([&] {
    rixtest::FullDisk disk(office / "DISK");
    rixtest::writeBytes(office / "DISK" / "LIST.TXT", Earlier);
    disk.fill(64 * 1024);  // room for the first part only
    listTo("DISK/LIST.TXT");
    EXPECT_TRUE(term.seen("File write error# 61 "));
    EXPECT_FALSE(term.seen("Done..."));
    EXPECT_EQ(rixtest::fileBytes(office / "DISK" / "LIST.TXT"), Earlier);
    EXPECT_FALSE(fs::exists(office / "DISK" / "LIST.TMP"));
    disk.free();
    listTo("DISK/LIST.TXT");
    EXPECT_EQ(rixtest::fileBytes(office / "DISK" / "LIST.TXT"), whole);
    EXPECT_FALSE(fs::exists(office / "DISK" / "LIST.TMP"));
    EXPECT_EQ(term.keysLeft(), 0u);
  });
}

}  // namespace
