#pragma once
// The client listing: every named folder in name order, to the printer, the
// screen or a disk file, with a page header, page breaks per channel, a
// SELECT box on a key (Continue, Restart, Quit) and "Total records = ".
#include <memory>
#include <string>
#include <vector>

#include "platform/printer.h"
#include "records/record_files.h"
#include "settings/run_state.h"
#include "ui/output_channel.h"
#include "ui/toolkit.h"

namespace clients {

struct ListingEnv {
  ui::Toolkit& tk;
  records::RecordFiles& files;
  const settings::RunState& run;   // workingDate
  platform::Printer& printer;
};

// The chosen output and its lines per page.
struct ListingOutput {
  std::unique_ptr<ui::OutputChannel> channel;
  int linesPerPage = 0;
};

// "OUTPUT TO:" Printer (60 lines a page, after the printer-ready test),
// Screen (23) or Disk file (a name of 3-25 characters, in the office
// directory; no page breaks). No channel when the user gave up (LastKey Esc).
ListingOutput OutputChooser(const ListingEnv& env);

void ClientListing(const ListingEnv& env);

// The layout, for the listing and its tests.
std::vector<std::string> listingHeader(const std::string& today, int page);
// One client's line from the raw fields (dates as stored).
std::string listingLine(const std::string& lastName, const std::string& firstName, const std::string& number,
                        const std::string& homePhone, const std::string& lastAppt, const std::string& nextAppt);
// The same line added to the end of out.
void appendListingLine(std::string& out, std::string_view lastName, std::string_view firstName,
                       std::string_view number, std::string_view homePhone, std::string_view lastAppt,
                       std::string_view nextAppt);

}  // namespace clients
