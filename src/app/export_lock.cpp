#include "app/export_lock.h"

#include "platform/office_lock.h"

namespace app {

reports::ExportResult exportOneAtATime(const std::filesystem::path& officeDir, const reports::ExportEnv& env) {
  // A lock that cannot be had at all (a folder that takes no new file) is
  // no reason to wait: the export then meets the same folder and says so.
  platform::OfficeLock one(officeDir, platform::OfficeLock::Export, platform::OfficeLock::Wait::UntilFree);
  return reports::exportAppointments(env);
}

}  // namespace app
