// Drawing one page of the day schedule screen in a full office: 16
// providers, a full book (2798 entries), a busy day on view with groups,
// blocks, services and flags.
#include <benchmark/benchmark.h>

#include "settings/config_settings.h"
#include "settings/run_state.h"
#include "book/day/day_screen.h"
#include "full_book.h"
#include "platform/environment.h"
#include "platform/fake_clock.h"
#include "platform/printer.h"
#include "platform/scripted_terminal.h"
#include "records/record_files.h"
#include "ui/forms/form_table.h"
#include "ui/toolkit.h"

namespace {

struct FullOffice {
  platform::FakeClock clock;
  platform::ScriptedTerminal term{clock};
  ui::Toolkit tk{term, clock};
  settings::RunState run;
  settings::ConfigSettings config;
  clients::CurrentClient client{12, "1012", "Margaret", "Abbott"};
  records::RecordFiles files{".", tk, false};
  book::Store store{tk, run, "."};
  platform::Environment environment{{}};
  platform::Printer printer{environment, "."};
  ui::FormTable form;
  book::DaySession session{book::DayScreenEnv{tk, store, files, run, config, client, printer, form}};

  FullOffice() {
    tk.InitScreenAndKeys();
    config.minIncrement = 15;
    config.normalStart = 8 * 60;
    config.providerTitle = "Doctor";
    run.viewDate = dates::makeDate(1988, 8, 8);
    run.currentProvider = 9;
    rixbench::fillFullBook(store, run.viewDate, run.currentProvider);
    session.hours = store.computeWorkHours(run.currentProvider, run.viewDate);
    book::drawDayFrame(session);
  }
};

void BM_DrawDayPage(benchmark::State& state) {
  FullOffice office;
  book::DaySession& s = office.session;
  const book::ViewStart v = book::computeViewStart(office.store, office.run.currentProvider, office.run.viewDate,
                                                   office.config.normalStart, s.hours);
  for (auto _ : state) {
    s.range = v.range;
    s.draw = book::DrawState{v.range.dayFirst, v.rowTime, book::NoPreviousAppt};
    book::drawDayHeader(s);
    book::drawDayGrid(s);
    book::drawDayPanel(s);
    benchmark::DoNotOptimize(office.tk.page());
  }
}
BENCHMARK(BM_DrawDayPage);

}  // namespace
