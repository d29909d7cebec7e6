/*
 * Asks what kind of appointment is wanted, lists the free times that fit and hands back the one
 * chosen. Control goes through one box object: it draws the questions, gathers the answers into a
 * query, passes that to findOpenings and lets the user pick from the result. Esc at a question or
 * in the list ends the whole box with no opening. Nothing is booked here and the day on view is
 * not changed; that is left to the caller. The screen and cursor found on entry are put back once
 * the box closes.
 */
#include "book/openings/openings_screen.h"

#include <algorithm>

#include "book/booking/booking.h"
#include "book/booking/booking_rules.h"
#include "book/booking/panel.h"
#include "dates/dates.h"
#include "platform/ascii_text.h"
#include "ui/boxes.h"
#include "ui/fields/fields.h"
#include "ui/help_scope.h"

namespace book {

namespace {

namespace keys = platform::keys;

// The box's inside: the questions on rows 5 .. 9, the openings on 11 .. 20.
constexpr int Top = 5, Bottom = 20, Left = 12, Right = 69;
constexpr int FieldColumn = 47;
constexpr int NoticeColumn = FieldColumn + 10;  // past the widest field, the date
// The query keeps its default count of 10, so the openings take rows 11 to 20 and end on Bottom; a
// larger count needs a taller box.
constexpr int FirstOpeningRow = 11;
constexpr std::uint8_t BoxAttribute = ui::MakeAttribute(0, 7);
constexpr std::uint8_t ChosenAttribute = ui::MakeAttribute(15, 0);
constexpr std::string_view CodeCharacters = " abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

std::string upperTrimmed(std::string_view s) { return platform::AsciiUpper(trimRight(s)); }

// Serves one opening of the box: askQuery fills query_ and run searches with it. It keeps a
// reference to the caller's environment, which must outlive it.
class OpeningsBox {
 public:
  explicit OpeningsBox(const OpeningsEnv& env) : env_(env), tk_(env.tk) {}
  std::optional<Opening> run();

 private:
  void drawQuestions();
  // Each question in turn; false on Esc.
  bool askQuery();
  // Gives nullopt on Esc, 0 for a blank field, else the service's index in ServiceTable. What was
  // typed is left in text.
  std::optional<int> askCode(int column, std::string& text);
  std::optional<Opening> choose(const std::vector<Opening>& found);
  // A refused answer: the notice right of the row's fields for a second.
  void flash(std::string_view text, int row) {
    const int width = static_cast<int>(text.size());
    tk_.ErrorTone();
    flashNotice(tk_, text, row, NoticeColumn, BoxAttribute, OneSecond, width);
    // Covers exactly the notice's cells, so both calls share one width. From column 57 a text of
    // up to 13 characters stays within Right.
    tk_.PaintAttribute(row, NoticeColumn, row, NoticeColumn + width - 1, BoxAttribute);
  }

  const OpeningsEnv& env_;
  ui::Toolkit& tk_;
  OpeningsQuery query_;
};

void OpeningsBox::drawQuestions() {
  tk_.DrawBox(Top, Left, Bottom, Right, {.style = 2, .colours = {0, 7}, .title = " OPENINGS "});
  tk_.PutText("Service codes (F9=list):", 5, 14, BoxAttribute);
  tk_.PutText("Length in minutes:", 6, 14, BoxAttribute);
  tk_.PutText("Provider code, blank=any:", 7, 14, BoxAttribute);
  tk_.PutText("First date:", 8, 14, BoxAttribute);
  tk_.PutText("M=morning  A=afternoon  blank=any:", 9, 14, BoxAttribute);
}

std::optional<int> OpeningsBox::askCode(int column, std::string& text) {
  for (;;) {
    tk_.SetCursor(5, column);
    const ui::FieldResult field = ui::EditTextField(tk_, 0, 3, CodeCharacters, text, false);
    text = field.text;
    if (field.key == keys::Esc) return std::nullopt;
    // The typed text is kept, so the question goes on with it after the list.
    if (field.key == keys::F9) {
      showServiceList(tk_, env_.tables, true);
      continue;
    }
    if (field.key != keys::Enter) continue;
    // Tested before the lookup, where 0 means an unknown code and not a blank one.
    if (trimRight(text).empty()) return 0;
    if (const int found = findService(env_.tables, text)) return found;
    flash("INVALID", 5);
    text = "   ";  // asked again from an empty field, as F7 asks
  }
}

bool OpeningsBox::askQuery() {
  tk_.ShowStatusLine("Type what to look for, ENTER after each    Esc=exit");
  std::string first = "   ", second = "   ";
  const std::optional<int> s1 = askCode(FieldColumn, first);
  if (!s1) return false;
  std::string length = "   ";
  // Without a first service the second is not asked, and the length starts blank and has to be
  // typed.
  if (*s1 != 0) {
    const std::optional<int> s2 = askCode(FieldColumn + 4, second);
    if (!s2) return false;
    // The length is the first service's, as F7 takes it.
    length = env_.tables.ServiceTable[static_cast<std::size_t>(*s1)].lengthText;
  }
  for (;;) {
    tk_.SetCursor(6, FieldColumn);
    const ui::FieldResult field = ui::EditNumberField(tk_, 0, 3, length, false);
    if (field.key == keys::Esc) return false;
    length = field.text;
    query_.length = numberValue(length);
    // The service's length is only a proposal and can be overtyped. findOpenings gives nothing for
    // a length out of range, so it is refused here, where it can be corrected.
    if (lengthInRange(query_.length)) break;
    flash("*INVALID*", 6);
  }
  // Four blanks stand for any provider: findProviderCode turns them into 0, which the query takes
  // the same way.
  std::string code = env_.provider == 0 ? "    " : env_.tables.providerEntry(env_.provider).code;
  for (;;) {
    tk_.SetCursor(7, FieldColumn);
    const ui::FieldResult field = ui::EditTextField(tk_, 0, 4, "", code, false);
    if (field.key == keys::Esc) return false;
    code = field.text;
    query_.provider = findProviderCode(env_.tables, code);
    if (query_.provider >= 0) break;
    flash("INVALID", 7);
  }
  tk_.SetCursor(8, FieldColumn);
  const ui::FieldResult date = ui::EditDateField(tk_, dates::screenDate(env_.firstDate), false);
  if (date.key == keys::Esc) return false;
  query_.from = dates::packDate(date.text);
  tk_.SetCursor(9, FieldColumn);
  const ui::FieldResult part = ui::EditTextField(tk_, 0, 1, "MmAa ", " ", false);
  if (part.key == keys::Esc) return false;
  const char p = platform::AsciiUpper(part.text[0]);
  query_.part = p == 'M' ? DayPart::Morning : p == 'A' ? DayPart::Afternoon : DayPart::Any;
  query_.client = env_.client;
  tk_.ShowCursor(false);
  return true;
}

// The list must not be empty, since Enter at once returns its first element; run checks this.
std::optional<Opening> OpeningsBox::choose(const std::vector<Opening>& found) {
  const int n = static_cast<int>(found.size());
  auto line = [&](int k, std::uint8_t attribute) {
    const Opening& o = found[static_cast<std::size_t>(k)];
    const ProviderEntry& p = env_.tables.providerEntry(o.provider);
    std::string number = std::to_string(k + 1);
    if (number.size() < 2) number.insert(0, " ");
    std::string name = p.name;
    // Pads or cuts the name to 15 characters, so the dates line up.
    name.resize(15, ' ');
    std::string text = " " + number + "  " + p.code + "  " + name + "  " +
                       std::string(dates::dayName(dates::dayOfWeek(o.date))) + " " + dates::screenDate(o.date) +
                       "  " + dates::minutesToDisplayTime(o.time);
    // Filled to 58 columns (12 to 69), so the highlight spans the whole row and redrawing it plain
    // leaves none behind.
    text.resize(Right - Left + 1, ' ');
    tk_.PutText(text, FirstOpeningRow + k, Left, attribute);
  };
  for (int k = 0; k < n; ++k) line(k, k == 0 ? ChosenAttribute : BoxAttribute);
  tk_.ShowStatusLine(std::string{'\x18', ',', '\x19'} + "=choose  ENTER=go to that day  Esc=return");
  int chosen = 0;
  for (;;) {
    const ui::Key key = tk_.ReadKey();
    if (key == keys::Esc) return std::nullopt;
    if (key == keys::Enter) return found[static_cast<std::size_t>(chosen)];
    if (key != keys::Up && key != keys::Down) continue;
    const int to = chosen + (key == keys::Down ? 1 : -1);
    if (to < 0 || to >= n) {
      tk_.ErrorTone();
      continue;
    }
    // The old row is redrawn plain while chosen still points to it.
    line(chosen, BoxAttribute);
    chosen = to;
    line(chosen, ChosenAttribute);
  }
}

std::optional<Opening> OpeningsBox::run() {
  // Checked before the questions, because a full book has no openings whatever the answers.
  if (env_.tables.apptsFull()) {
    tk_.ErrorTone();
    ui::MessageBox(tk_, "Appts full", {.wait = 0});
    return std::nullopt;
  }
  ui::ScreenBuffer under;
  tk_.SaveScreen(under);
  const platform::CursorState cursor = tk_.cursor();
  std::optional<Opening> chosen;
  drawQuestions();
  if (askQuery()) {
    const std::vector<Opening> found = findOpenings(env_.tables, query_);
    if (found.empty())
      ui::MessageBox(tk_, "No openings found", {.wait = 2});
    else
      chosen = choose(found);
  }
  tk_.RestoreScreen(under);
  tk_.SetCursor(cursor.row, cursor.column);
  tk_.ShowCursor(cursor.visible);
  // The Esc or Enter that ended the box is not left for code that looks at LastKey afterwards.
  tk_.LastKey = keys::None;
  return chosen;
}

}  // namespace

// Gives 0 for a blank code, -1 for an unknown one, else the provider's number. Case and trailing
// blanks do not count, and of two equal codes the lower number wins.
int findProviderCode(const BookTables& tables, std::string_view typed) {
  const std::string code = upperTrimmed(typed);
  if (code.empty()) return 0;
  for (int p = 1; p <= tables.providerCount(); ++p)
    if (upperTrimmed(tables.providerEntry(p).code) == code) return p;
  return -1;
}

std::optional<Opening> chooseOpening(const OpeningsEnv& env) {
  // Held in a named variable so that the help topic lasts until run has returned.
  ui::HelpScope help(env.tk, "OPENINGS");
  return OpeningsBox(env).run();
}

}  // namespace book
