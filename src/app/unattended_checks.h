#pragma once
// What would make an unattended start ("/E") stop at a question: no office
// name (the reminder), a reference file without records (the question that
// offers maintenance), or a file the load would have to report.
#include <string>

#include "records/record_files.h"
#include "settings/config_settings.h"

namespace app {

// The exit code of an unattended run that could not do its work.
inline constexpr int UnattendedRefusedExitCode = 3;

// "" when the export can run without anyone at the keyboard; otherwise the
// reason, for the error stream. Reads the files without changing them.
std::string unattendedExportProblem(const settings::ConfigSettings& config, records::RecordFiles& files,
                                    const std::filesystem::path& bookPath, int maxAppts);

}  // namespace app
