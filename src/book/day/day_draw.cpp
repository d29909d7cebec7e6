// Drawing the day schedule screen into the page model.
#include <string>
#include <string_view>

#include "dates/dates.h"
#include "book/day/day_keys.h"
#include "book/day/day_screen.h"
#include "platform/ascii_text.h"

namespace book {

namespace {

// The grid runs from here to row 23, which gives 18 time rows.
constexpr int FirstGridRow = 6;            // screen row of time row 1
constexpr int ArrowColumn = 11;
constexpr char Arrow = '\x10';
constexpr char WorkMark = '\xDE';
// Ends one column short of the divider at 55, so blanking a row leaves the divider standing.
constexpr int GridBlankWidth = 53;         // columns 2 .. 54
constexpr int MessageColumn = 56;          // booking message lines, rows 6 .. 8
constexpr int MessageWidth = 23;

using platform::trimRight;

std::string upper(const std::string& s) { return platform::AsciiUpper(s); }

// A number as the screen has always printed it: a leading and a trailing blank.
std::string spaced(int n) { return " " + std::to_string(n) + " "; }

// One time row from column 3 of its screen line; the line was blanked.
void drawRow(DaySession& s, int screenRow, const PageRow& row) {
  ui::Toolkit& tk = s.env.tk;
  const std::uint8_t normal = tk.normalAttribute();
  const std::uint8_t marked = ui::MakeAttribute(0, 7);
  // The head takes six columns for the time and three for the mark, columns 3 to 11. It blanks the
  // arrow's column, so the cursor has to be drawn after the rows.
  std::string head = row.repeatsTime ? std::string(6, ' ') : dates::minutesToDisplayTime(row.time);
  head += s.hours.contains(row.time) ? std::string{WorkMark, ' ', ' '} : std::string(3, ' ');
  tk.PutText(head, screenRow, 3, normal);
  if (row.entry == 0) return;

  const ApptEntry& e = s.tables().entry(row.entry);
  int column = 12;
  if (e.isBlock()) {
    constexpr std::string_view Block = "   -NOT AVAILABLE-";
    // Starts at column 9, so its three leading blanks cover the work mark. The text is 18 long and
    // the next column is 27, against 32 on a client's row.
    tk.PutText(Block, screenRow, 9, normal);
    column = 9 + static_cast<int>(Block.size());
  } else {
    tk.PutText(unpackName(e.packedName) + " ", screenRow, column, normal);
    column += 20;
  }
  for (const std::uint8_t service : {e.service1, e.service2}) {
    if (service != 0) {
      // A service number beyond the table (a stale book) shows as an unnamed code.
      const std::string code = service <= s.tables().serviceCount()
                                   ? s.tables().ServiceTable[service].code
                                   : std::string(3, ' ');
      tk.PutText(code.substr(0, 3), screenRow, column, marked);
    }
    // Moves on even when there is no service, so the marks stay aligned: on a client's row the
    // services stand at 32 and 37, N/S at 42 and P/L at 46.
    column += 5;
  }
  if (e.noShow()) tk.PutText("N/S ", screenRow, column, marked);
  column += 4;
  if (e.printLater()) tk.PutText("P/L", screenRow, column, marked);
}

// Column 55 between the grid and the panel. The panel's boxes cast their
// shadow two columns to the left, onto it, so it is drawn with the panel.
void drawDivider(ui::Toolkit& tk) {
  for (int r = FirstGridRow; r <= 23; ++r) tk.PutText("\xBA", r, 55, tk.normalAttribute());
}

}  // namespace

// Sets the drawing state back to the top of the page on view, so that the next drawDayGrid shows
// the same page again. It relies on the first row's time and the pageFirstEntry left by the last
// drawing.
void DaySession::restartPage() {
  draw.rowTime = rowTable[0].rowTime;
  draw.nextEntry = pageFirstEntry;
  afterPgDn = false;
}

void drawDayFrame(DaySession& s) {
  ui::Toolkit& tk = s.env.tk;
  const std::uint8_t normal = tk.normalAttribute();
  tk.DrawScreenFrame("RIX / APPOINTMENTS");
  if (!s.env.run.titleLabel.empty())
    tk.PutText(s.env.run.titleLabel, 1, 34, ui::MakeAttribute(12, tk.NormalColours.background));
  std::string rule(76, '\xCD');
  // The rule starts at column 3, so index 52 is column 55, right above the divider.
  rule[55 - 3] = '\xCB';
  tk.PutText(rule, 5, 3, normal);
  drawDivider(tk);
}

// Reads the provider, client and date afresh and draws only rows 2 to 4, so it can be called alone
// after a client is picked.
void drawDayHeader(DaySession& s) {
  ui::Toolkit& tk = s.env.tk;
  const std::uint8_t normal = tk.normalAttribute();
  tk.PutText(std::string(78, '\xDF'), 2, 2, ui::MakeAttribute(7, tk.NormalColours.background));

  const ProviderEntry& p = s.tables().providerEntry(s.provider());
  // The whole line is blanked first, since a shorter name would leave the end of the longer one
  // before it. Row 4 is treated the same way.
  tk.PutText(std::string(78, ' '), 3, 2, normal);
  const std::string title = upper(trimRight(s.env.config.shownProviderTitle()));
  tk.PutText(title + ": " + trimRight(p.name) + " (" + p.code.substr(0, 4) + ")", 3,
             3, normal);
  const clients::CurrentClient& c = s.env.client;
  // Record 0 means no current client; the name fields are then not read.
  const std::string first = c.record == 0 ? " **NONE** " : c.firstName;
  const std::string last = c.record == 0 ? "" : c.lastName;
  tk.PutText("CLIENT: " + trimRight(first) + " " + trimRight(last), 3, 37, normal);

  tk.PutText(std::string(78, ' '), 4, 2, normal);
  tk.PutText(dates::longDate(s.viewDate()), 4, 21, normal);
  tk.PutText("#" + (c.record == 0 ? std::string() : trimRight(c.number)), 4, 45, normal);
}

void drawDayCursor(DaySession& s, bool visible) {
  ui::Toolkit& tk = s.env.tk;
  // cursorRow counts from 1, so cursor row 1 is screen row 6.
  const int row = s.cursorRow + FirstGridRow - 1;
  if (visible)
    tk.PutText(std::string(1, Arrow), row, ArrowColumn, ui::MakeAttribute(28, tk.NormalColours.background));
  else
    tk.PutText(" ", row, ArrowColumn, tk.normalAttribute());
}

// Lays out one page from the drawing state, draws it and fills rowTable, from which the key
// commands learn the time, client or block under the cursor. Whatever changes the book has to draw
// again before those records are used.
void drawDayGrid(DaySession& s) {
  ui::Toolkit& tk = s.env.tk;
  const std::uint8_t normal = tk.normalAttribute();
  const std::string blank(GridBlankWidth, ' ');
  for (int r = FirstGridRow; r <= 23; ++r) tk.PutText(blank, r, 2, normal);

  const DayPage page = layoutDayPage(s.tables(), s.range, s.env.config.minIncrement, s.afterPgDn, s.draw);
  s.pageFirstEntry = page.firstEntry;
  // Keeps the state as the layout left it, apart from draw, which restartPage or a command may set
  // anew.
  s.drawEnd = s.draw;
  s.afterPgDn = false;
  s.drawnRows = page.rowCount;
  for (int r = 0; r < page.rowCount; ++r) {
    const PageRow& row = page.rows[static_cast<std::size_t>(r)];
    RowRecord& rec = s.rowTable[static_cast<std::size_t>(r)];
    rec.rowTime = row.time;
    // Client 0 without the block mark is a free row: deleteEntry refuses it, and F6 and F7 can
    // book there.
    rec.rowClient = 0;
    rec.rowIsBlock = false;
    if (row.entry != 0) {
      const ApptEntry& e = s.tables().entry(row.entry);
      rec.rowIsBlock = e.isBlock();
      rec.rowClient = rec.rowIsBlock ? 0 : e.clientRecord;
    }
    drawRow(s, FirstGridRow + r, row);
  }
  // Records past drawnRows are not refilled and may belong to an earlier page, so the cursor must
  // not stay there. From row 15 on a page of 12 rows it goes to row 1.
  if (s.cursorRow > s.drawnRows) s.cursorRow = 1;
  drawDayCursor(s, true);
}

void drawDayPanel(DaySession& s) {
  ui::Toolkit& tk = s.env.tk;
  const std::uint8_t normal = tk.normalAttribute();
  drawDivider(tk);
  for (int r = FirstGridRow; r <= 8; ++r) tk.PutText(std::string(MessageWidth, ' '), r, MessageColumn, normal);
  // Shows at most three lines, each cut to 23 characters, so that they stay within rows 6 to 8
  // above the key list.
  for (std::size_t i = 0; i < s.message.size() && i < 3; ++i)
    tk.PutText(s.message[i].substr(0, MessageWidth), FirstGridRow + static_cast<int>(i), MessageColumn, normal);
  tk.PutText("ACTIVE FUNCTION KEYS", 10, 58, normal);
  int panelRow = 11;
  // Keys without a label take no row, so the list has no gaps.
  for (const DayKey& key : dayKeyTable())
    if (!key.panelLabel.empty()) tk.PutText(key.panelLabel, panelRow++, 61, normal);

  const BookTables& t = s.tables();
  // With room for 1000, the count changes colour at 981 entries (19 left) but not yet at 980.
  const bool nearlyFull = t.maxAppts - t.apptCount() < 20;
  const std::uint8_t appts =
      nearlyFull ? ui::MakeAttribute(tk.NormalColours.foreground + 16, tk.NormalColours.background) : normal;
  tk.PutText(std::string(MessageWidth, ' '), 23, MessageColumn, normal);
  tk.PutText("Appts:" + spaced(t.apptsInBook()) + "/" + spaced(t.maxAppts), 23, 61, appts);
  tk.ShowStatusLine(
      "\x1B,\x1A=chg prov  Home,End=chg day  \x18,\x19,PgDn,PgUp=chg time  F1=Help  Esc=exit");
}

}  // namespace book
