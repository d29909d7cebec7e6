#pragma once
// The re-index commands: the index is rebuilt under an intent naming the
// file, so a re-index cut short (its old index may be the damaged one the
// user wanted gone) is done again at the next start.
#include <string>
#include <string_view>

#include "records/record_files.h"

namespace records {

// RebuildIndex(baseName) with the intent around it. False when not built
// (the failure shown); the intent then stays for the next start.
bool ReindexByCommand(RecordFiles& files, std::string_view baseName);

// At start: rebuilds an index whose re-index an earlier run left unfinished.
// The one line to tell the user, or "" when there was none.
std::string FinishCutShortReindex(RecordFiles& files);

}  // namespace records
