/*
 * Books a run of repeating appointments for the current client from the day screen. makeSeries
 * gathers the length, the rule and the count through panel prompts, then turns them into dates and
 * items. The same items go first to showSeriesPreview and then to bookSeries, so booking works
 * from the list the user saw. Esc at a prompt or in the preview returns before bookSeries is
 * reached.
 */
#include "book/series/series_screen.h"

#include <algorithm>
#include <string>

#include "book/booking/booking.h"
#include "book/booking/panel.h"
#include "dates/dates.h"
#include "platform/cp437.h"
#include "ui/boxes.h"
#include "ui/fields/fields.h"
#include "ui/help_scope.h"
#include "ui/popup_menu.h"

namespace book {

namespace {

namespace keys = platform::keys;

// With 15 rows to a page the list fills rows 7 to 21, directly above the summary on row 22.
constexpr int FirstListRow = 7;

// How often, from a menu in the panel: every 1 to 4 weeks or the first
// date's weekday of each month. Nothing on Esc.
std::optional<SeriesRule> askRule(ui::Toolkit& tk, PackedDate first) {
  const std::string monthly = "Monthly, " + weekdayOfMonthText(first);
  const ui::MenuResult r = ui::PopupMenu(tk, 9, 57, {"How often?", "1 week", "2 weeks", "3 weeks", "4 weeks", monthly},
                                         {.shadow = 0, .saveScreen = true});
  if (r.choice == 0) return std::nullopt;
  // Choices 1 to 4 equal their number of weeks, so the menu order matters; the fifth sets monthly,
  // and ruleText then ignores everyWeeks.
  if (r.choice == 5) return SeriesRule{0, true};
  return SeriesRule{r.choice, false};
}

// How many times, 1 .. 52 (fewer when the date range ends first, which the
// preview says). Nothing on Esc.
std::optional<int> askTimes(ui::Toolkit& tk) {
  std::string text = "  ";
  for (;;) {
    tk.PutText("How many times? (1-52)", 6, 57, PromptAttribute);
    tk.SetCursor(7, 65);
    const ui::FieldResult field = ui::EditNumberField(tk, 0, 2, text, false);
    if (field.key == keys::Esc) return std::nullopt;
    // A rejected entry goes back into the field on the next round, so the user can correct it.
    text = field.text;
    const int value = numberValue(text);
    if (value >= 1 && value <= MaxSeriesTimes) return value;
    tk.ErrorTone();
    flashNotice(tk, "*INVALID*", 9, 62, InvalidAttribute, OneSecond, 16);
  }
}

std::string dateText(const SeriesDate& d) {
  std::string text = dates::screenDate(d.date);
  // For a missing date, characters 3 and 4 of the screen date become dashes and four blanks stand
  // in place of the weekday.
  if (d.missing) return "    " + text.substr(0, 3) + "--" + text.substr(5);
  return std::string(dates::dayName(dates::dayOfWeek(d.date))) + " " + text;
}

std::string padded(std::string text, std::size_t width) {
  // resize cuts as well as pads, so a long text cannot run past its column.
  text.resize(width, ' ');
  return text;
}

std::string ruleText(const SeriesRule& rule, PackedDate first, int times) {
  std::string how;
  if (rule.monthly)
    how = "The " + weekdayOfMonthText(first) + " of each month";
  else
    how = rule.everyWeeks == 1 ? "Every week" : "Every " + std::to_string(rule.everyWeeks) + " weeks";
  return how + ", " + std::to_string(times) + (times == 1 ? " time" : " times") + " from " + dates::screenDate(first);
}

}  // namespace

// The outer loop draws a page and the inner one reads keys; only a real page change breaks out to
// draw again, while refused keys sound the tone and leave the screen alone.
bool showSeriesPreview(ui::Toolkit& tk, const SeriesPreview& p) {
  const std::uint8_t normal = tk.normalAttribute();
  const std::uint8_t marked = ui::MakeAttribute(14, tk.NormalColours.background);
  const int count = static_cast<int>(p.items.size());
  // Rounds up: 15 items give (15 + 14) / 15 = 1 page, 16 give 2. An empty list would give 0, so
  // max keeps one page to draw.
  const int pages = std::max(1, (count + SeriesPageRows - 1) / SeriesPageRows);
  const int free = freeDates(p.items);
  const PackedDate first = p.dates.dates.empty() ? PackedDate{} : p.dates.dates.front().date;
  int page = 0;
  for (;;) {
    tk.DrawScreenFrame("RIX / SERIES");
    tk.PutText(p.heading.substr(0, 76), 4, 3, normal);
    tk.PutText(p.rule.substr(0, 76), 5, 3, normal);
    for (int r = 0; r < SeriesPageRows; ++r) {
      const int k = page * SeriesPageRows + r;
      if (k >= count) break;
      const SeriesItem& item = p.items[static_cast<std::size_t>(k)];
      std::string number = std::to_string(k + 1);
      // Right-aligns the number in two columns, 9 becoming " 9". The min keeps the unsigned
      // subtraction from wrapping if the number ever has three digits.
      number.insert(0, 2 - std::min<std::size_t>(2, number.size()), ' ');
      // Two digits, two blanks, a 12-wide date and two blanks make 18 characters, columns 3 to 20,
      // so the state text starts at 21.
      tk.PutText(number + "  " + padded(dateText(item.when), 12) + "  ", FirstListRow + r, 3, normal);
      tk.PutText(padded(seriesStateText(p.tables, item, first), 58), FirstListRow + r, 21,
                 item.state == SeriesState::Free ? normal : marked);
    }
    std::string summary = std::to_string(free) + " of " + std::to_string(count) + " dates free";
    if (p.dates.endOfRange) summary += "; the book's dates end " + dates::screenDate(dates::LastDate);
    tk.PutText(summary, 22, 3, normal);
    if (pages > 1) {
      const std::string of = "Page " + std::to_string(page + 1) + " of " + std::to_string(pages);
      // Ends the text at column 78 whatever its length: "Page 1 of 2" has 11 characters and starts
      // at 68.
      tk.PutText(of, 22, 79 - static_cast<int>(of.size()), normal);
    }
    tk.ShowStatusLine("F10=book the free dates  PgUp,PgDn=page  Esc=book none");
    for (;;) {
      const ui::Key key = tk.ReadKey();
      if (key == keys::Esc) return false;
      if (key == keys::F10) {
        // With no free date F10 is refused, so a true result means there is at least one date to
        // book.
        if (free > 0) return true;
        tk.ErrorTone();
        continue;
      }
      if (key == keys::PgDn || key == keys::PgUp) {
        const int to = page + (key == keys::PgDn ? 1 : -1);
        if (to < 0 || to >= pages) {
          tk.ErrorTone();
          continue;
        }
        page = to;
        break;
      }
    }
  }
}

DayNext makeSeries(DaySession& s) {
  ui::Toolkit& tk = s.env.tk;
  if (const std::optional<DayNext> refused = refuseBooking(s)) return *refused;
  ui::HelpScope help(tk, "SERIES");
  const Minutes time = s.cursorRecord().rowTime;
  clearPanel(tk);
  // The booking used when the service table is empty and nothing is asked: no services, and the
  // configured increment held within MinLength and MaxLength before it is narrowed to a byte.
  NewBooking booking{0, 0, static_cast<std::uint8_t>(std::clamp(s.env.config.minIncrement, MinLength, MaxLength))};
  if (s.tables().serviceCount() > 0) {
    const std::optional<NewBooking> asked = askServicesAndLength(s, time);
    clearPanel(tk);
    if (!asked) return DayNext::RedrawGrid;
    booking = *asked;
  }
  const std::optional<SeriesRule> rule = askRule(tk, s.viewDate());
  clearPanel(tk);
  if (!rule) return DayNext::RedrawGrid;
  const std::optional<int> times = askTimes(tk);
  clearPanel(tk);
  if (!times) return DayNext::RedrawGrid;

  const clients::CurrentClient& client = s.env.client;
  const SeriesRequest request{s.provider(), time, client.record, client.firstName, client.lastName, booking};
  const SeriesDates dates = seriesDates(s.viewDate(), *rule, *times);
  const std::vector<SeriesItem> items = previewSeries(s.tables(), request, dates);
  const ProviderEntry& p = s.tables().providerEntry(s.provider());
  std::string services;
  // Row 0 means no service and is skipped; other values index ServiceTable directly.
  for (const int row : {booking.service1, booking.service2})
    if (row != 0) services += " " + trimRight(s.tables().ServiceTable[static_cast<std::size_t>(row)].code);
  const std::string heading = trimRight(client.firstName) + " " + trimRight(client.lastName) + " with " +
                              trimRight(p.name) + " (" + p.code + ") at " + trimRight(dates::minutesToDisplayTime(time)) + ", " +
                              std::to_string(booking.length) + " minutes" + (services.empty() ? "" : ":" + services);

  ui::ScreenBuffer under;
  tk.SaveScreen(under);
  // The preview struct holds references, which stay valid because the request, dates and items
  // live in this function until after the call.
  const bool book = showSeriesPreview(tk, {s.tables(), request, dates, items, heading, ruleText(*rule, s.viewDate(), *times)});
  tk.RestoreScreen(under);
  if (!book) return DayNext::RedrawGrid;
  showWorking(tk);
  // The whole series is one change: one journal entry, one undo. A change
  // the journal refuses is taken back whole, its reason shown.
  BookChange change(s.env.store, "series");
  // The change must already be open here: the store gathers steps in an open change, but journals
  // each one separately when there is none.
  const int booked = bookSeries(s.tables(), request, items);
  if (change.commit())
    ui::MessageBox(tk, std::to_string(booked) + (booked == 1 ? " appointment booked" : " appointments booked"),
                   {.wait = 2});
  clearPanel(tk);
  return DayNext::RedrawGrid;
}

}  // namespace book
