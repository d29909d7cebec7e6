#pragma once
// The scan behind the field search of the client folders (F5 in the folder):
// one field of every record from a starting record on, in record order,
// through the record layer's block reader, so a search of the whole file
// costs about one pass over it. The search screen draws around it.
#include <functional>
#include <string_view>

#include "records/record_file.h"

namespace records {

// The first record from `first` to `last` (both record numbers) whose field
// number `field` contains `text`, compared in upper case (`text` as the user
// typed it, trailing blanks already removed). Date fields are compared as
// MM/DD/YY; an empty date holds no text, so a blanked folder never matches
// a non-empty text. `passed(n)` is called for each record n read without a
// match, for the running number on the screen.
//
// Returns the record found, or 0 when none matched or a read failed (shown).
double SearchClientField(RecordFile& file, double first, double last, int field, std::string_view text,
                         const std::function<void(double)>& passed);

}  // namespace records
