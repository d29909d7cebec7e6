#include "reports/slip_runs.h"

#include <string>
#include <vector>

#include "book/slips/client_appointments.h"
#include "dates/dates.h"
#include "reports/report_screen.h"
#include "ui/boxes.h"
#include "ui/failure/device_checks.h"
#include "ui/output_channel.h"
#include "ui/popup_menu.h"

namespace reports {

namespace {

namespace keys = platform::keys;

book::SlipEnv slipEnv(const ReportEnv& env) { return book::SlipEnv{env.tk, env.store, env.config, env.run}; }

void oneClient(const ReportEnv& env) {
  ui::Toolkit& tk = env.tk;
  if (env.client.record == 0) {
    tk.ErrorTone();
    if (!env.findClient || !env.findClient()) {
      tk.LastKey = keys::None;
      return;
    }
  }
  book::ClientRecord client;
  if (!book::readClientRecord(env.files, env.client.record, client)) return;
  ui::OutputChannel out = ui::OutputChannel::toPrinter(env.printer, ui::PrintWidth);
  clearReportArea(tk);
  ui::MessageBox(tk, "Printing ...", {.wait = -1, .save = false});
  tk.present();
  book::listClientAppointments(slipEnv(env), book::ListingMode::printSlip, client, &out);
  out.formFeed();
  if (!out.close()) ui::reportOutputFailure(tk, out);
}

// The print-later flags of the whole book, to put back when a run is
// restarted: every flag cleared by the run returns, and changes made before
// the run that are not saved yet are kept.
std::vector<bool> printLaterFlags(const book::BookTables& t) {
  std::vector<bool> flags;
  for (int i = 1; i < t.apptCount(); ++i) flags.push_back(t.entry(i).printLater());
  return flags;
}
void restorePrintLater(book::BookTables& t, const std::vector<bool>& flags) {
  for (int i = 1; i < t.apptCount(); ++i)
    if (t.entry(i).printLater() != flags[static_cast<std::size_t>(i - 1)])
      t.setApptFlags(i, book::PrintLaterFlag, flags[static_cast<std::size_t>(i - 1)]);
}

void flagged(const ReportEnv& env) {
  ui::Toolkit& tk = env.tk;
  book::Store& store = env.store;
  clearReportArea(tk);
  drawReportTitle(tk, "RIX / LIST APPOINTMENTS", env.config.shownOfficeName());
  if (!ui::CheckPrinterReady(tk, env.printer, "1").empty()) return;
  ui::MessageBox(tk, "Printing ...", {.wait = -1, .save = false});
  tk.present();

  const std::vector<bool> before = printLaterFlags(store);
  // The flags the run clears are one change; a run that fails takes them
  // all back. Undo does not bring back flags of slips that were printed.
  book::BookChange change(store, "slip run", false);
  // The job starts with the first slip, so a run that finds nothing flagged
  // sends no empty job to the spooler.
  std::optional<ui::OutputChannel> out;
  bool found = false;
  bool completed = true;
  book::ClientRecord client;
  const dates::PackedDate today = env.run.workingDate;
  for (int d = 1; d < store.apptCount(); ++d) {
    const book::ApptEntry& e = store.entry(d);
    // Blocks carry no client; entries of providers not loaded stay as they
    // are. A slip lists the appointments after today only, so a flag on an
    // earlier one alone would print a slip that lists nothing.
    if (!e.printLater() || e.clientRecord <= 0 || e.provider > store.providerCount() || !(e.date > today)) continue;
    found = true;
    if (!book::readClientRecord(env.files, e.clientRecord, client)) continue;
    if (!out) out = ui::OutputChannel::toPrinter(env.printer, ui::PrintWidth);
    tk.LastKey = keys::None;
    const book::ListingResult listed =
        book::listClientAppointments(slipEnv(env), book::ListingMode::flaggedSlip, client, &*out);
    if (listed.stopped) {
      ui::ScreenBuffer saved;
      tk.SaveScreen(saved);
      const ui::MenuResult menu = ui::PopupMenu(tk, 17, 35, {"SELECT", "Continue", "Restart"});
      tk.RestoreScreen(saved);
      // Continue ends the run keeping the flags cleared so far; Restart and
      // Esc put every flag back as it was before the run.
      if (menu.choice != 1) {
        restorePrintLater(store, before);
        tk.LastKey = keys::None;
      }
      out->formFeed();
      completed = false;
      break;
    }
    book::listClientAppointments(slipEnv(env), book::ListingMode::clearPrintLater, client, nullptr);
    out->formFeed();
  }
  if (out && !out->close()) {
    // Nothing reached the printer: the flags go back so the slips can be
    // printed another time, and the book is not written.
    restorePrintLater(store, before);
    ui::reportOutputFailure(tk, *out);
    return;
  }
  change.commit();
  if (!found) {
    tk.ErrorTone();
    ui::MessageBox(tk, "No appointments found flagged for `Print later'", {.wait = 0, .save = false});
    return;
  }
  if (completed) store.saveBook();
}

}  // namespace

void printSlipRun(const ReportEnv& env, SlipRun run) {
  ui::Toolkit& tk = env.tk;
  clearReportArea(tk);
  drawReportTitle(tk, "RIX / PRINT APPOINTMENTS", env.config.shownOfficeName());
  if (run == SlipRun::OneClient) {
    if (!ui::CheckPrinterReady(tk, env.printer, "1").empty()) return;
    oneClient(env);
  } else {
    flagged(env);
  }
}

}  // namespace reports
