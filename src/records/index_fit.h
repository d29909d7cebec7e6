#pragma once
// When an index can be trusted beside its data file. The record files
// rebuild an index that fails these at open; the office check reports it.
#include <string_view>

#include "dbase/record_layer.h"

namespace records {

// What opening an index can find wrong with the index itself; rebuilding it
// from its data file mends every one of them.
bool isIndexDamage(int code);

// An index that opens but does not fit its data file of `records` records:
// another key (NotNdx); entries for records the file does not hold, as a
// stale copy or a cut file leaves, or fewer entries than records, as records
// another program appended leave (BadRecordNumber). Every record has one
// entry, but a unique index justBuilt leaves out each key an earlier record
// has. Ok when it fits.
int indexFitsData(std::string_view baseName, const dbase::NdxInfoResult& index, double records, bool justBuilt);

}  // namespace records
