// The all-providers overview: one day, a column per provider (24 to a
// screen), day and evening pages.
#include <algorithm>
#include <string>

#include "book/overview/overview_screens.h"
#include "dates/dates.h"
#include "platform/cp437.h"
#include "ui/fields/fields.h"

namespace book {

namespace {

namespace keys = ui::keys;

// The highlighted provider is RunState's currentProvider itself, so moving the highlight changes
// it at once and Enter has nothing left to save. first_ is the provider in column 1; Ins and Del
// move it by whole pages of 24.
class AllProviders {
 public:
  explicit AllProviders(const OverviewEnv& env) : env_(env), tk_(env.tk), run_(env.run) {
    // Provider 24 opens the page that starts at 1, provider 25 the page that starts at 25.
    first_ = run_.currentProvider() > OverviewColumns ? OverviewColumns + 1 : 1;
  }

  std::optional<Minutes> run();

 private:
  // The last page may be short: with 30 providers and first_ at 25 this gives 30, not 48.
  int last() const { return std::min(first_ + OverviewColumns - 1, env_.tables.providerCount()); }
  int columnOf(int provider) const { return provider - first_ + 1; }
  void draw();
  void drawCode(int provider, std::uint8_t attribute);
  // F3: a typed date replaces the day on view.
  void askDate();

  const OverviewEnv& env_;
  ui::Toolkit& tk_;
  settings::RunState& run_;
  int first_ = 1;
  bool evening_ = false;
};

void AllProviders::drawCode(int provider, std::uint8_t attribute) {
  // Padding to four characters keeps both halves two wide and the second substr within the string:
  // the code DR2 shows DR over 2 and a blank.
  const std::string code = (env_.tables.providerEntry(provider).code + "    ").substr(0, 4);
  const int column = overviewColumnAt(columnOf(provider));
  tk_.PutText(code.substr(0, 2), 3, column, attribute);
  tk_.PutText(code.substr(2, 2), 4, column, attribute);
}

void AllProviders::draw() {
  tk_.ClearScreen();
  tk_.SetCursor(1, 1);
  tk_.PrintCentred("OVERVIEW for " + dates::longDate(run_.viewDate()) + "...ALL PROVIDERS");
  drawOverviewLegend(tk_);
  tk_.PutText("PROV:", 3, 1, OverviewHeading);
  for (int p = first_; p <= last(); ++p) drawCode(p, OverviewHeading);
  // Painted over the plain heading. A provider outside the page would get a column number outside
  // 1 to 24, so it is not drawn.
  if (run_.currentProvider() >= first_ && run_.currentProvider() <= last()) drawCode(run_.currentProvider(), OverviewHighlight);
  const OverviewPage& page = evening_ ? OverviewEveningPage : OverviewDayPage;
  drawOverviewTimes(tk_, page);
  tk_.ShowStatusLine(std::string{platform::cp437::LeftArrow, platform::cp437::RightArrow} +
                     "=Prov  PgUp,PgDn=time  Hm,End,F3=date  F7=zoom  Ins,Del=scroll  Enter=detail");
  for (int p = first_; p <= last(); ++p) {
    // The evening page starts each column where the day page's walk of the
    // same day got to.
    const int start = evening_ ? eveningStartIndex(env_.tables, p, run_.viewDate()) : 0;
    drawOverviewColumn(tk_, columnOf(p), markColumn(env_.tables, p, run_.viewDate(), page, start), page);
  }
}

void AllProviders::askDate() {
  tk_.ShowStatusLine("Type date to view    Esc=exit");
  // The question covers the legend's right part; none of it stays beside
  // the field.
  tk_.PutText(std::string(platform::ScreenColumns - 53, ' '), 2, 54, tk_.normalAttribute());
  tk_.PutText("Enter New Date:", 2, 54, OverviewHeading);
  tk_.SetCursor(2, 70);
  const std::string start = run_.listDateText.empty() ? std::string("  /  /  ") : run_.listDateText;
  const ui::FieldResult date = ui::EditDateField(tk_, start, false);
  // A field left without completing keeps the day on view. run() redraws either way, since the
  // prompt has covered the legend and the status line.
  if (date.completed()) run_.setViewDate(dates::packDate(date.text));
  tk_.LastKey = keys::None;
}

std::optional<Minutes> AllProviders::run() {
  // Esc leaves the day screen as it was: Home, End and F3 change viewDate
  // on the way.
  const int kept = run_.currentProvider();
  const PackedDate keptDate = run_.viewDate();
  draw();
  std::optional<Minutes> opening;
  while (true) {
    const ui::Key key = tk_.ReadKey();
    if (key == keys::CtrlO || key == keys::AltO) {
      // Provider 0 looks for openings of any provider; when one is chosen, its provider replaces
      // the highlighted one.
      opening = openingsFromOverview(env_, run_.viewDate(), 0);
      if (opening) break;
      continue;
    }
    if (key == keys::Right || key == keys::Left) {
      drawCode(run_.currentProvider(), OverviewHeading);
      int p = run_.currentProvider() + (key == keys::Right ? 1 : -1);
      // The highlight wraps inside the page and never turns it: with providers 25 to 30 shown,
      // Right from 30 goes to 25 and Left from 25 to 30.
      if (p > last()) p = first_;
      if (p < first_) p = last();
      run_.setCurrentProvider(p);
      drawCode(p, OverviewHighlight);
      continue;
    }
    if (key == keys::Home || key == keys::End) {
      const auto day = key == keys::Home ? dates::previousDay(run_.viewDate()) : dates::nextDay(run_.viewDate());
      if (!day) {
        tk_.ErrorTone();
        continue;
      }
      run_.setViewDate(*day);
    } else if (key == keys::F3) {
      askDate();
    } else if (key == keys::F7) {
      const ZoomExit zoom = overviewAllAppointments(env_);
      opening = zoom.opening;
      // Enter, Esc or a chosen opening in the zoom closes this view as well. F7 there has put its
      // highlighted date in viewDate, so the draw below shows that day.
      if (!zoom.toAllProviders) break;
    } else if (key == keys::Enter) {
      break;
    } else if (key == keys::PgDn || key == keys::PgUp) {
      if (!turnOverviewPage(tk_, evening_, key)) continue;
    } else if (key == keys::Ins) {
      if (last() >= env_.tables.providerCount()) {
        tk_.ErrorTone();
        continue;
      }
      // Another provider exists at this point, so the page is full and last() + 1 is exactly 24
      // further on, as from 1 to 25.
      first_ = last() + 1;
      run_.setCurrentProvider(first_);
    } else if (key == keys::Del) {
      if (first_ <= 1) {
        tk_.ErrorTone();
        continue;
      }
      first_ = std::max(first_ - OverviewColumns, 1);
      run_.setCurrentProvider(first_);
    } else if (key == keys::Esc) {
      run_.setCurrentProvider(kept);
      run_.setViewDate(keptDate);
      break;
    } else {
      continue;
    }
    draw();
  }
  tk_.LastKey = keys::None;
  return opening;
}

}  // namespace

std::optional<Minutes> overviewAllProviders(const OverviewEnv& env) {
  // Without providers there are no columns, and Right would make a provider current that does not
  // exist.
  if (env.tables.providerCount() < 1) return std::nullopt;
  return AllProviders(env).run();
}

}  // namespace book
