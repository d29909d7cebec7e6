#pragma once
// The two overview screens of the day schedule: one day of every provider
// side by side, and 24 days of one provider. Each column is a provider or a
// date, each row a 30-minute slot; Enter goes back to the day screen on the
// highlighted provider or date. They only read the book.
#include <optional>

#include "book/overview/overview_marks.h"
#include "settings/run_state.h"
#include "ui/toolkit.h"

namespace book {

struct OverviewEnv {
  ui::Toolkit& tk;
  const BookTables& tables;
  // currentProvider and viewDate (changed on the way out); listDateText
  // (the F3 field starts with it and leaves it unchanged).
  settings::RunState& run;
  int client = 0;  // the day screen's client, for the openings box (0 = none)
};

// F2 of the day screen. Enter (here or in the zoom) leaves with the chosen
// provider and day in RunState; Esc puts both back. LastKey is empty
// afterwards. An opening chosen in the openings box (here or in the zoom)
// leaves with its provider and day in RunState and gives its time.
std::optional<Minutes> overviewAllProviders(const OverviewEnv& env);

// F7 inside the former, for currentProvider from viewDate.
struct ZoomExit {
  // F7: back to the all-providers view (LastKey is then F7; otherwise empty).
  bool toAllProviders = false;
  std::optional<Minutes> opening;  // as for overviewAllProviders
};
ZoomExit overviewAllAppointments(const OverviewEnv& env);

// The openings box over an overview: the opening chosen, its provider and
// day put in RunState.
std::optional<Minutes> openingsFromOverview(const OverviewEnv& env, PackedDate firstDate, int provider);

// --- shared drawing (overview_draw.cpp) ---
inline constexpr int OverviewColumns = 24;
// Screen column of column k (1-based) and screen row of slot k (0-based).
constexpr int overviewColumnAt(int k) { return 3 * k + 6; }
constexpr int overviewRowOf(int slot) { return 5 + slot; }
// Highlighted column heading: blinking black on white.
inline constexpr std::uint8_t OverviewHighlight = ui::MakeAttribute(16, 15);
inline constexpr std::uint8_t OverviewHeading = ui::MakeAttribute(7, 0);

// Row 2: the three marks and what they mean.
void drawOverviewLegend(ui::Toolkit& tk);
// The slot start times of the page at column 1 of rows 5 onward.
void drawOverviewTimes(ui::Toolkit& tk, const OverviewPage& page);
// PgDn to the evening page, PgUp to the day page; false (with the error
// tone) when that page is on view already.
bool turnOverviewPage(ui::Toolkit& tk, bool& evening, ui::Key key);
// Column k's marks.
void drawOverviewColumn(ui::Toolkit& tk, int k, const SlotColumn& column, const OverviewPage& page);

}  // namespace book
