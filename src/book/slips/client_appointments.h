#pragma once
// One client's appointments across all providers and dates: listed on the
// screen, printed as an appointment slip, or marked (print later) — the
// engine of the day screen's F10 menu and of the Print menu's slip runs.
#include <string>

#include "book/slips/client_record.h"
#include "book/store/store.h"
#include "settings/config_settings.h"
#include "settings/run_state.h"
#include "ui/output_channel.h"
#include "ui/toolkit.h"

namespace book {

enum class ListingMode {
  onScreen = 1,         // the screen, with the column heading and paging
  printSlip = 2,        // the slip heading, then every appointment
  setPrintLater = 3,    // no output; every appointment gets printLater
  clearPrintLater = 4,  // no output; every appointment loses it
  flaggedSlip = 5,      // the slip of the appointments after today that carry printLater
};

struct SlipEnv {
  ui::Toolkit& tk;
  BookTables& store;  // read, and marked through its flag operations
  const settings::ConfigSettings& config;
  const settings::RunState& run;  // workingDate
};

struct ListingResult {
  bool clientHadAppointments = false;  // at least one entry of the client was visited
  // onScreen: Esc at the page prompt. flaggedSlip: a key was pressed
  // (LastKey holds it).
  bool stopped = false;
};

// The client's appointments are the entries whose clientRecord is the
// client's record, provider by provider, in table order; record 0 (no
// client) has none, as the not-available blocks carry 0. out: the channel
// the caller opened (unused by the marking modes).
ListingResult listClientAppointments(const SlipEnv& env, ListingMode mode, const ClientRecord& client,
                                     ui::OutputChannel* out);

// The slip's position settings, kept within a printed page whatever a
// hand-edited RIX.CFG holds: rows 1 .. SlipMaxRow, columns 1 .. 80. The
// address alignment print uses the same values.
struct SlipPosition {
  int returnRow = 1, returnCol = 1, addressRow = 1, addressCol = 1;
};
inline constexpr int SlipMaxRow = 60;
SlipPosition slipPosition(const settings::ConfigSettings& config);

// The appointment slip's heading: title, office block from line returnRow,
// the client's name, number and address from line addressRow, the two
// slip messages, then the column heading.
void writeSlipHeading(ui::OutputChannel& out, const settings::ConfigSettings& config, const ClientRecord& client);
// Two empty lines, the provider title / DATE / TIME line and the rule.
void writeColumnHeading(ui::OutputChannel& out, const settings::ConfigSettings& config);

}  // namespace book
