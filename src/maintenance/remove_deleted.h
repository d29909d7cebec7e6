#pragma once
// Remove deleted: the file copied without its records marked deleted, the
// copy put in place of the file and the index rebuilt.
#include "maintenance/maint_record.h"

namespace maintenance {

// Runs with the file's pair open; closes it. The copy is a side file
// (CALENEW, PROVNEW, SERVNEW): one left over from an interrupted run is
// deleted and the copy starts again. The copy replaces the data file in one
// rename, so after a crash at any moment the data file is the whole old or
// the whole new file; the index goes first and is rebuilt from the file at
// the next open when the rebuild did not finish.
void RemoveDeleted(MaintSession& s);

}  // namespace maintenance
