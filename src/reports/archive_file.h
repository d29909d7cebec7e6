#pragma once
// The archive of deleted appointments: "AD" + MMDDYY of the cut-off date,
// either a dBASE record file of kind D or a text file of 55-character lines
// (.ASC). The archive is built whole under a side name, flushed and renamed
// into place, so after a crash it is either absent or complete.
#include <string>
#include <vector>

#include "records/record_files.h"
#include "reports/appointment_fields.h"

namespace reports {

// "AD123193" for 12/31/93.
std::string archiveBaseName(dates::PackedDate cutOff);

// The text archive: one line per appointment, each ended by CR LF.
std::string archiveText(const std::vector<AppointmentFields>& rows);

// Writes the archive of the configured kind ("D": record file, any other:
// text). False when nothing could be archived; the failure has been shown
// (an existing record-file archive of that name is refused; an existing
// text archive keeps its lines and gets the new ones after them).
bool writeArchive(records::RecordFiles& files, const std::string& exportType, dates::PackedDate cutOff,
                  const std::vector<AppointmentFields>& rows);

}  // namespace reports
