#pragma once
// New record and View-edit over a file with a form of its own: providers
// and services. The file's description says where the two differ.
#include "maintenance/maint_record.h"

namespace maintenance {

// Blank forms, one record per F10, until Esc (or the provider limit).
void NewFormRecords(MaintSession& s);

// Browses the file in index order and edits one record at a time.
void ViewEditFormRecords(MaintSession& s);

}  // namespace maintenance
