#pragma once
// Readiness tests of the printer and of a drive, asked before printing and
// before using a floppy drive. While the device is not ready a box says so;
// any key tries again, Esc gives up (LastKey is then Esc).
#include <string>
#include <string_view>

#include "dbase/status.h"
#include "platform/drives.h"
#include "platform/printer.h"
#include "ui/toolkit.h"

namespace ui {

inline constexpr std::string_view PrinterNotReadyText = "Printer not ready!";

// printerNumber: the port as text, "1" ... "3". Returns "" when ready, or
// "Printer not ready!" when the user gave up. This platform has one printer
// port, so only "1" can become ready.
std::string CheckPrinterReady(Toolkit& tk, const platform::Printer& printer, std::string_view printerNumber);

// drive: its first character is the drive letter; blank or empty means the
// current drive. Returns the last message shown ("" when none was). A drive
// that does not exist is reported once as "invalid drive" and sets
// RecordFileStatus to 999 (already reported). A drive only read from may
// hold a write-protected disk.
std::string CheckDriveReady(Toolkit& tk, const platform::Drives& drives, std::string_view drive,
                            int& RecordFileStatus, platform::DriveUse use = platform::DriveUse::Write);
inline constexpr int DriveAlreadyReported = dbase::status::Reported;

}  // namespace ui
