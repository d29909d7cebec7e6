#pragma once
// Which field of a file of another layout fills which field of the current
// layout, and how a value is fitted to its new field. The older layouts of
// CLIENTS (narrower names and classifications) and PROVIDER (one start and
// one end per schedule) keep their field-by-number mapping; a file of any
// other layout (a peer's extra column, a wider number) is matched by field
// name, and what has no field of that name is left to the kept original.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dbase/record_layer.h"
#include "records/schemas.h"

namespace records {

struct FieldCopy {
  int from = 0;      // old field number
  int toNumber = 0;  // new field number
  SchemaField to;
};

std::vector<FieldCopy> ReshapePlan(char kind, const std::vector<dbase::DbFieldInfoResult>& oldFields);

// The value as the new field stores it, or nothing when it would lose
// something: text longer than the field, a number with a fraction or too
// many digits, a date that is no date.
std::optional<std::string> FitValue(std::string_view value, const SchemaField& to);

}  // namespace records
