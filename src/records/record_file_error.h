#pragma once
// The record-file error screen: after a record-file operation it says
// nothing on success (0) or for a failure already shown (999); otherwise a
// box in the error colours explains the status with a hint, and for the
// fatal codes every record file is closed and the run ends.
#include <string>
#include <vector>

#include "ui/toolkit.h"

namespace records {

class RecordFiles;

struct RecordErrorBox {
  std::vector<std::string> lines;  // [0] the title ("" for none), then the text lines
  int wait = 0;                    // seconds; 0 = until a key
  bool fatal = false;
};

// What the box shows for a status code and the file being worked on.
RecordErrorBox DescribeRecordFileError(int code, const std::string& currentFileName);

// Shows the box for files.RecordFileStatus; RecordFileStatus keeps the code.
// Fatal codes: CloseAllRecordFiles, then platform::ProgramEnd is thrown.
void ShowRecordFileError(ui::Toolkit& tk, RecordFiles& files);

inline constexpr int RecordFileErrorExitCode = 1;

}  // namespace records
