#pragma once
// "Backup and exit": the appointment book copied to the backup drive as
// APPT + MMDD + .SCH of the working date. The copy is written under a side
// name, renamed into place, then read back and compared with the book.
#include <filesystem>

#include "platform/drives.h"
#include "settings/config_settings.h"
#include "ui/toolkit.h"

namespace app {

struct BackupEnv {
  ui::Toolkit& tk;
  const platform::Drives& drives;
  const settings::ConfigSettings& config;  // backupDrive
  std::filesystem::path officeDir;         // holds APPTS.SCH
};

enum class BackupResult { Copied, NoDrive, Cancelled, Failed };

// "APPT0103.SCH" for 3 January.
std::string backupFileName(platform::CivilDate date);

BackupResult backupBook(const BackupEnv& env);

}  // namespace app
