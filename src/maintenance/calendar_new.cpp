// Calendar / New record.
#include "dates/dates.h"
#include "maintenance/calendar_list.h"
#include "maintenance/calendar_screens.h"
#include "maintenance/calendar_view.h"
#include "maintenance/maint_text.h"
#include "ui/boxes.h"
#include "ui/forms/form_editor.h"
#include "ui/input_box.h"
#include "ui/popup_menu.h"

namespace maintenance {
namespace {

namespace keys = ui::keys;

// The starting month comes from the run's working date; its day is dropped, because the screen
// works by whole months.
CalendarMonth currentMonth(const settings::RunState& run) {
  const dates::DateParts today = dates::unpackDate(run.workingDate);
  return {today.year, today.month};
}

// F2: a provider by its exact code; Esc keeps the one shown.
void changeProvider(CalendarView& v) {
  ui::Toolkit& tk = v.s.tk();
  tk.ShowStatusLine("F1=help    Esc=exit");
  for (;;) {
    const std::string typed = ui::InputBox(tk, "Enter provider code", 0, 0, 1, 4, "", trimRight(v.code), true);
    if (tk.LastKey == keys::Esc) return;
    // The typed code is brought to the form v.code has, four characters in capitals, because the
    // seek accepts equal codes only.
    const std::optional<double> record = seekProvider(v, upperCase(fitted(typed, 4)));
    if (!record) {
      ui::ErrorBox(tk, "No such provider", {.wait = 2});
      continue;
    }
    // A failed read changes nothing in v, so the panel then shows the provider from before.
    readProvider(v, *record);
    showProviderPanel(v);
    return;
  }
}

// F3: a month typed as YYMM; Esc keeps the one shown.
void changeMonth(CalendarView& v) {
  ui::Toolkit& tk = v.s.tk();
  tk.ShowStatusLine("F1=help      Esc=exits");
  for (;;) {
    const std::string typed = ui::InputBox(tk, "ENTER YEAR & MONTH (YYMM)", 0, 0, 4, 4, tk.Digits, v.month.key(), true);
    if (tk.LastKey == keys::Esc) return;
    // v.month changes only when the text parses as a month; otherwise the bell sounds and the box
    // opens again with the month still shown.
    if (const std::optional<CalendarMonth> month = parseMonthKey(typed)) {
      v.month = *month;
      return;
    }
    tk.Bell();
  }
}

// Home / End: the provider before or after in code order; at either end the
// bell. The move starts from the provider shown: a failed F2 seek has left
// the index elsewhere.
void stepProvider(CalendarView& v, int move) {
  seekProvider(v, v.code);
  // Only the sign of move counts: below zero goes back one provider, anything else goes forward
  // one.
  const records::Step to = v.s.files().providers.move(move < 0 ? records::Move::Previous : records::Move::Next);
  if (to) {
    // Nothing is drawn here; the loop in NewCalendars rebuilds the screen from v on its next pass.
    readProvider(v, to.record.number());
    return;
  }
  v.s.tk().Bell();
}

// Typing the days. Returns whether the calendar is to be saved.
bool editDays(CalendarView& v) {
  ui::Toolkit& tk = v.s.tk();
  ui::FormTable& form = v.s.form();
  showDayValues(v);
  // Blanks the legend rows, columns 3 to 77, so the browsing keys do not show while days are
  // typed. buildMonthScreen draws them again afterwards.
  for (int r = 19; r <= 23; ++r) tk.PutText(std::string(75, ' '), r, 3, tk.normalAttribute());
  tk.PutText("F5 = Fill Standard", 19, 4, tk.normalAttribute());
  tk.PutText("F6 = Copy Week", 20, 4, tk.normalAttribute());
  tk.ShowStatusLine("F1=help   Enter=accept    F10=save   Esc=exit");
  for (;;) {
    bool changed = false;
    // Only the day rows are open to typing, in a 30-day month rows 3 to 32. Rows 1 and 2 belong to
    // the key and are filled by save.
    ui::EditForm(tk, form, 3, v.lastDayRow(), changed, true, 3);
    const ui::Key key = tk.LastKey;
    if (key == keys::F5 || key == keys::F6) {
      // The fill functions work on a plain list of characters, so the form is read into one,
      // changed there and written back before the redraw.
      std::vector<char> days = dayValues(form, v.days());
      if (key == keys::F5) fillStandard(days, v.month.firstWeekday(), v.days());
      else copyWeek(days, v.days());
      setDayValues(form, days, v.days());
      showDayValues(v);
      tk.ShowStatusLine("F1=help   F10=save record   Esc=exit");
    } else if (key == keys::F10) {
      return true;
    } else if (key == keys::Esc) {
      if (!changed) return false;
      tk.ErrorTone();
      ui::AskYesNo(tk, 18, 60, "Lose Changes?", true, true);
      // Choice 2 is "Yes, lose them"; any other answer keeps the typed days and saves them just as
      // F10 does.
      return tk.MenuChoice != 2;
    } else {
      tk.Bell();
    }
  }
}

// The caller looked up exists for the provider and month on screen before editing began. Editing
// touches only day rows, so the answer still fits the key written here.
void save(CalendarView& v, bool exists) {
  ui::Toolkit& tk = v.s.tk();
  if (exists) {
    ui::ErrorBox(tk, "Cannot save duplicate", {.wait = 2});
    return;
  }
  // SaveMaintRecord copies form row m to field m, and buildMonthScreen sets only the length of
  // rows 1 and 2. Without these two lines the record would not get the key of the month shown.
  v.s.form()[1].value = v.code;
  v.s.form()[2].value = v.month.key();
  SaveMaintRecord(v.s, true);
}

}  // namespace

// The loop keeps its whole state in v. Each pass redraws the month from v.code and v.month, looks
// up whether that calendar exists and then handles one key; the key handlers change v and leave
// most of the drawing to the next pass.
void NewCalendars(MaintSession& s) {
  ui::Toolkit& tk = s.tk();
  CalendarView v(s, CalendarScreen::NewRecord);
  v.month = currentMonth(s.env.run);
  tk.DrawScreenFrame("MAINTENANCE / NEW RECORD / " + s.fileName);
  drawGridBox(tk);
  {
    const records::Step first = s.files().providers.move(records::Move::First);
    // End on the very first move means the provider index has no entry, and without a provider
    // there is no calendar to make.
    if (first.outcome == records::Outcome::End) s.files().providers.showEnd();
    if (!first || !readProvider(v, first.record.number())) return;
  }
  for (;;) {
    buildMonthScreen(v);
    tk.ShowStatusLine("F1=help   Enter=begin editing   Esc=exit");
    // Provider and month only: a deleted calendar of the month counts too.
    const bool exists = s.pair.find(v.monthKey()).outcome == records::Outcome::Done;
    // The message does not bar the keys: the user can step to another month, and Enter still opens
    // the days, but save then refuses.
    if (exists) ui::ErrorBox(tk, "Already exists", {.wait = 2});

    const ui::Key key = tk.ReadKey();
    if (key == keys::F2) {
      changeProvider(v);
    } else if (key == keys::F3) {
      changeMonth(v);
    } else if (key == keys::F9) {
      CalendarList(s, false);
    } else if (key == keys::PgUp || key == keys::PgDn) {
      // previous() and next() may give no month; then the bell sounds and the month shown stays.
      const std::optional<CalendarMonth> to = key == keys::PgUp ? v.month.previous() : v.month.next();
      if (to) v.month = *to;
      else tk.Bell();
    } else if (key == keys::Home || key == keys::End) {
      stepProvider(v, key == keys::Home ? -1 : 1);
    } else if (key == keys::Enter) {
      if (editDays(v)) save(v, exists);
    } else if (key == keys::Esc) {
      return;
    } else {
      tk.ErrorTone();
    }
  }
}

}  // namespace maintenance
