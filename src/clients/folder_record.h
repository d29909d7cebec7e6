#pragma once
// Reading a client folder into the form, moving through the folders in name
// order, and writing the form back with its index entry.
#include "clients/folder_env.h"

namespace clients {

// The current client's record into the form (dates as MM/DD/YY) and into
// CurrentClient; the index is placed on its entry, so that a move goes on
// from this client's place in name order. False when it could not be read
// (the failure has been shown).
bool LoadClient(const FolderEnv& env);

// move: -2 first, -1 previous, 1 next, 2 last. Past either end: the error
// tone and nothing changes. True when another folder was loaded.
bool MoveClient(const FolderEnv& env, records::Move move);

// Puts the client index on the entry of a folder, as after a seek to it; a
// move past either end leaves the index outside, and the next move must go
// on from the folder still shown.
void PlaceIndexOnFolder(const FolderEnv& env, const records::RecordView& folder);

enum class SaveMode { Edit, New };

// Writes the form as the current folder (Edit) or appends it as a new one
// (New), keeping the index in step. A form without a last name is refused
// with "No name entered!" unless blanking is set (Edit only: the folder
// becomes a record of blanks that sorts first). True when written (the
// failure has been shown otherwise).
bool SaveClient(const FolderEnv& env, SaveMode mode, bool blanking = false);

// The stored form of a date row's value. An untouched value keeps the
// stored eight characters; a typed birth date takes the latest century not
// after the working date; other dates use the two-digit window.
std::string storedDate(const FolderEnv& env, int row, const std::string& value);

}  // namespace clients
