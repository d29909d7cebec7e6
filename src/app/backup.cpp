/*
 * Takes the user through the copy and turns each way it can end into a BackupResult. The steps run
 * in a fixed order, and each needs the one before: a configured drive, the disk prompt, the
 * readiness check, a folder for the drive letter, the whole book read into memory, the write and
 * the read-back. A failed step shows its own box before the function returns.
 */
#include "app/backup.h"

#include <cstdio>

#include "platform/dos_error.h"
#include "platform/ascii_text.h"
#include "platform/files.h"
#include "records/record_files.h"
#include "ui/boxes.h"
#include "ui/failure/device_checks.h"

namespace app {

namespace {

using platform::trimRight;

void copyError(ui::Toolkit& tk, int error) {
  const int n = platform::dosErrorFromErrno(error, true);
  ui::ErrorBox(tk, "File copy error " + records::NumberText(n), {0, 0, 0, true});
}

}  // namespace

std::string backupFileName(platform::CivilDate date) {
  // Twelve characters and the terminator fit in 16. The name carries no year, so a backup made on
  // 3 January replaces one from an earlier 3 January in the same folder.
  char name[16];
  std::snprintf(name, sizeof name, "APPT%02d%02d.SCH", date.month, date.day);
  return name;
}

BackupResult backupBook(const BackupEnv& env) {
  ui::Toolkit& tk = env.tk;
  const std::string drive = trimRight(env.config.backupDrive);
  if (drive.empty()) {
    ui::ErrorBox(tk, "No backup drive identified in Configuration", {0, 0, 0, true});
    return BackupResult::NoDrive;
  }
  ui::MessageBox(tk, "READY TO BACKUP APPOINTMENTS", {4, 0, -1, false});
  tk.Bell();
  ui::MessageBox(tk, "Put disk in " + drive, {0, 0, 0, true});
  if (tk.LastKey == ui::keys::Esc) return BackupResult::Cancelled;
  int status = 0;
  ui::CheckDriveReady(tk, env.drives, drive, status);
  // Esc at "not ready" cancels; a drive that does not exist was said, and
  // the copy then fails on it as the operating system's copy would.
  if (tk.LastKey == ui::keys::Esc && status != ui::DriveAlreadyReported) return BackupResult::Cancelled;
  // drive[0] exists because an empty setting has already returned; in "A:" only the letter counts.
  const auto folder = env.drives.folder(drive[0]);
  ui::MessageBox(tk, "Copying file...", {18, 0, -1, false});
  if (!folder) {
    ui::ErrorBox(tk, "File copy error " + records::NumberText(platform::doserror::InvalidDrive), {0, 0, 0, true});
    return BackupResult::Failed;
  }

  const platform::ReadResult book = platform::readWholeFile(env.officeDir / "APPTS.SCH");
  if (!book.ok()) {
    copyError(tk, book.error);
    return BackupResult::Failed;
  }
  const std::filesystem::path target = *folder / backupFileName(tk.clock().systemDate());
  // The day's earlier backup stays whole until the new one replaces it.
  const platform::FileResult written = platform::writeFileAtomically(target, book.bytes);
  if (!written.ok()) {
    copyError(tk, written.error);
    return BackupResult::Failed;
  }
  const platform::ReadResult back = platform::readWholeFile(target);
  if (!back.ok()) {
    copyError(tk, back.error);
    return BackupResult::Failed;
  }
  // Compares with the bytes read before the write, so a later change to APPTS.SCH cannot cause a
  // mismatch.
  if (back.bytes != book.bytes) {
    ui::ErrorBox(tk, "Backup check failed: the copy differs from APPTS.SCH", {0, 0, 0, true});
    return BackupResult::Failed;
  }
  return BackupResult::Copied;
}

}  // namespace app
