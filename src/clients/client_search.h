#pragma once
// The search of one folder field for a text (F5 in the folder), in record
// order, with "Repeat search" going on after the folder found last.
#include <string>

#include "clients/folder_env.h"

namespace clients {

// Kept for the whole run, so "Repeat search" continues an earlier search.
struct SearchState {
  std::string SearchText;  // upper case, trailing blanks removed
  int field = 0;           // client field searched
};

// Returns with the folder found loaded (true) or the current client
// unchanged (false).
bool SearchClients(const FolderEnv& env, SearchState& search);

}  // namespace clients
