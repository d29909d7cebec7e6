// The all-appointments overview: one provider over 24 consecutive days.
#include <optional>
#include <string>

#include "book/overview/overview_screens.h"
#include "dates/dates.h"
#include "platform/ascii_text.h"

namespace book {

namespace {

namespace keys = ui::keys;

// Pads a one-digit number with a blank so that headings line up and a shorter number leaves
// nothing of an older one.
std::string twoPlaces(int n) { return (n < 10 ? " " : "") + std::to_string(n); }

// Browsing moves only start_, highlighted_ and evening_; RunState's viewDate is written on
// leaving. Left and Right repaint two headings in place, while keys that change the dates or the
// page fall through to a full draw().
class AllAppointments {
 public:
  explicit AllAppointments(const OverviewEnv& env) : env_(env), tk_(env.tk), run_(env.run) {}
  ZoomExit run();

 private:
  // Date of column k (1-based); nothing past the last date of the window.
  std::optional<PackedDate> dateOf(int k) const { return dates::addDays(start_, k - 1); }
  void draw();
  void drawDate(int k, std::uint8_t attribute);

  const OverviewEnv& env_;
  ui::Toolkit& tk_;
  settings::RunState& run_;
  PackedDate start_{};
  int highlighted_ = 1;
  bool evening_ = false;
};

void AllAppointments::drawDate(int k, std::uint8_t attribute) {
  const std::optional<PackedDate> date = dateOf(k);
  if (!date) return;
  const dates::DateParts parts = dates::unpackDate(*date);
  // Column 1 lands on screen column 9 and column 24 on 78, so the two-character headings end at
  // 79.
  tk_.PutText(twoPlaces(parts.month), 3, overviewColumnAt(k), attribute);
  tk_.PutText(twoPlaces(parts.day), 4, overviewColumnAt(k), attribute);
}

void AllAppointments::draw() {
  tk_.ClearScreen();
  const std::string name = platform::trimRight(env_.tables.providerEntry(run_.currentProvider()).name);
  const std::string title = "OVERVIEW for " + name + "...ALL APPOINTMENTS";
  // The size is cast before the subtraction, which would wrap in unsigned arithmetic for a long
  // title. A 37-character title gives (80 - 37 + 1) / 2 = 22; one of 80 or more gives 0 or less
  // and starts at column 1.
  const int column = (80 - static_cast<int>(title.size()) + 1) / 2;
  tk_.PutText(title, 1, column < 1 ? 1 : column, tk_.normalAttribute());
  drawOverviewLegend(tk_);
  tk_.PutText("DATE:", 3, 1, OverviewHeading);
  for (int k = 1; k <= OverviewColumns; ++k) drawDate(k, k == highlighted_ ? OverviewHighlight : OverviewHeading);
  const OverviewPage& page = evening_ ? OverviewEveningPage : OverviewDayPage;
  drawOverviewTimes(tk_, page);
  tk_.ShowStatusLine("PgUp,PgDn=time  Ins,Del=scroll dates  F7=all providers  Enter=Detail");
  for (int k = 1; k <= OverviewColumns; ++k) {
    const std::optional<PackedDate> date = dateOf(k);
    // Dates rise with k, so once one is past the window the rest are too.
    if (!date) break;
    drawOverviewColumn(tk_, k, markColumn(env_.tables, run_.currentProvider(), *date, page), page);
  }
}

ZoomExit AllAppointments::run() {
  const PackedDate keptFirst = run_.viewDate();
  // This screen has its own background. Every way out of the loop is a break, so the kept colours
  // are put back after it.
  const ui::ColourPair keptColours = tk_.NormalColours;
  tk_.NormalColours.background = 2;
  start_ = keptFirst;
  draw();
  ZoomExit exit;
  while (true) {
    const ui::Key key = tk_.ReadKey();
    if (key == keys::CtrlO || key == keys::AltO) {
      // The openings of this provider from the highlighted date.
      exit.opening = openingsFromOverview(env_, dateOf(highlighted_).value_or(start_), run_.currentProvider());
      // openingsFromOverview has already put the provider and day in RunState, so viewDate must
      // not be set again here.
      if (exit.opening) break;
      continue;
    }
    if (key == keys::Right || key == keys::Left) {
      drawDate(highlighted_, OverviewHeading);
      // Right from 24 wraps to 1 and Left from 1 to 24. If only 10 columns have dates, Left from 1
      // goes to 24 and then steps down to 10, while Right from 10 goes to 1. The search ends
      // because column 1 is start_ itself.
      highlighted_ += key == keys::Right ? 1 : -1;
      if (highlighted_ > OverviewColumns) highlighted_ = 1;
      if (highlighted_ < 1) highlighted_ = OverviewColumns;
      // Near the end of the date window the last columns have no date.
      while (!dateOf(highlighted_)) highlighted_ = key == keys::Right ? 1 : highlighted_ - 1;
      drawDate(highlighted_, OverviewHighlight);
      continue;
    }
    if (key == keys::PgDn || key == keys::PgUp) {
      if (!turnOverviewPage(tk_, evening_, key)) continue;
    } else if (key == keys::Ins) {
      const std::optional<PackedDate> next = dateOf(OverviewColumns + 1);
      if (!next) {
        tk_.ErrorTone();
        continue;
      }
      start_ = *next;
      highlighted_ = 1;
    } else if (key == keys::Del) {
      // Goes straight back to the date the screen opened with, however many pages Ins has moved.
      start_ = keptFirst;
      highlighted_ = 1;
    } else if (key == keys::Enter || key == keys::F7) {
      run_.setViewDate(dateOf(highlighted_).value_or(start_));
      exit.toAllProviders = key == keys::F7;
      break;
    } else if (key == keys::Esc) {
      run_.setViewDate(keptFirst);
      break;
    } else {
      continue;
    }
    draw();
  }
  tk_.NormalColours = keptColours;
  return exit;
}

}  // namespace

ZoomExit overviewAllAppointments(const OverviewEnv& env) { return AllAppointments(env).run(); }

}  // namespace book
