#pragma once
// The record-file error screen: after a record-file operation it says
// nothing on success (0) or for a failure already shown (999); otherwise a
// box in the error colours explains the status with a hint, and for the
// fatal codes every record file is closed and the run ends.
#include <string>
#include <vector>

#include "ui/toolkit.h"

namespace records {

struct RecordErrorBox {
  std::vector<std::string> lines;  // [0] the title ("" for none), then the text lines
  int wait = 0;                    // seconds; 0 = until a key
  bool fatal = false;
};

// What the box shows for a status code and the file being worked on.
RecordErrorBox DescribeRecordFileError(int code, const std::string& currentFileName);

// Shows the box for a status code on the named file; nothing for 0 or 999.
// True for a fatal code: the caller then closes every record file and ends
// the run (RecordFiles::ShowRecordFileError does).
bool ShowRecordFileErrorBox(ui::Toolkit& tk, int code, const std::string& currentFileName);

inline constexpr int RecordFileErrorExitCode = 1;

}  // namespace records
