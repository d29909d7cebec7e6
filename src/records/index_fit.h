#pragma once
// When an index can be trusted beside its data file. The record files
// rebuild an index that fails these at open; the office check reports it.
#include <optional>
#include <string_view>

#include "dbase/record_layer.h"

namespace records {

// What opening an index can find wrong with the index itself; rebuilding it
// from its data file mends every one of them.
bool isIndexDamage(int code);

// An index that opens but does not fit its data file of `records` records:
// another key (NotNdx); entries for records the file does not hold, as a
// stale copy or a cut file leaves, or fewer entries than a build makes, as
// records another program appended leave (BadRecordNumber). A build makes
// one entry per record, but a unique index leaves out each key an earlier
// record has: `keys` is then how many different keys the records hold, so
// that such an index fits as it was built instead of being rebuilt at every
// open. Without the count a unique index fits with fewer entries only when
// justBuilt. Ok when it fits.
int indexFitsData(std::string_view baseName, const dbase::NdxInfoResult& index, double records, bool justBuilt,
                  std::optional<double> keys = std::nullopt);

// Whether indexFitsData wants the count of different keys: a unique index
// holding fewer entries than the file has records.
bool wantsKeyCount(const dbase::NdxInfoResult& index, double records);

}  // namespace records
