/*
 * Passes the session's open pair to the record files, which do the work.
 */
#include "maintenance/remove_deleted.h"

namespace maintenance {

void RemoveDeleted(MaintSession& s) { s.files().RemoveDeletedRecords(s.pair); }

}  // namespace maintenance
