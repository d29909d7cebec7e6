/*
 * Draws the month grid with its surroundings and carries day values between the form, a list of
 * characters and the screen. buildMonthScreen blanks the cells, lays out the form rows for the
 * month and ends with the provider panel and the legend; it does not draw the grid lines, so
 * drawGridBox must have run before it. Day d sits in form row d + 2, an offset shared by the
 * building, showing, reading and writing of the days. readProvider fills the code and fields that
 * the panel prints, so a new provider is seen only after the panel is drawn again.
 */
#include "maintenance/calendar_view.h"

#include "maintenance/maint_text.h"
#include "platform/cp437.h"
#include "ui/forms/form_editor.h"

namespace maintenance {
namespace {


constexpr int LabelColour = 11;
constexpr int DayNumberColour = 14;
// The sizes must fit the cells: 12 rows make six weeks of two rows, and 56 columns make seven days
// of eight, each counting one line.
constexpr int GridTop = 6, GridBottom = 18, GridLeft = 4, GridRight = 60;

namespace cp = platform::cp437;

// Where a vertical line meets a horizontal one.
char crossing(int row, int column) {
  // Corners are picked before edges. For example row 6, column 12 is on the top line but not at
  // its left or right end and gives a tee down, while row 8, column 4 gives a tee right.
  const bool top = row == GridTop, bottom = row == GridBottom;
  const bool left = column == GridLeft, right = column == GridRight;
  if (top) return left ? cp::LightTopLeft : right ? cp::LightTopRight : cp::LightTeeDown;
  if (bottom) return left ? cp::LightBottomLeft : right ? cp::LightBottomRight : cp::LightTeeUp;
  return left ? cp::LightTeeRight : right ? cp::LightTeeLeft : cp::LightCross;
}

}  // namespace

void drawGridBox(ui::Toolkit& tk) {
  const std::uint8_t attribute = tk.normalAttribute();
  for (int row = GridTop; row <= GridBottom; ++row) {
    // Rows at an even distance from the top are lines (6, 8, up to 18); the odd ones between them
    // (7 to 17) hold the cells.
    const bool line = (row - GridTop) % 2 == 0;
    std::string text;
    for (int column = GridLeft; column <= GridRight; ++column) {
      const bool vertical = (column - GridLeft) % 8 == 0;
      if (line) text.push_back(vertical ? crossing(row, column) : cp::LightHorizontal);
      else text.push_back(vertical ? cp::LightVertical : ' ');
    }
    tk.PutText(text, row, GridLeft, attribute);
  }
}

void buildMonthScreen(CalendarView& v) {
  ui::Toolkit& tk = v.s.tk();
  ui::FormTable& form = v.s.form();
  const std::uint8_t normal = tk.normalAttribute();
  const int first = v.month.firstWeekday();
  const int days = v.days();
  // All 42 cells are cleared, because the month drawn before may have begun on another weekday or
  // had more days.
  for (int week = 0; week < 6; ++week)
    for (int day = 0; day < 7; ++day) tk.PutText(std::string(7, ' '), 7 + 2 * week, 5 + 8 * day, normal);
  // The blanks end at column 58, short of the provider name at column 60.
  tk.PutText(std::string(57, ' '), 4, 2, normal);
  const std::string title = monthTitle(v.month);
  // Centres the title on column 32: one of 12 characters starts at column 26.
  tk.PutText(title, 4, 32 - static_cast<int>(title.size()) / 2, normal);
  tk.PutText("  Sun     Mon     Tue     Wed     Thu     Fri     Sat", 5, 5, normal);

  // Provider code, YYMM and 31 days make 33 rows whatever the month's length.
  form.resize(33);
  form[1].maxLength = 4;
  form[2].maxLength = 4;
  const std::uint8_t yellow = ui::MakeAttribute(DayNumberColour, tk.NormalColours.background);
  for (int d = 1; d <= 31; ++d) {
    ui::FormField& f = form[d + 2];
    f.maxLength = 1;
    // Blanked before the test on the month's length, so days past its end do not carry an earlier
    // month's values into a saved record.
    f.value = " ";
    if (d > days) continue;
    const GridPlace at = dayPlace(d, first);
    // A day below 10 gets a leading blank so the units line up. The "#" follows four columns after
    // the number's start and the typed value five.
    tk.PutText((d < 10 ? " " : "") + std::to_string(d), at.row, at.column, yellow);
    f.row = at.row;
    f.column = at.column + 4;
    f.label = "#";
    // Weekdays count from Sunday as 0. In a month that begins on a Wednesday (3), day 6 gives 3 +
    // 5 = 8, remainder 1, a Monday.
    f.type = (first + d - 1) % 7 == 1 ? "N*" : "N";  // Tab goes from Monday to Monday
    f.inputColumn = at.column + 5;
  }
  showProviderPanel(v);
  showLegend(v);
}

void showProviderPanel(CalendarView& v) {
  ui::Toolkit& tk = v.s.tk();
  const std::uint8_t normal = tk.normalAttribute();
  // Fields the provider list does not have come out as blanks, so the panel can also be drawn when
  // no provider was read.
  auto field = [&](std::size_t n, int width) {
    return fitted(n < v.provider.size() ? v.provider[n] : std::string(), width);
  };
  tk.PutText(field(1, 20), 4, 60, normal);
  tk.PutText("(" + v.code + ")", 5, 60, normal);
  tk.PutText("Start   End", 6, 66, normal);
  for (int n = 1; n <= 5; ++n) {
    const int row = 7 + 2 * (n - 1);
    // Index counted from 0: schedule 1 takes fields 4 to 7 and schedule 5 takes 20 to 23, the last
    // of the 24.
    const std::size_t f = 4 + 4 * static_cast<std::size_t>(n - 1);  // STARTnA
    tk.PutText("(" + std::to_string(n) + ")", row, 62, normal);
    tk.PutText(field(f, 6), row, 66, normal);
    tk.PutText(field(f + 1, 6), row, 73, normal);
    tk.PutText(field(f + 2, 6), row + 1, 66, normal);
    tk.PutText(field(f + 3, 6), row + 1, 73, normal);
  }
}

void showLegend(CalendarView& v) {
  ui::Toolkit& tk = v.s.tk();
  const std::uint8_t normal = tk.normalAttribute();
  const bool editScreen = v.screen == CalendarScreen::ViewEditDelete;
  static constexpr const char* Right[] = {"PgUp = Previous month", "PgDn = Next month", "Home = Previous provider",
                                          "End  = Next provider"};
  static constexpr int ByIndexColumn[] = {61, 57, 64, 59};
  for (int i = 0; i < 4; ++i) {
    tk.PutText(Right[i], 19 + i, 39, normal);
    if (editScreen) tk.PutText("(by index)", 19 + i, ByIndexColumn[i], normal);
  }
  static constexpr const char* NewLeft[] = {"F2 = Change Provider", "F3 = Change Date", "F9 = Show Calendars"};
  static constexpr const char* EditLeft[] = {"F2 = Change Provider/Date", "F8 = Delete/undelete record",
                                             "F9 = Find Calendar"};
  for (int i = 0; i < 3; ++i) tk.PutText(editScreen ? EditLeft[i] : NewLeft[i], 19 + i, 4, normal);
}

void showDayValues(CalendarView& v) { ui::ShowFormFields(v.s.tk(), v.s.form(), 3, v.lastDayRow(), LabelColour); }

std::vector<char> dayValues(const ui::FormTable& form, int days) {
  std::vector<char> out;
  for (int d = 1; d <= days; ++d) {
    const std::string& value = form[d + 2].value;
    // Only the first character counts, and an empty value becomes a blank, so the list keeps one
    // entry for each day.
    out.push_back(value.empty() ? ' ' : value[0]);
  }
  return out;
}

void setDayValues(ui::FormTable& form, const std::vector<char>& values, int days) {
  // Stops at the shorter of the two: with 28 values and 31 days, days 29 to 31 keep what they had.
  for (int d = 1; d <= days && d <= static_cast<int>(values.size()); ++d)
    form[d + 2].value = std::string(1, values[static_cast<std::size_t>(d - 1)]);
}

bool readProvider(CalendarView& v, double record) {
  const records::Step read = v.s.files().providers.read(record);
  // Returning before v is touched keeps the old code and fields together when the read fails.
  if (!read) return false;
  v.provider.assign(24, std::string());
  for (int f = 1; f <= 24; ++f) v.provider[static_cast<std::size_t>(f - 1)] = read.record.field(f);
  // The code is kept in the form of the index key, as monthKey() and seekProvider build on it.
  v.code = upperCase(fitted(v.provider[0], 4));
  return true;
}

// Only locates the record and moves the index there; v stays as it is until readProvider is called
// with the number.
std::optional<double> seekProvider(CalendarView& v, const std::string& code) {
  const records::Step found = v.s.files().providers.find(code);
  if (found) return found.record.number();
  return std::nullopt;
}

}  // namespace maintenance
