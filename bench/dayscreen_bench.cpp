// Drawing one page of the day schedule screen in a full office: 16
// providers, a full book (2798 entries), a busy day on view with groups,
// blocks, services and flags.
#include <benchmark/benchmark.h>

#include "settings/config_settings.h"
#include "settings/run_state.h"
#include "book/day/day_screen.h"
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
    store.ProviderTable.resize(17);
    store.ProviderHours.resize(17);
    for (int p = 1; p <= 16; ++p) {
      store.ProviderTable[p] = book::ProviderEntry{"DR" + std::to_string(p % 10) + " ", "Provider", 1, 0};
      store.ProviderHours[p][1] = {8 * 60, 12 * 60, 13 * 60, 17 * 60};
      book::CalendarRow row{p, dates::monthOf(run.viewDate), {}};
      for (int d = 1; d <= 31; ++d) row.dayCode[d] = 1;
      store.CalendarTable.push_back(row);
    }
    for (const char* code : {"EST", "LAB", "CON", "PHY"}) store.ServiceTable.push_back({code, " 15", "Service"});
    store.ServiceTable.insert(store.ServiceTable.begin(), book::ServiceRow{});
    store.createApptTable(book::ApptCapacity);
    store.apptCount = 1;
    store.computeProviderRanges();
    // 2798 entries spread over the providers and the summer's days; the day
    // on view of provider 9 is full from 08:00.
    int made = 0;
    for (int p = 1; p <= 16 && made < 2798; ++p)
      for (int day = 1; day <= 31 && made < 2798; ++day)
        for (int slot = 0; slot < 6 && made < 2798; ++slot, ++made) {
          const bool busy = p == 9 && day == 8;
          book::ApptEntry e;
          if (busy && slot == 3) {
            e = book::makeBlock(p, dates::makeDate(1988, 8, day), 12 * 60, 60);
          } else {
            e.provider = static_cast<std::uint8_t>(p);
            e.date = dates::makeDate(1988, 8, day);
            e.startTime = static_cast<std::int16_t>((busy ? 8 * 60 : 9 * 60) + slot * (busy ? 30 : 45));
            e.length = 30;
            e.packedName = book::packName("MARGARET", "ABBOTT");
            e.clientRecord = static_cast<std::int16_t>(made + 1);
            e.service1 = 1;
            e.service2 = slot % 2 ? 2 : 0;
            e.flags = static_cast<std::uint8_t>(slot % 3);
          }
          store.addAppt(e);
        }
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
