#pragma once
// What would make an unattended start ("/E") stop at a question: a
// reference file without records (the question that offers maintenance),
// or a file the load would have to report. With the office open in another
// run, also a file the start would have to make or mend: that run owns them.
#include <string>

#include "records/record_files.h"

namespace app {

// The exit code of an unattended run that could not do its work.
inline constexpr int UnattendedRefusedExitCode = 3;

// "" when the export can run without anyone at the keyboard; otherwise the
// reason, for the error stream. Reads the files without changing them.
std::string unattendedExportProblem(records::RecordFiles& files, const std::filesystem::path& bookPath, int maxAppts,
                                    bool officeOpenElsewhere);

}  // namespace app
