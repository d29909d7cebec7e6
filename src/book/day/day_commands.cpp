// Function-key commands of the day schedule screen that open screens of
// their own; those whose screens are not in this build yet say so.
#include "book/day/day_commands.h"

#include <string_view>

#include "book/overview/overview_screens.h"
#include "ui/not_installed.h"

namespace book {

namespace {

DayNext notInstalled(DaySession& s, std::string_view command, DayNext next = DayNext::RedrawGrid) {
  ui::commandNotInstalled(s.env.tk, command);
  return next;
}

}  // namespace

DayNext showOverview(DaySession& s) {
  overviewAllProviders(OverviewEnv{s.env.tk, s.env.store, s.env.run});
  return DayNext::RedrawGrid;
}

bool pickClient(DaySession& s, int, int) {
  notInstalled(s, "F4 Chg client");
  return false;
}

DayNext clientAppointmentsMenu(DaySession& s) { return notInstalled(s, "F10 Special"); }

}  // namespace book
