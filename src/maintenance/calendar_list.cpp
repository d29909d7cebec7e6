/*
 * Shows the calendar keys in pages of columns and, when asked, lets the arrow keys pick one. All
 * keys are read once at the start, and the pointer is just a 1-based entry number into that list.
 * One function turns the number into page, row and column, another works out where an arrow leads,
 * and the loop redraws a page only when the page number changes. The screen found at the start is
 * put back at the end.
 */
#include "maintenance/calendar_list.h"

#include <string>
#include <vector>

#include "platform/cp437.h"

namespace maintenance {
namespace {

namespace keys = ui::keys;
namespace cp = platform::cp437;

constexpr std::uint8_t ListColours = ui::MakeAttribute(0, 15);
constexpr std::uint8_t DeletedColours = ui::MakeAttribute(1, 15);

std::vector<std::string> allKeys(records::RecordFile& calendars) {
  std::vector<std::string> keys;
  calendars.forEachInKeyOrder([&](const records::RecordView& r) {
    keys.push_back(calendars.keyOf(r));
    return true;
  });
  return keys;
}

// Clears all 25 rows, the status line among them, so the caller must write that line again after
// each page.
void drawPage(ui::Toolkit& tk, const std::vector<std::string>& keys, int page) {
  for (int r = 1; r <= 25; ++r) tk.PutText(std::string(80, ' '), r, 1, ListColours);
  const int first = page * ListPageSize + 1;
  const int last = std::min(static_cast<int>(keys.size()), first + ListPageSize - 1);
  for (int k = first; k <= last; ++k) {
    const std::string& key = keys[static_cast<std::size_t>(k - 1)];
    const ListPlace at = listPlace(k);
    // The ninth key character is the deletion mark; it is not shown, only turned into the colour.
    const bool deleted = key.size() >= 9 && key[8] == '*';
    // The leading blank is the pointer's cell. With eight key characters and the rule, an entry
    // fills the ten cells between columns.
    tk.PutText(" " + key.substr(0, 8) + cp::LightVertical, at.row, at.column, deleted ? DeletedColours : ListColours);
  }
}

}  // namespace

// Entries run down a column first, then across. Entry 30 stands at row 6, column 11 of page 0;
// entry 193 opens page 1.
ListPlace listPlace(int entry) {
  const int k = entry - 1;
  const int onPage = k % ListPageSize;
  return {k / ListPageSize, onPage % ListRows + 1, 1 + 10 * (onPage / ListRows)};
}

// Left and Right step a whole column, and any move may cross into another page. With 30 entries,
// Right from 6 reaches 30, but from 7 it gives nothing.
std::optional<int> moveInList(int entry, int count, ListMove move) {
  switch (move) {
    case ListMove::Down: return entry < count ? std::optional(entry + 1) : std::nullopt;
    case ListMove::Up: return entry > 1 ? std::optional(entry - 1) : std::nullopt;
    case ListMove::Right: return entry + ListRows <= count ? std::optional(entry + ListRows) : std::nullopt;
    case ListMove::Left: return entry > ListRows ? std::optional(entry - ListRows) : std::nullopt;
  }
  return std::nullopt;
}

std::optional<double> CalendarList(MaintSession& s, bool select) {
  ui::Toolkit& tk = s.tk();
  const std::vector<std::string> keys = allKeys(s.pair);
  const int count = static_cast<int>(keys.size());
  // At least one page, so an empty list without selection still shows a blank page and waits for a
  // key.
  const int pages = std::max(1, (count + ListPageSize - 1) / ListPageSize);
  ui::ScreenBuffer saved;
  tk.SaveScreen(saved);
  std::optional<double> picked;

  if (!select) {
    for (int page = 0; page < pages; ++page) {
      drawPage(tk, keys, page);
      tk.PressAnyKey();
    }
  } else if (count > 0) {
    const std::string arrows = count > ListRows ? "\x1A,\x1B," : "";
    int entry = 1;
    // Matches no page, so the first pass draws.
    int shownPage = -1;
    for (;;) {
      const ListPlace at = listPlace(entry);
      if (at.page != shownPage) {
        shownPage = at.page;
        drawPage(tk, keys, shownPage);
        tk.ShowStatusLine(arrows + "\x18,\x19=select   ENTER=accept   Esc=exit");
        tk.PutText("**Deleted**", 25, 4, ui::MakeAttribute(1, 4));
      }
      tk.PutText(std::string(1, cp::RightTriangle), at.row, at.column, ListColours);
      const ui::Key key = tk.ReadKey();
      std::optional<int> to;
      if (key == keys::Enter) {
        if (const records::Step found = s.pair.find(keys[static_cast<std::size_t>(entry - 1)].substr(0, 8)))
          picked = found.record.number();
        break;
      }
      if (key == keys::Esc) {
        // Emptied so that this Esc ends the list alone and is not left for the caller to find.
        tk.LastKey = keys::None;
        break;
      }
      if (key == keys::Down) to = moveInList(entry, count, ListMove::Down);
      else if (key == keys::Up) to = moveInList(entry, count, ListMove::Up);
      else if (key == keys::Right) to = moveInList(entry, count, ListMove::Right);
      else if (key == keys::Left) to = moveInList(entry, count, ListMove::Left);
      if (!to) {
        tk.Bell();
        continue;
      }
      // The old pointer is wiped by hand, because a move within the page does not redraw it.
      tk.PutText(" ", at.row, at.column, ListColours);
      entry = *to;
    }
  } else {
    drawPage(tk, keys, 0);
    tk.PressAnyKey();
  }
  tk.RestoreScreen(saved);
  return picked;
}

}  // namespace maintenance
