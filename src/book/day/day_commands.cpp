// Function-key commands of the day schedule screen whose own screens come
// with later parts of the appointment book.
#include "book/day/day_commands.h"

#include "book/overview/overview_screens.h"
#include "ui/not_installed.h"

namespace book {

void showOverview(DaySession& s) { overviewAllProviders(OverviewEnv{s.env.tk, s.env.store, s.env.run}); }

bool pickClient(DaySession& s, int, int) {
  ui::commandNotInstalled(s.env.tk, "F4 Chg client");
  return false;
}

void findNextAppt(DaySession& s) {
  ui::commandNotInstalled(s.env.tk, "F5 Find appt");
  s.redrawGrid = false;
}

void makeNotAvailable(DaySession& s) { ui::commandNotInstalled(s.env.tk, "F6 Make NA"); }
void makeAppointment(DaySession& s) { ui::commandNotInstalled(s.env.tk, "F7 Make appt"); }
void deleteAppointment(DaySession& s) { ui::commandNotInstalled(s.env.tk, "F8 Del appt"); }
void showServiceList(DaySession& s) { ui::commandNotInstalled(s.env.tk, "F9 Services"); }
void clientAppointmentsMenu(DaySession& s) { ui::commandNotInstalled(s.env.tk, "F10 Special"); }

}  // namespace book
