#pragma once
// The find-client box: the one way a screen lets the user pick a client by
// the first letters of the last name.
#include "clients/folder_env.h"

namespace clients {

// The box sits with its top-left corner at (row, column); 0 centres it.
//
// It starts from env.client.record when that is not 0 (the caller sets it,
// for example to the client on the day screen's cursor row): that client's
// last name is the text first offered. The user types 1-20 letters and
// Enter; the first client in name order whose name begins with them is
// shown with its number and birth date, PgUp/PgDn/Up/Down/Home/End move,
// Enter picks. When no name begins with the letters, " No folder for Client
// - make one? " offers New Folder.
//
// Returns true when a client was picked (or a folder made there): it is then
// env.client, loaded into the client form. False when nothing was picked:
// LastKey is Esc when the user gave up, cleared otherwise; env.client.record
// may then hold the starting client, so callers that must keep their
// client put it back.
bool FindClientPicker(const FolderEnv& env, int row, int column);

}  // namespace clients
