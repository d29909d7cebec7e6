// Drawing shared by the two overview screens: legend, time labels, marks.
#include <string>

#include "book/overview/overview_screens.h"

#include "book/openings/openings_screen.h"
#include "dates/dates.h"
#include "platform/cp437.h"

namespace book {

namespace {

// Each result is two characters wide, None included, so a mark covers its whole cell. Columns are
// 3 apart, which leaves a blank between them.
std::string markText(SlotMark mark) {
  switch (mark) {
    case SlotMark::Available: return std::string(2, platform::cp437::FullBlock);
    case SlotMark::Partial: return std::string(2, platform::cp437::MediumShade);
    case SlotMark::Filled: return std::string(2, platform::cp437::LightShade);
    case SlotMark::None: break;
  }
  return "  ";
}

}  // namespace

void drawOverviewLegend(ui::Toolkit& tk) {
  const std::uint8_t normal = tk.normalAttribute();
  tk.PutText(markText(SlotMark::Available) + " = Avail ", 2, 40, normal);
  tk.PutText(markText(SlotMark::Partial) + " = Partial", 2, 53, normal);
  tk.PutText(markText(SlotMark::Filled) + " = Filled", 2, 68, normal);
}

void drawOverviewTimes(ui::Toolkit& tk, const OverviewPage& page) {
  for (int k = 0; k < page.slots; ++k) {
    // Slot 13 of the evening page is 17:30 plus 390 minutes, 1440, and is labelled as 720. Only
    // the label changes; markColumn works with the unshifted time.
    Minutes t = page.start + 30 * k;
    // Midnight at the end of the evening page reads like noon.
    if (t >= 24 * 60) t -= 12 * 60;
    tk.PutText(dates::minutesToDisplayTime(t), overviewRowOf(k), 1, tk.normalAttribute());
  }
}

// Any key other than PgDn counts as PgUp, so callers pass only these two. A true result means the
// flag has changed and the caller must redraw.
bool turnOverviewPage(ui::Toolkit& tk, bool& evening, ui::Key key) {
  const bool toEvening = key == ui::keys::PgDn;
  if (evening == toEvening) {
    tk.ErrorTone();
    return false;
  }
  evening = toEvening;
  return true;
}

// The page must be the one the marks were made for: a SlotColumn does not say how many of its 19
// slots are in use.
void drawOverviewColumn(ui::Toolkit& tk, int k, const SlotColumn& column, const OverviewPage& page) {
  for (int slot = 0; slot < page.slots; ++slot)
    tk.PutText(markText(column.marks[static_cast<std::size_t>(slot)]), overviewRowOf(slot), overviewColumnAt(k),
               tk.normalAttribute());
}

std::optional<Minutes> openingsFromOverview(const OverviewEnv& env, PackedDate firstDate, int provider) {
  const std::optional<Opening> o = chooseOpening(OpeningsEnv{env.tk, env.tables, firstDate, provider, env.client});
  // RunState stays as it was unless an opening is chosen.
  if (!o) return std::nullopt;
  env.run.setCurrentProvider(o->provider);
  env.run.setViewDate(o->date);
  return o->time;
}

}  // namespace book
