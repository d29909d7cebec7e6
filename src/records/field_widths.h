#pragma once
// A record file another dBASE program wrote may hold wider character fields
// than the program's own (up to 254, or more in the two-byte form). When its
// texts fit the program's widths it is re-shaped like any other layout; when
// some are longer it is used as it stands, since a re-shape would drop what
// does not fit: every text is then read cut to the program's width, the
// index keys are made from the cut texts (so they are the keys of the same
// office with the program's widths), and a field a save leaves as it was
// keeps its stored tail.
#include <span>
#include <string_view>
#include <vector>

#include "dbase/key_expression.h"
#include "dbase/record_layer.h"
#include "records/schemas.h"

namespace records {

// The width the program reads a file's field at: the kind's own width for a
// character field of the kind's that the file holds wider, else the file's.
int ProgramWidth(char kind, std::string_view name, char type, int width);

// Whether a file's fields are the kind's, in its order and of its types,
// with only character fields wider: a layout used without a re-shape.
bool WiderTextOnly(char kind, const std::vector<dbase::DbFieldInfoResult>& fields);

// Whether a record of the file open as `file` holds a text longer than the
// program's width for its field (blanks at the end not counted).
bool HoldsLongerText(dbase::RecordLayer& layer, dbase::Handle file, char kind);

// The kind's key compiled against the file open as `file`, over its fields
// cut to the program's widths.
int CompileProgramKey(dbase::RecordLayer& layer, dbase::Handle file, char kind, std::string_view expression,
                      dbase::CompiledKey& key);

}  // namespace records
