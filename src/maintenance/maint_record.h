#pragma once
// One maintenance file open as the maintenance pair, and the routines every
// maintenance screen shares on it: show the current record in the form,
// move and find by index, save a new or changed record.
#include <string>

#include "maintenance/maint_env.h"
#include "maintenance/maint_file.h"

namespace maintenance {

struct MaintSession {
  MaintSession(const MaintenanceEnv& e, const MaintFile& f);

  MaintenanceEnv env;
  const MaintFile& file;
  records::RecordFile& pair;  // the file's pair, open while the session runs
  std::string fileName;   // PROVIDER.DBF (PROVIDER.DBS with sample data)
  int fieldCount = 0;
  int recordLength = 0;
  double recordCount = 0; // when the pair was opened
  double CurrentMaintRecord = 0;  // the record shown, or to be shown next
  records::Record shown;  // as read or saved last; empty before the first
  bool deleted = false;   // calendars: the record shown is marked deleted

  ui::Toolkit& tk() { return env.tk; }
  records::RecordFiles& files() { return env.files; }
  ui::FormTable& form() { return env.form; }
};

// Loads the file's form into the form table (values empty).
void LoadMaintForm(MaintSession& s);

// Reads CurrentMaintRecord as the record shown and every field into the
// form values. False when the read failed (reported).
bool ShowMaintRecord(MaintSession& s);

// -2 first, -1 previous, 1 next, 2 last. Past either end: "End of list" and
// the record shown stays current.
void MoveMaintRecord(MaintSession& s, records::Move move);

// F4: asks for a code and shows the first record whose key begins with it.
void FindMaintRecord(MaintSession& s);

// Puts the index back on the record shown, so the next move starts there.
void PositionOnShownRecord(MaintSession& s);

enum class SaveOutcome { Saved, Duplicate, EmptyKey, Failed };

// Writes the form values as a new record (appended, and then current) or
// over CurrentMaintRecord, keeping the index in step; a changed deletion
// flag of the record shown goes with it. A key held by another
// record is refused ("Duplicate index...Can't save!"), as is a new record
// with an empty key. Every form value is kept for the "=" key of the next
// form. A provider whose code changes takes its calendars along.
SaveOutcome SaveMaintRecord(MaintSession& s, bool newRecord);

}  // namespace maintenance
