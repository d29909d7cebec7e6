#pragma once
// A paged form over a text file of one value per line (the configuration
// file): 21 rows a page, PgUp/PgDn between pages, F10 saves, Esc leaves the
// file untouched.
#include <functional>
#include <string>
#include <vector>

#include "ui/forms/form_table.h"
#include "ui/toolkit.h"

namespace ui {

// Optional steps around the file, for a caller that must not show or store
// some value as it is (a password hash): afterRead runs once the file's lines
// are the row values; beforeSave runs at F10 and may bring row values into
// range (the page is drawn again to show them); beforeWrite gets the lines
// about to be written (trailing blanks removed, one per row) and may change
// them.
struct SettingsListHooks {
  std::function<void(FormTable&)> afterRead;
  std::function<void(FormTable&)> beforeSave;
  std::function<void(std::vector<std::string>&)> beforeWrite;
};

// Edits rows 1 ... count of the form (the caller has laid them out) with the
// values read from fileName, one whole line each (rows past the end of the
// file stay blank). After F10 shows "Saving.." (the box stays up) and rewrites
// the file completely (new file, flushed, renamed over the old), lines ended
// by CR LF. Returns true when the file was written (F10), false after Esc.
// A file that cannot be written is said in an error box with its DOS/BASIC
// number (61 a full disk, 70 not writable); the file stays as it was and the
// editing goes on with the typed values. A file that cannot be read throws
// platform::PlatformError.
bool EditSettingsList(Toolkit& tk, FormTable& form, const std::string& fileName, int count,
                      const SettingsListHooks& hooks = {});

}  // namespace ui
