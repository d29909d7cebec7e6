// Calendar / View-edit-delete.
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

// Blinking black on grey.
constexpr std::uint8_t MarkedColours = ui::MakeAttribute(16 + 0, 7);

// One move in the calendar index from the calendar shown: its record
// number and key, or nothing at either end.
struct IndexEntry {
  double record;
  std::string key;
};
std::optional<IndexEntry> step(MaintSession& s, records::Move move) {
  const records::Step to = s.pair.move(move);
  if (to) return IndexEntry{to.record.number(), s.pair.keyOf(to.record)};
  return std::nullopt;
}

records::Move opposite(records::Move move) { return static_cast<records::Move>(-static_cast<int>(move)); }

void endOfList(MaintSession& s) { ui::ErrorBox(s.tk(), "END OF LIST", {.wait = 1}); }

// PgUp / PgDn: the month before or after of the same provider.
void stepMonth(CalendarView& v, records::Move move) {
  PositionOnShownRecord(v.s);
  const std::optional<IndexEntry> to = step(v.s, move);
  if (to && to->key.substr(0, 4) == v.code) {
    v.s.CurrentMaintRecord = to->record;
    return;
  }
  endOfList(v.s);
}

// Home / End: the nearest calendar of another provider; at the end of the
// index the calendar at that end.
void stepProvider(CalendarView& v, records::Move move) {
  PositionOnShownRecord(v.s);
  for (;;) {
    const std::optional<IndexEntry> to = step(v.s, move);
    if (!to) {
      endOfList(v.s);
      if (const std::optional<IndexEntry> back = step(v.s, opposite(move))) v.s.CurrentMaintRecord = back->record;
      return;
    }
    if (to->key.substr(0, 4) != v.code) {
      v.s.CurrentMaintRecord = to->record;
      return;
    }
  }
}

// The calendar of a provider code and month, by the first eight key
// characters (so the undeleted one of the month comes first).
std::optional<double> seekCalendar(MaintSession& s, const std::string& code, const std::string& yymm) {
  if (const records::Step found = s.pair.find(code + yymm)) return found.record.number();
  return std::nullopt;
}

// The provider code and YYMM of a calendar record.
std::pair<std::string, std::string> codeAndMonthOf(MaintSession& s, double record) {
  const records::Step read = s.pair.read(record, records::RecordFile::Report::Quiet);
  return {upperCase(fitted(read.record.field(1), 4)), read.record.field(2)};
}

// F2: a provider code and a month typed; a wrong one brings up the list.
// Esc at either question keeps the calendar shown. True when another
// calendar became current.
bool changeProviderAndMonth(CalendarView& v) {
  ui::Toolkit& tk = v.s.tk();
  MaintSession& s = v.s;
  tk.ShowStatusLine("F1=help   Esc=exit");
  std::string code = v.code;
  std::string yymm = v.month.key();
  for (;;) {
    code = upperCase(fitted(ui::InputBox(tk, "Provider code", 8, 0, 1, 4, "", trimRight(code), true).text, 4));
    if (tk.LastKey == keys::Esc) return false;
    if (!seekProvider(v, code)) {
      tk.ErrorTone();
      ui::MessageBox(tk, "Incorrect Provider code", {.wait = 2});
      if (const std::optional<double> picked = CalendarList(s, true)) std::tie(code, yymm) = codeAndMonthOf(s, *picked);
      continue;
    }
    yymm = ui::InputBox(tk, "Enter date (YYMM)", 16, 0, 4, 4, "", yymm, true);
    if (tk.LastKey == keys::Esc) return false;
    if (const std::optional<double> record = seekCalendar(s, code, yymm)) {
      s.CurrentMaintRecord = *record;
      return true;
    }
    ui::ErrorBox(tk, "Calendar does not exist...", {.wait = 2});
    if (const std::optional<double> picked = CalendarList(s, true)) std::tie(code, yymm) = codeAndMonthOf(s, *picked);
  }
}

void save(CalendarView& v) {
  ui::FormTable& form = v.s.form();
  std::string yymm = fitted(form[2].value, 4);
  if (yymm[2] == ' ') yymm[2] = '0';
  form[1].value = v.code;
  form[2].value = yymm;
  SaveMaintRecord(v.s, false);
}

// Enter: typing the days of the calendar shown.
void editDays(CalendarView& v) {
  ui::Toolkit& tk = v.s.tk();
  for (int r = 19; r <= 23; ++r) tk.PutText(std::string(77, ' '), r, 2, tk.normalAttribute());
  tk.ShowStatusLine("F1=help   Enter=accept    F10=save   Esc=exit");
  bool changed = false;
  ui::EditForm(tk, v.s.form(), 3, v.lastDayRow(), changed, true, 3);
  const ui::Key key = tk.LastKey;
  if (key == keys::Esc) {
    tk.LastKey = keys::None;
    if (changed) {
      tk.ErrorTone();
      ui::AskYesNo(tk, 18, 60, "Lose Changes?", true, true);
      if (tk.MenuChoice == 2) ShowMaintRecord(v.s);
      else save(v);
    }
  } else if (key == keys::F10 && changed) {
    save(v);
  }
  showLegend(v);
  tk.ShowStatusLine("F1=help   Enter=begin editing   Esc=exit");
}

// Shows the calendar CurrentMaintRecord with its provider. False after a
// failed read.
bool showCalendar(CalendarView& v) {
  MaintSession& s = v.s;
  s.tk().ShowStatusLine("F1=help   Enter=begin editing   Esc=exit");
  const auto [code, yymm] = codeAndMonthOf(s, s.CurrentMaintRecord);
  v.code = code;
  v.provider.clear();
  if (const std::optional<double> provider = seekProvider(v, code)) readProvider(v, *provider);
  v.code = code;
  // A month key outside the forms the program writes shows as January 1980.
  v.month = parseMonthKey(yymm).value_or(CalendarMonth{});
  buildMonthScreen(v);
  return ShowMaintRecord(s);
}

}  // namespace

void ViewEditDeleteCalendars(MaintSession& s) {
  ui::Toolkit& tk = s.tk();
  tk.DrawScreenFrame("MAINTENANCE / VIEW-EDIT-DELETE / CALENDAR");
  if (s.recordCount < 1) {
    tk.Bell();
    ui::MessageBox(tk, "No records to edit", {.wait = 2});
    return;
  }
  const std::optional<IndexEntry> first = step(s, records::Move::First);
  if (!first) return;
  s.CurrentMaintRecord = first->record;
  CalendarView v(s, CalendarScreen::ViewEditDelete);
  drawGridBox(tk);
  bool redraw = true;
  for (;;) {
    if (redraw && !showCalendar(v)) return;
    redraw = true;
    showDayValues(v);
    if (s.deleted) tk.PutText("*MARKED FOR DELETION*", 2, 50, MarkedColours);
    else tk.PutText(std::string(21, ' '), 2, 50, tk.normalAttribute());

    const ui::Key key = tk.ReadKey();
    const double shown = s.CurrentMaintRecord;
    if (key == keys::F2) {
      if (!changeProviderAndMonth(v)) s.CurrentMaintRecord = shown;
    } else if (key == keys::F8) {
      s.shown.setDeleted(!s.shown.deleted());
      save(v);
    } else if (key == keys::F9) {
      if (const std::optional<double> picked = CalendarList(s, true)) s.CurrentMaintRecord = *picked;
    } else if (key == keys::PgUp || key == keys::PgDn) {
      stepMonth(v, key == keys::PgUp ? records::Move::Previous : records::Move::Next);
    } else if (key == keys::Home || key == keys::End) {
      stepProvider(v, key == keys::Home ? records::Move::Previous : records::Move::Next);
    } else if (key == keys::Enter) {
      editDays(v);
      redraw = false;
    } else if (key == keys::Esc) {
      return;
    } else {
      tk.ErrorTone();
      redraw = false;
    }
  }
}

}  // namespace maintenance
