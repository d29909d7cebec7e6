#pragma once
// The export from the menu and the unattended one ("/E", which runs beside
// an open office) write the same side files: one export at a time, the
// later one waiting for the earlier to finish.
#include <filesystem>

#include "reports/export.h"

namespace app {

reports::ExportResult exportOneAtATime(const std::filesystem::path& officeDir, const reports::ExportEnv& env);

}  // namespace app
