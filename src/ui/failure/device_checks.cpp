#include "ui/failure/device_checks.h"

#include <exception>

#include "ui/boxes.h"

namespace ui {

namespace {

// The leading digits of a text as a number, as the configuration holds it.
int portNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  int n = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && n < 1000; ++i) n = n * 10 + (text[i] - '0');
  return n;
}

// A test that fails inside the platform counts as a device failure: it must
// never reach the fatal error screen.
platform::DriveStatus driveStatus(const platform::Drives& drives, char letter,
                                  platform::DriveUse use = platform::DriveUse::Write) {
  try {
    return drives.status(letter, use);
  } catch (const std::exception&) {
    return platform::DriveStatus::BadDisk;
  }
}

}  // namespace

std::string CheckPrinterReady(Toolkit& tk, const platform::Printer& printer, std::string_view printerNumber) {
  const bool portExists = portNumber(printerNumber) == 1;
  for (;;) {
    bool ready = false;
    try {
      ready = portExists && printer.ready();
    } catch (const std::exception&) {
      ready = false;
    }
    if (ready) return "";
    ErrorBox(tk, PrinterNotReadyText);
    if (tk.LastKey == keys::Esc) return std::string(PrinterNotReadyText);
  }
}

std::string CheckDriveReady(Toolkit& tk, const platform::Drives& drives, std::string_view drive,
                            int& RecordFileStatus, platform::DriveUse use) {
  const char letter = drive.empty() ? ' ' : drive[0];
  if (driveStatus(drives, letter) == platform::DriveStatus::NoSuchDrive) {
    // A floppy letter with neither a setting nor a mounted medium: say how
    // to give it a folder.
    const std::string setting = platform::Drives::settingName(letter);
    const std::string message =
        setting.empty() ? "invalid drive" : "invalid drive - no disk is mounted; name its folder in " + setting;
    MessageBox(tk, message);
    RecordFileStatus = 999;
    return message;
  }
  if (!drives.removable(letter)) return "";

  std::string shown;
  for (;;) {
    const platform::DriveStatus status = driveStatus(drives, letter, use);
    if (status == platform::DriveStatus::Ready) return shown;
    const std::string reason = status == platform::DriveStatus::NoSuchDrive
                                   ? std::string("drive does not exist")
                                   : std::string(platform::Drives::reasonText(status));
    tk.Bell();
    shown = "Drive " + std::string(1, letter) + " not ready - " + reason;
    MessageBox(tk, shown);
    if (tk.LastKey == keys::Esc) return shown;
  }
}

}  // namespace ui
