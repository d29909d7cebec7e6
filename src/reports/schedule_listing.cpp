/*
 * Asks for a date and, for a single provider, a code, then sends the day's schedule to the printer
 * as one job. The pages themselves are written by printProviderSchedule; the loop here picks the
 * provider, acts on the result and ejects the paper where a day was empty or broken off. The date
 * entered stays in the run state, while the current provider is moved along during printing and
 * put back after the job is closed.
 */
#include "reports/schedule_listing.h"

#include <algorithm>
#include <string>

#include "clients/folder_text.h"
#include "dates/dates.h"
#include "reports/report_screen.h"
#include "reports/schedule_page.h"
#include "ui/boxes.h"
#include "ui/failure/device_checks.h"
#include "ui/fields/fields.h"
#include "ui/output_channel.h"
#include "ui/popup_menu.h"

namespace reports {

namespace {

namespace keys = platform::keys;

// The one provider to print: its number, or 0 after Esc.
int askProvider(const ReportEnv& env) {
  ui::Toolkit& tk = env.tk;
  tk.ShowStatusLine("");
  const std::string question = "ENTER CODE FOR " + env.config.shownProviderTitle() + ": (";
  // The field goes between the parentheses (column 51 for a title of nine
  // letters), so a shorter or longer title is not overwritten.
  const int fieldColumn = std::min(24 + static_cast<int>(question.size()), platform::ScreenColumns - 4);
  while (true) {
    tk.PutText(question + "    )", 8, 24, tk.normalAttribute());
    tk.SetCursor(8, fieldColumn);
    const ui::FieldResult field = ui::EditTextField(tk, 1, 4, "", "    ", false);
    const std::string code = clients::upperCase(clients::trimRight(field.text));
    if (field.key == keys::Esc) {
      tk.LastKey = keys::None;
      return 0;
    }
    // Case and trailing blanks do not count on either side, so "ab" typed finds a stored "AB "; of
    // two providers with one code the lower number is taken.
    for (int p = 1; p <= env.store.providerCount(); ++p)
      if (clients::upperCase(clients::trimRight(env.store.providerEntry(p).code)) == code) return p;
    tk.ErrorTone();
    tk.PutText(" UNKNOWN CODE! ", 14, 33, ui::MakeAttribute(0, 7));
    tk.WaitKeyOrTimeout(2);
    tk.PutText(std::string(15, ' '), 14, 33, tk.normalAttribute());
  }
}

// Continue prints the interrupted provider again from its header, Restart goes back to the first
// one, and Quit ends the job with what has been sent.
enum class BreakChoice { Continue, Restart, Quit };

// A key pressed during the all-providers run.
BreakChoice askAfterBreak(ui::Toolkit& tk) {
  // Takes the key that broke the run off, so that the menu does not get it as an answer.
  tk.ReadKey();
  ui::ScreenBuffer saved;
  tk.SaveScreen(saved);
  const ui::MenuResult menu =
      ui::PopupMenu(tk, 17, 35, {"SELECT", "Continue", "Restart"}, {.statusLine = "Esc=return to menu"});
  tk.RestoreScreen(saved);
  if (menu.choice == 1) return BreakChoice::Continue;
  if (menu.choice == 2) return BreakChoice::Restart;
  tk.LastKey = keys::None;
  return BreakChoice::Quit;
}

}  // namespace

void printScheduleListing(const ReportEnv& env, ScheduleScope scope) {
  ui::Toolkit& tk = env.tk;
  settings::RunState& run = env.run;
  const int keptProvider = run.currentProvider();
  clearReportArea(tk);
  drawReportTitle(tk, "RIX / LIST APPOINTMENTS", env.config.shownOfficeName());

  tk.PutText("ENTER DATE TO LIST: ", 6, 24, tk.normalAttribute());
  tk.SetCursor(6, 44);
  const std::string offered = run.listDateText.empty() ? dates::screenDate(run.workingDate) : run.listDateText;
  const ui::FieldResult field = ui::EditDateField(tk, offered, false);
  if (!field.completed()) {
    tk.LastKey = keys::None;
    return;
  }
  const std::string& date = field.text;
  run.listDateText = date;
  // Both dates are set before the provider question, so Esc there leaves them changed; Esc at the
  // date field above changes neither.
  run.setViewDate(dates::packDate(date));
  const std::string listingYmd = dates::screenDateToRecordDate(date);
  const ScheduleLayout layout = scheduleLayout(env.config);

  int only = 0;
  if (scope == ScheduleScope::OneProvider) {
    only = askProvider(env);
    if (only == 0) return;
  } else {
    tk.ShowStatusLine("Press any key to abort printing");
  }

  if (!ui::CheckPrinterReady(tk, env.printer, "1").empty()) return;
  ui::OutputChannel out = ui::OutputChannel::toPrinter(env.printer, ui::PrintWidth);
  clearReportArea(tk);
  ui::MessageBox(tk, "Printing...", {.wait = -1, .save = false});
  tk.present();

  // One buffer serves all lookups: each read overwrites the last, so a record has to be used up
  // before the next is asked for. It, layout and office are held by reference and must outlive the
  // loop.
  book::ClientRecord client;
  const std::string office = env.config.shownOfficeName();
  ScheduleInput in{env.store, layout, office, run.viewDate(), listingYmd,
                   [&](int record) -> const book::ClientRecord* {
                     return book::readClientRecord(env.files, record, client) ? &client : nullptr;
                   },
                   nullptr};
  // A single provider's run leaves this empty and cannot be broken off by a key.
  if (scope == ScheduleScope::AllProviders) in.breakRequested = [&tk] { return tk.keyWaiting(); };

  const int first = only != 0 ? only : 1;
  const int last = only != 0 ? only : env.store.providerCount();
  for (int p = first; p <= last;) {
    run.setCurrentProvider(p);
    const ScheduleResult result = printProviderSchedule(out, in, p);
    // One provider asked for gets its page even when empty; the all-providers
    // run leaves out providers without appointments that day.
    if (result == ScheduleResult::NoEntries && only != 0) out.formFeed();
    if (result != ScheduleResult::BrokenOff) {
      ++p;
      continue;
    }
    const BreakChoice choice = askAfterBreak(tk);
    // Whatever was chosen, the part-printed page is ejected first, so the next header starts on a
    // fresh sheet.
    out.formFeed();
    if (choice == BreakChoice::Quit) break;
    if (choice == BreakChoice::Restart) p = first;
  }
  if (!out.close()) ui::reportOutputFailure(tk, out);
  run.setCurrentProvider(keptProvider);
}

}  // namespace reports
