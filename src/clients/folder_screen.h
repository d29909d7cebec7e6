#pragma once
// The client folder screen: View/edit (browse in name order, edit a page,
// blank a folder, find, search) and New Folder (add folders one after
// another), and the Folder menu's commands.
#include "clients/client_search.h"
#include "clients/folder_env.h"
#include "platform/printer.h"

namespace clients {

// View/edit: starts with the current client, or the find-client box when
// there is none; returns on Esc.
void ViewEditFolders(const FolderEnv& env, SearchState& search);

// New Folder: blank forms saved one after another until Esc; then the
// client files are closed and opened again (so the header's record count is
// on disk) and the current client is the last folder added, or the one
// current before. Returns the number of folders added.
int NewFolders(const FolderEnv& env);

// Re-index: the client index rebuilt from the client file.
void ReindexClients(const FolderEnv& env);

// The Folder menu's entry (1 View/edit, 2 New Folder, 3 Re-index, 4 List clients).
struct FolderMenuEnv {
  FolderEnv folder;
  SearchState& search;
  platform::Printer& printer;
};
void FolderCommand(const FolderMenuEnv& env, int entry);

}  // namespace clients
