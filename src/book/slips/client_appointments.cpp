/*
 * Lists, prints or marks one client's appointments. listClientAppointments writes the heading its
 * mode needs, then walks each provider's range of the table, picks the entries with the client's
 * record number, and lets the mode decide whether an entry is flagged or written as a line.
 * Provider names are printed once per run of lines, which firstOfProvider tracks. The listing
 * modes write to a channel the caller opened; after a slip the caller still has to feed the page
 * and close it.
 */
#include "book/slips/client_appointments.h"

#include <algorithm>

#include "clients/folder_text.h"
#include "dates/dates.h"
#include "platform/cp437.h"

namespace book {

namespace {

constexpr int LinesPerPage = 40;    // a form feed after this many lines
constexpr int ScreenPageLines = 18; // the screen's prompt comes at this count

void writeLine(ui::OutputChannel& out, const BookTables& tables, const ApptEntry& e, bool firstOfProvider) {
  if (firstOfProvider) {
    // The name is padded and then cut to exactly 15 characters, columns 14 to 28, well short of
    // the date at 37.
    const std::string name = tables.providerEntry(e.provider).name;
    out.tab(14).print((name + std::string(15, ' ')).substr(0, 15));
  }
  out.tab(37).print(dates::longDate(e.date)).tab(62).print(dates::minutesToDisplayTime(e.startTime)).lineEnd();
}

// The page prompt of the screen listing: true for PgDn, false for Esc.
bool morePages(ui::Toolkit& tk) {
  tk.ShowStatusLine("PgDn=see more appts    Esc=detail");
  while (true) {
    const ui::Key key = tk.ReadKey();
    if (key == ui::keys::PgDn) return true;
    if (key == ui::keys::Esc) return false;
  }
}

void startScreenPage(ui::Toolkit& tk, ui::OutputChannel& out, const settings::ConfigSettings& config) {
  const std::string blank(platform::ScreenColumns, ' ');
  // Rows 1 to 3 stay as they are, so the client line the caller put on row 1 survives every page.
  for (int r = 4; r <= 23; ++r) tk.PutText(blank, r, 1, tk.normalAttribute());
  // Two line ends from row 2 put the heading on rows 4 and 5.
  tk.SetCursor(2, 2);
  out = ui::OutputChannel::toScreen(tk);
  writeColumnHeading(out, config);
}

}  // namespace

SlipPosition slipPosition(const settings::ConfigSettings& c) {
  return SlipPosition{std::clamp(c.slipReturnRow, 1, SlipMaxRow), std::clamp(c.slipReturnCol, 1, ui::PrintWidth),
                      std::clamp(c.slipAddressRow, 1, SlipMaxRow), std::clamp(c.slipAddressCol, 1, ui::PrintWidth)};
}

void writeColumnHeading(ui::OutputChannel& out, const settings::ConfigSettings& config) {
  out.lineEnd(2);
  // The title's length moves DATE and TIME: a nine-character title puts DATE at 14 + 9 + 14 = 37,
  // the column where writeLine prints the dates.
  out.tab(14).print(clients::upperCase(config.shownProviderTitle()) + std::string(14, ' ') + "DATE" + std::string(22, ' ') + "TIME");
  out.lineEnd();
  out.tab(11).print(std::string(60, platform::cp437::LightHorizontal)).lineEnd();
}

void writeSlipHeading(ui::OutputChannel& out, const settings::ConfigSettings& config, const ClientRecord& client) {
  const SlipPosition at = slipPosition(config);
  out.tab(30).print("APPOINTMENT SCHEDULE");
  // The office block starts on line returnRow, as the alignment print shows.
  out.lineEnd(std::max(at.returnRow - 1, 0));
  for (const std::string& line : config.shownOfficeInfo()) out.tab(at.returnCol).print(line).lineEnd();
  out.lineEnd(std::max(at.addressRow - at.returnRow - 4, 0));
  out.tab(at.addressCol).print(clients::trimRight(client.field(3)) + " " + clients::trimRight(client.field(2)));
  out.tab(60).print("I.D.# " + client.field(1)).lineEnd();
  out.tab(at.addressCol).print(client.field(4)).lineEnd();
  out.tab(at.addressCol).print(clients::trimRight(client.field(5)) + ", " + client.field(6) + "     " + client.field(7));
  out.lineEnd();
  out.lineEnd(std::max(20 - at.addressRow, 0));
  out.tab(11).print(config.shownSlipMessage1()).lineEnd();
  out.tab(11).print(config.shownSlipMessage2()).lineEnd();
  writeColumnHeading(out, config);
}

ListingResult listClientAppointments(const SlipEnv& env, ListingMode mode, const ClientRecord& client,
                                     ui::OutputChannel* out) {
  ListingResult result;
  BookTables& store = env.store;
  const PackedDate today = env.run.workingDate;
  const bool printing = mode == ListingMode::printSlip || mode == ListingMode::flaggedSlip;
  if (mode == ListingMode::onScreen) startScreenPage(env.tk, *out, env.config);
  if (printing) writeSlipHeading(*out, env.config, client);
  // Comes after the headings, so a screen listing without a client still shows its column heading.
  if (client.record == 0) return result;

  int lines = 0;
  for (int p = 1; p <= store.providerCount(); ++p) {
    const ProviderEntry& provider = store.providerEntry(p);
    if (provider.lastAppt == 0) continue;
    bool firstOfProvider = true;
    for (int k = provider.firstAppt; k <= provider.lastAppt; ++k) {
      const ApptEntry& e = store.entry(k);
      if (e.clientRecord != client.record) continue;
      // Set before the date and flag tests, so a flagged slip can report appointments although it
      // printed none of them.
      result.clientHadAppointments = true;
      // Each continue in the switch goes on to the next table entry, not to code after the switch.
      switch (mode) {
        case ListingMode::setPrintLater:
        case ListingMode::clearPrintLater:
          store.setApptFlags(k, PrintLaterFlag, mode == ListingMode::setPrintLater);
          continue;
        case ListingMode::flaggedSlip:
          if (!(e.date > today && e.printLater())) continue;
          writeLine(*out, store, e, firstOfProvider);
          firstOfProvider = false;
          // Polled after each printed line, so a key press stops a long run between lines and
          // stays in LastKey for the caller.
          if (env.tk.keyWaiting()) {
            env.tk.LastKey = env.tk.ReadKey();
            result.stopped = true;
            return result;
          }
          if (++lines > LinesPerPage) {
            out->formFeed();
            lines = 0;
          }
          continue;
        case ListingMode::onScreen:
        case ListingMode::printSlip:
          if (++lines > LinesPerPage) {
            out->formFeed();
            lines = 0;
          }
          // The prompt comes before the 18th line, so the first screen shows 17. The waiting line
          // is then written with the count back at 0, so later screens hold 18.
          if (mode == ListingMode::onScreen && lines == ScreenPageLines) {
            if (!morePages(env.tk)) {
              out->close();
              env.tk.LastKey = ui::keys::None;
              result.stopped = true;
              return result;
            }
            startScreenPage(env.tk, *out, env.config);
            lines = 0;
            // Repeats the provider's name at the top of the new page, even in the middle of that
            // provider's entries.
            firstOfProvider = true;
          }
          writeLine(*out, store, e, firstOfProvider);
          firstOfProvider = false;
          continue;
      }
    }
  }
  return result;
}

}  // namespace book
