#pragma once
// Print listing: every record of a maintenance file in index order on the
// 132-column printer, under a heading of the field names.
#include <string>
#include <vector>

#include "maintenance/maint_record.h"
#include "ui/output_channel.h"

namespace maintenance {

struct ListingField {
  std::string name;
  int width;
};

// The heading line: for each field a blank and its name, padded to the
// field's width when that is wider.
std::string listingHeading(const std::vector<ListingField>& fields);
// A record's line: for each field a blank and its stored text, padded to the
// name's length when that is longer. The deletion flag is not printed.
std::string listingLine(const std::vector<ListingField>& fields, const std::string& record);

// The whole listing through a channel: heading, a rule of 130 "_", one line
// per record in index order (records marked deleted included), a form feed.
void writeListing(MaintSession& s, ui::OutputChannel& out);

// The menu item: asks for the printer, then prints.
void PrintListing(MaintSession& s);

}  // namespace maintenance
