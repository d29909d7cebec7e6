/*
 * Checks how drive letters are mapped to folders and what state each is reported in. Drives is
 * given its settings, the office folder and, in one test, the places where media are mounted, so
 * the cases run on scratch folders without real disks. A letter's setting is looked at first and
 * mounted media serve when it has none; C stands for the office folder.
 */
#include "platform/drives.h"

#include <gtest/gtest.h>

#include "support/temp_office.h"
#include "support/write_protected.h"

namespace platform {
namespace {

using TempDir = rixtest::TempOffice;
using rixtest::fileBytes;
using rixtest::writeBytes;
namespace fs = std::filesystem;

TEST(Drives, StatusOfEachLetter) {
  TempDir dir;
  fs::create_directory(dir / "floppyA");
  writeBytes(dir / "plainfile", "x");
  // The folder "no-disk" is deliberately not created: a setting that names a missing folder means
  // a drive without a disk, NotReady, and not an unknown drive.
  const Drives drives(Environment({{"RIX_DRIVE_A", (dir / "floppyA").string()},
                                   {"RIX_DRIVE_B", (dir / "no-disk").string()}}),
                      dir / "office");
  struct Case {
    char letter;
    DriveStatus status;
    bool removable;
  };
  // Letters work in either case, and a blank or a zero byte counts as the fixed drive, like C.
  const Case cases[] = {
      {'A', DriveStatus::Ready, true},       {'a', DriveStatus::Ready, true},
      {'B', DriveStatus::NotReady, true},    {'C', DriveStatus::Ready, false},
      {' ', DriveStatus::Ready, false},      {'\0', DriveStatus::Ready, false},
      {'D', DriveStatus::NoSuchDrive, false}, {'Q', DriveStatus::NoSuchDrive, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(drives.status(c.letter), c.status) << "drive " << c.letter;
    EXPECT_EQ(drives.removable(c.letter), c.removable) << "drive " << c.letter;
  }
  EXPECT_EQ(drives.folder('a'), dir / "floppyA");
  EXPECT_EQ(drives.folder('C'), dir / "office");
  EXPECT_EQ(drives.folder('Z'), std::nullopt);

  const Drives unset(Environment({{"RIX_DRIVE_B", std::string()}, {"HOME", "/"}}), dir.dir);
  EXPECT_EQ(unset.status('A'), DriveStatus::NoSuchDrive);
  EXPECT_EQ(unset.status('B'), DriveStatus::NoSuchDrive);
  EXPECT_EQ(unset.folder('A'), std::nullopt);

  // Something exists at this path but it is not a folder, which gives BadDisk instead of NotReady.
  const Drives notFolder(Environment({{"RIX_DRIVE_A", (dir / "plainfile").string()}}), dir.dir);
  EXPECT_EQ(notFolder.status('A'), DriveStatus::BadDisk);
}

// A drive letter without a setting is the first removable medium mounted
// for the user, looked for each time (a stick put in after the start).
TEST(Drives, AnUnsetLetterIsTheFirstMountedMedium) {
  TempDir dir;
  const fs::path media = dir / "media" / "ann", runMedia = dir / "run" / "ann";
  // One object serves the whole test while folders appear around it, so a result remembered from
  // an earlier call would fail the later checks.
  const Drives drives(Environment({{"RIX_DRIVE_B", (dir / "floppyB").string()}}), dir / "office", {media, runMedia});
  EXPECT_EQ(drives.folder('A'), std::nullopt) << "nothing mounted";
  EXPECT_EQ(drives.status('A'), DriveStatus::NoSuchDrive);
  fs::create_directories(runMedia / "STICK");
  EXPECT_EQ(drives.folder('A'), runMedia / "STICK");
  // "USB B" is made before "USB A" so that creation order cannot pass for name order.
  fs::create_directories(media / "USB B");
  fs::create_directories(media / "USB A");
  // This name sorts before both folders and would be chosen if plain files were not skipped.
  writeBytes(media / "0-not-a-folder", "x");
  EXPECT_EQ(drives.folder('a'), media / "USB A") << "the first by name, the first root first";
  EXPECT_EQ(drives.status('A'), DriveStatus::Ready);
  EXPECT_TRUE(drives.removable('A'));
  // The folder was not created: folder() reports the setting as it stands, and whether a disk is
  // there is left to status().
  EXPECT_EQ(drives.folder('B'), dir / "floppyB") << "a setting wins";
  EXPECT_EQ(drives.folder('D'), std::nullopt);
}

TEST(Drives, TheSettingThatNamesAFloppyFolder) {
  EXPECT_EQ(Drives::settingName('A'), "RIX_DRIVE_A");
  EXPECT_EQ(Drives::settingName('b'), "RIX_DRIVE_B");
  EXPECT_EQ(Drives::settingName('C'), "");
  EXPECT_EQ(Drives::settingName('Q'), "");
}

TEST(Drives, AWriteProtectedDiskServesReadingButIsABadDiskForWriting) {
  TempDir dir;
  const rixtest::WriteProtected ro(dir / "ro");
  if (!ro.binds()) GTEST_SKIP() << "no read-only file system can be mounted here, and permissions do not bind root";
  const Drives drives(Environment({{"RIX_DRIVE_B", ro.dir.string()}}), dir.dir);
  EXPECT_EQ(drives.status('B'), DriveStatus::BadDisk);
  // Asking without a use gives the same answer as asking for writing, so a caller that only reads
  // has to say so.
  EXPECT_EQ(drives.status('B', DriveUse::Write), DriveStatus::BadDisk);
  EXPECT_EQ(drives.status('B', DriveUse::Read), DriveStatus::Ready);
}

TEST(Drives, ReasonTexts) {
  EXPECT_STREQ(Drives::reasonText(DriveStatus::NotReady), "open door or no disk");
  EXPECT_STREQ(Drives::reasonText(DriveStatus::BadDisk), "missing, bad, or unformatted disk");
  EXPECT_STREQ(Drives::reasonText(DriveStatus::Ready), "");
}

}  // namespace
}  // namespace platform
