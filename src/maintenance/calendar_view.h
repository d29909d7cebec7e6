#pragma once
// What both calendar screens show: one provider's month as a grid of day
// cells with a typed value each, the provider's schedules beside it and the
// key legends below. The form table holds the provider code (row 1), YYMM
// (row 2) and the days 1-31 (rows 3-33); rows past the month's last day
// are no fields and stay blank.
#include <optional>
#include <string>
#include <vector>

#include "maintenance/maint_record.h"
#include "maintenance/month.h"

namespace maintenance {

enum class CalendarScreen { NewRecord, ViewEditDelete };

struct CalendarView {
  CalendarView(MaintSession& session, CalendarScreen which) : s(session), screen(which) {}

  MaintSession& s;
  CalendarScreen screen;
  std::string code;            // provider code, 4 characters in capitals
  CalendarMonth month;
  std::vector<std::string> provider;  // the provider record's fields (empty: none read)

  int days() const { return month.days(); }
  int lastDayRow() const { return days() + 2; }
  // The calendar key without its deletion flag: code + YYMM.
  std::string monthKey() const { return code + month.key(); }
};

// The box of the grid (rows 6-18, columns 4-60).
void drawGridBox(ui::Toolkit& tk);
// After a change of provider or month: the title, weekday header, day
// numbers, the form rows of the month (all values blank), the provider
// panel and the legend.
void buildMonthScreen(CalendarView& v);
void showProviderPanel(CalendarView& v);
void showLegend(CalendarView& v);
// Draws the day values of the month.
void showDayValues(CalendarView& v);

// The day values of the form as a list (index 0 = day 1) and back.
std::vector<char> dayValues(const ui::FormTable& form, int days);
void setDayValues(ui::FormTable& form, const std::vector<char>& values, int days);

// Reads the provider of a record number of the provider pair into v.provider
// (and v.code). False after a reported failure.
bool readProvider(CalendarView& v, double record);
// Seeks a provider code (4 characters, equal codes only) in the provider
// index: its record number, or nothing (122). Other failures are reported.
std::optional<double> seekProvider(CalendarView& v, const std::string& code);

}  // namespace maintenance
