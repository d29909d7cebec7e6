// The five field editors driven by scripted keys: what each position accepts,
// how Enter/F10 check the text, how the navigation keys and Esc leave, and
// what FieldChanged, LastKey and the tones say afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/ui_fixture.h"
#include "ui/fields/fields.h"

namespace {

using platform::Key;
namespace keys = platform::keys;

// One script step: typed text or a single key.
struct Step {
  // Neither constructor is explicit, so a script can mix literals and keys in one braced list.
  Step(const char* text) : text(text) {}
  Step(Key key) : key(key) {}
  // An empty text marks the step as a key press; run() looks at nothing else to tell the two
  // apart.
  std::string text;
  Key key{};
};

// Picks the editor that run() calls; a new value needs a case there too.
enum class Editor { Text, Number, Date, Phone, Time };

// One row of the Cases table. Rows are filled by position and most stop early, so the member order
// is part of the table: put new members at the end with a default, or existing rows would shift.
struct FieldCase {
  const char* what;
  Editor editor;
  // The text handed to the editor, and what comes back when a field is left with Esc or a
  // navigation key.
  std::string old;
  std::vector<Step> script;
  std::string result;
  Key lastKey;
  // After Enter or F10 it is true exactly where the result differs from old, and after a
  // navigation key it is false. Esc gives false too, except in the phone row where an Enter was
  // refused first.
  bool changed;
  int tones = 0;      // 1000 Hz, 2 ticks
  // A tone answers a refused key, a text below the minimum or an incomplete phone number. The bell
  // is kept for a date or time that was filled in by acceptable keys but fails as a whole on
  // Enter.
  int bells = 0;
  // With the flag off, navigation keys only sound and a blank field no longer gets away with
  // Enter: a text must meet its minimum and a blank date is invalid.
  bool leave = true;
  // Both lengths reach the text and number editors only; the other formats have a fixed width. The
  // result is padded to maxLength, so AB in a width of 4 comes back with two blanks.
  int minLength = 0;
  int maxLength = 10;
  // Used by the text editor only. Case counts: with ABCMS, m is refused and M accepted.
  std::string allowed = "";
};

// Queues the whole script before the editor starts, since the editor reads keys until the field is
// left and returns only then. The cursor position set here is where the field begins.
ui::FieldResult run(rixtest::UiRig& rig, const FieldCase& c) {
  for (const Step& s : c.script) {
    if (s.text.empty()) rig.term.press(s.key);
    else rig.term.type(s.text);
  }
  rig.tk.SetCursor(5, 10);
  switch (c.editor) {
    case Editor::Text: return ui::EditTextField(rig.tk, c.minLength, c.maxLength, c.allowed, c.old, c.leave);
    case Editor::Number: return ui::EditNumberField(rig.tk, c.minLength, c.maxLength, c.old, c.leave);
    case Editor::Date: return ui::EditDateField(rig.tk, c.old, c.leave);
    case Editor::Phone: return ui::EditPhoneField(rig.tk, c.old, c.leave);
    case Editor::Time: return ui::EditTimeField(rig.tk, c.old, c.leave);
  }
  // The switch returns for each Editor value, so this is reached only by a value outside the enum;
  // it keeps the function from ending without a result.
  return {};
}

// This and the two blanks below must stay above Cases. Objects in one source file are initialised
// from top to bottom, and the table copies these strings while it is being built.
const std::string Blank10(10, ' ');
const std::string BlankDate = "  /  /  ";
// The punctuation belongs to the text and typing steps over it: ten typed characters, digits or
// blanks, fill the 13 of a phone number.
const std::string BlankPhone = "(   )   -    ";

// Scripts are traced one key at a time. From 12/25/88, 0 gives 02/25/88, Right steps over the
// slash, Backspace goes back over it and blanks the 2, and 1 gives 01/25/88. In a number field a
// digit typed first clears the old value, so 9 over 120 gives 9. A blank typed first does not:
// blank and 5 overwrite the 1 and the 2, leaving 50. The control character stands apart from the A
// after it, as \x0CA would be read as one escape.
const FieldCase Cases[] = {
    // --- text ---
    {"blank untouched field leaves with Enter", Editor::Text, Blank10, {keys::Enter}, Blank10, keys::Enter, false, 0, 0, true, 1},
    {"blank typed then erased is below the minimum", Editor::Text, Blank10, {" ", keys::Backspace, keys::Enter, keys::Esc}, Blank10, keys::Esc, false, 1, 0, true, 1},
    {"without the leave flag blank Enter checks the minimum", Editor::Text, Blank10, {keys::Enter, "A", keys::Enter}, "A         ", keys::Enter, true, 1, 0, false, 1},
    {"Down after typing returns the old text", Editor::Text, "XYZ", {"ABC", keys::Down}, "XYZ", keys::Down, false},
    {"Enter completes", Editor::Text, "", {"ABC", keys::Enter}, "ABC       ", keys::Enter, true},
    {"F10 completes", Editor::Text, "", {"ABC", keys::F10}, "ABC       ", keys::F10, true},
    {"Esc after typing returns the old text", Editor::Text, "OLD", {"ABC", keys::Esc}, "OLD", keys::Esc, false},
    {"Ins opens a blank at the position", Editor::Text, "ABCD", {keys::Ins, keys::Enter}, " ABC", keys::Enter, true, 0, 0, true, 0, 4},
    {"Del closes up at the position", Editor::Text, "ABCD", {keys::Del, keys::Enter}, "BCD ", keys::Enter, true, 0, 0, true, 0, 4},
    {"Ins in the middle keeps the position", Editor::Text, "ABCD", {keys::Right, keys::Ins, "X", keys::Enter}, "AXBC", keys::Enter, true, 0, 0, true, 0, 4},
    {"allowed characters compare exactly", Editor::Text, " ", {"m", "M", keys::Enter}, "M", keys::Enter, true, 1, 0, true, 1, 1, "ABCMS"},
    {"minimum length refuses a short text", Editor::Text, "", {"AB", keys::Enter, "C", keys::Enter}, "ABC  ", keys::Enter, true, 1, 0, true, 3, 5},
    {"Left moves without blanking", Editor::Text, "", {"ABC", keys::Left, keys::Left, "X", keys::Enter}, "AXC  ", keys::Enter, true, 0, 0, true, 0, 5},
    {"Backspace blanks to the left", Editor::Text, "", {"ABC", keys::Backspace, keys::Enter}, "AB   ", keys::Enter, true, 0, 0, true, 0, 5},
    {"Backspace and Left at the first position", Editor::Text, "AB", {keys::Backspace, keys::Left, keys::Enter}, "AB", keys::Enter, false, 2, 0, true, 0, 2},
    {"Right at the last position and typing there", Editor::Text, "", {"AB", keys::Right, "C", keys::Enter}, "AC", keys::Enter, true, 1, 0, true, 0, 2},
    {"Home, End and control characters are refused", Editor::Text, "", {keys::Home, keys::End, "\x0C", "A", keys::Enter}, "A ", keys::Enter, true, 3, 0, true, 0, 2},
    {"navigation keys without the leave flag only sound", Editor::Text, "", {keys::Up, keys::Tab, "=", keys::F2, "A", keys::Enter}, "A ", keys::Enter, true, 4, 0, false, 0, 2},
    {"= leaves like a navigation key", Editor::Text, "OLD", {"AB", "="}, "OLD", keys::Equals, false},
    {"Tab leaves", Editor::Text, "OLD", {"AB", keys::Tab}, "OLD", keys::Tab, false},
    {"F9 leaves", Editor::Text, "OLD", {"AB", keys::F9}, "OLD", keys::F9, false},
    {"a longer old text is cut to the width", Editor::Text, "ABCDEFG", {"X", keys::Enter}, "XBCD", keys::Enter, true, 0, 0, true, 0, 4},
    // --- number ---
    {"number completed with Enter is right-aligned", Editor::Number, "", {"12", keys::Enter}, "  12", keys::Enter, true, 0, 0, true, 0, 4},
    {"number completed with F10 is right-aligned", Editor::Number, "", {"12", keys::F10}, "  12", keys::F10, true, 0, 0, true, 0, 4},
    {"number left with Esc returns the old text", Editor::Number, "  7", {"12", keys::Esc}, "  7", keys::Esc, false, 0, 0, true, 0, 4},
    {"number trims both sides", Editor::Number, "", {" 5", keys::Enter}, "   5", keys::Enter, true, 0, 0, true, 0, 4},
    {"number accepts minus and point, refuses letters", Editor::Number, "", {"-a1.5", keys::Enter}, "-1.5", keys::Enter, true, 1, 0, true, 0, 4},
    {"number left with Down returns the old text", Editor::Number, " 30", {"45", keys::Down}, " 30", keys::Down, false, 0, 0, true, 0, 3},
    {"a first digit replaces the whole value", Editor::Number, " 30", {"75", keys::Enter}, " 75", keys::Enter, true, 0, 0, true, 0, 3},
    {"one digit over a full value", Editor::Number, "120", {"9", keys::Enter}, "  9", keys::Enter, true, 0, 0, true, 0, 3},
    {"after a move typing overwrites", Editor::Number, "120", {keys::Right, "5", keys::Enter}, "150", keys::Enter, true, 0, 0, true, 0, 3},
    {"after a refused Home typing overwrites", Editor::Number, " 30", {keys::Home, "4", keys::Enter}, "430", keys::Enter, true, 1, 0, true, 0, 3},
    {"a blank first keeps the value to overwrite", Editor::Number, "120", {" 5", keys::Enter}, " 50", keys::Enter, true, 0, 0, true, 0, 3},
    {"replaced then left with Esc keeps the old value", Editor::Number, " 30", {"7", keys::Esc}, " 30", keys::Esc, false, 0, 0, true, 0, 3},
    // --- date ---
    {"02/29/92 is valid", Editor::Date, BlankDate, {"022992", keys::Enter}, "02/29/92", keys::Enter, true},
    {"02/29/00 is valid (2000 is a leap year)", Editor::Date, BlankDate, {"022900", keys::Enter}, "02/29/00", keys::Enter, true},
    {"12/31/79 is 2079, valid", Editor::Date, BlankDate, {"123179", keys::Enter}, "12/31/79", keys::Enter, true},
    {"02/29/93 is invalid", Editor::Date, BlankDate, {"022993", keys::Enter, keys::Esc}, BlankDate, keys::Esc, false, 0, 1},
    {"04/31/94 is invalid", Editor::Date, BlankDate, {"043194", keys::Enter, keys::Esc}, BlankDate, keys::Esc, false, 0, 1},
    {"position 1 refuses 2", Editor::Date, BlankDate, {"2", "0", "10188", keys::Enter}, "01/01/88", keys::Enter, true, 1},
    {"after 1 position 2 refuses 3", Editor::Date, BlankDate, {"13", "20188", keys::Enter}, "12/01/88", keys::Enter, true, 1},
    {"after 3 at position 4 position 5 refuses 2", Editor::Date, BlankDate, {"1232", "194", keys::Enter}, "12/31/94", keys::Enter, true, 1},
    {"position 4 refuses 4", Editor::Date, BlankDate, {"014", "0194", keys::Enter}, "01/01/94", keys::Enter, true, 1},
    {"blank untouched date leaves at position 1", Editor::Date, "08/08/88", {keys::Enter}, "08/08/88", keys::Enter, false},
    {"blank date is valid with the leave flag", Editor::Date, BlankDate, {keys::Right, keys::Enter}, BlankDate, keys::Enter, false},
    {"blank date is invalid without the leave flag", Editor::Date, BlankDate, {keys::Enter, "010188", keys::Enter}, "01/01/88", keys::Enter, true, 0, 1, false},
    {"Backspace steps over the slash", Editor::Date, "12/25/88", {"0", keys::Right, keys::Backspace, "1", keys::Enter}, "01/25/88", keys::Enter, true},
    {"a date with a blank digit is invalid", Editor::Date, "05/05/88", {keys::Right, keys::Backspace, keys::Enter, keys::Esc}, "05/05/88", keys::Esc, false, 0, 1},
    {"Right at the last position of a date", Editor::Date, "01/01/88", {keys::Right, keys::Right, keys::Right, keys::Right, keys::Right, keys::Right, "9", keys::Enter}, "01/01/89", keys::Enter, true, 1},
    {"letters are refused in a date", Editor::Date, BlankDate, {"a010188", keys::Enter}, "01/01/88", keys::Enter, true, 1},
    // --- phone ---
    {"blank area code and 555-1212 is complete", Editor::Phone, BlankPhone, {"   5551212", keys::Enter}, "(   )555-1212", keys::Enter, true},
    {"a blank last digit is not complete", Editor::Phone, BlankPhone, {"   555121", keys::Enter, keys::Esc}, BlankPhone, keys::Esc, true, 1},
    {"any digit in the middle of the area code", Editor::Phone, BlankPhone, {"6465550101", keys::Enter}, "(646)555-0101", keys::Enter, true},
    {"a blank in the middle of the area code", Editor::Phone, BlankPhone, {"2 25551212", keys::Enter}, "(2 2)555-1212", keys::Enter, true},
    {"the area code refuses letters", Editor::Phone, BlankPhone, {"7a205551212", keys::Enter}, "(720)555-1212", keys::Enter, true, 1},
    {"untouched phone leaves at position 2", Editor::Phone, "(212)555-1212", {keys::Enter}, "(212)555-1212", keys::Enter, false},
    {"exchange refuses a blank", Editor::Phone, BlankPhone, {"212 ", "5551212", keys::Enter}, "(212)555-1212", keys::Enter, true, 1},
    {"Backspace steps over the dash", Editor::Phone, "(212)555-1212", {"212555", keys::Backspace, "4", keys::Enter}, "(212)554-1212", keys::Enter, true},
    {"phone Down returns the old text", Editor::Phone, BlankPhone, {"212", keys::Down}, BlankPhone, keys::Down, false},
    // --- time ---
    {"12:00p is valid", Editor::Time, "", {"1200p", keys::Enter}, "12:00p", keys::Enter, true},
    {"after 1 the hour refuses 3", Editor::Time, "", {"13", "1", "00a", keys::Enter}, "11:00a", keys::Enter, true, 1},
    {"00:30a is invalid", Editor::Time, "", {"0030a", keys::Enter, keys::Esc}, "", keys::Esc, false, 0, 1},
    {"a blank minute is invalid", Editor::Time, "", {"12 0p", keys::Enter, keys::Esc}, "", keys::Esc, false, 0, 1},
    {"a blank hour units digit is invalid", Editor::Time, "", {"1", keys::Right, "00p", keys::Enter, keys::Esc}, "", keys::Esc, false, 0, 1},
    {"a blank first hour digit is valid", Editor::Time, "", {" 905a", keys::Enter}, " 9:05a", keys::Enter, true},
    {"A is stored as a", Editor::Time, "", {"0930A", keys::Enter}, "09:30a", keys::Enter, true},
    {"P is stored as p", Editor::Time, "", {"0130P", keys::Enter}, "01:30p", keys::Enter, true},
    {"the am/pm position refuses other letters", Editor::Time, "", {"0130x", "p", keys::Enter}, "01:30p", keys::Enter, true, 1},
    {"minutes refuse 6 as the tens digit", Editor::Time, "", {"096", "00a", keys::Enter}, "09:00a", keys::Enter, true, 1},
    {"untouched time leaves at position 1", Editor::Time, "09:00a", {keys::Enter}, "09:00a", keys::Enter, false},
    {"time Tab returns the old text", Editor::Time, "09:00a", {"10", keys::Tab}, "09:00a", keys::Tab, false},
};

TEST(FieldEditors, AcceptRefuseAndLeave) {
  for (const FieldCase& c : Cases) {
    SCOPED_TRACE(c.what);
    // A new rig for each case keeps tones, bells and unread keys from carrying over into the next.
    rixtest::UiRig rig;
    const ui::FieldResult result = run(rig, c);
    EXPECT_EQ(result.text, c.result);
    EXPECT_EQ(rig.tk.LastKey, c.lastKey);
    EXPECT_EQ(rig.tk.FieldChanged, c.changed);
    // The returned result says the same as the shared values.
    EXPECT_EQ(result.key, c.lastKey);
    EXPECT_EQ(result.changed, c.changed);
    EXPECT_EQ(rig.term.toneCount(1000, 2), c.tones);
    EXPECT_EQ(rig.term.bellCount(), c.bells);
    // Nothing may be left over: an editor that returned too early would leave the rest of its
    // script unread.
    EXPECT_EQ(rig.term.keysLeft(), 0u);
  }
}

// A terminal that keeps every presented text of one row, to see notices that
// are gone again by the time the editor returns.
class RowRecordingTerminal : public platform::ScriptedTerminal {
 public:
  using ScriptedTerminal::ScriptedTerminal;
  void present(const platform::Page& page, const platform::CursorState& cursor) override {
    std::string row;
    // Columns count from 1 and string positions from 0, so position 9 is column 10, where the
    // field starts. Eight characters cover a whole date and one blank past the notice in a time
    // field.
    for (int c = 1; c <= platform::ScreenColumns; ++c) row.push_back(static_cast<char>(page[platform::cellIndex(5, c)].ch));
    shown.push_back(row.substr(9, 8));
    // Passing the call on keeps the scripted terminal's own handling of each present working.
    ScriptedTerminal::present(page, cursor);
  }
  std::vector<std::string> shown;  // columns 10-17 of row 5 at each present
};

struct NoticeRig {
  // The clock comes first because the terminal is built on it and the toolkit on both. Members are
  // destroyed in reverse order, so neither outlives what it uses.
  platform::FakeClock clock;
  RowRecordingTerminal term{clock};
  ui::Toolkit tk{term, clock};
  // The screen is set up before the cursor is placed. Row 5, column 10 has to match the cells that
  // RowRecordingTerminal records.
  NoticeRig() { tk.InitScreenAndKeys(); tk.SetCursor(5, 10); }
};

TEST(FieldEditors, InvalidDateShowsNoticeForTwoSecondsThenTheText) {
  NoticeRig rig;
  rig.term.type("043194");
  // After the refused Enter the cursor is still on the last digit. Two Lefts go from position 8 to
  // 7 and over the slash to 5, where 0 turns 31 into 30.
  rig.term.press({keys::Enter, keys::Left, keys::Left});
  rig.term.type("0");
  rig.term.press(keys::Enter);
  EXPECT_EQ(ui::EditDateField(rig.tk, "  /  /  ", true), "04/30/94");
  // Every present is searched, as the notice has been replaced by the text when the editor
  // returns.
  EXPECT_NE(std::find(rig.term.shown.begin(), rig.term.shown.end(), "INVALID!"), rig.term.shown.end());
  EXPECT_EQ(rig.term.shown.back(), "04/30/94");
  // Two seconds at 18 ticks each. The keys already queued do not cut the notice short, and nothing
  // else in the script takes time.
  EXPECT_EQ(rig.clock.now(), 36);
  EXPECT_EQ(rig.term.bellCount(), 1);
}

TEST(FieldEditors, InvalidTimeNoticeIsClearedOneColumnPastTheField) {
  NoticeRig rig;
  rig.tk.PutText("#", 5, 16, 0x4E);  // the cell the notice spills into
  rig.term.type("0030a");
  rig.term.press(keys::Enter);
  // From the a at position 6 three Lefts pass 5 and 4, then the colon, and stop on 2. Typing 1
  // there turns 00:30a into 01:30a.
  rig.term.press({keys::Left, keys::Left, keys::Left});
  rig.term.type("1");
  rig.term.press(keys::Enter);
  EXPECT_EQ(ui::EditTimeField(rig.tk, "", true), "01:30a");
  EXPECT_NE(std::find(rig.term.shown.begin(), rig.term.shown.end(), "INVALID "), rig.term.shown.end());
  // The field covers columns 10-15, so the seventh letter of the notice lands on 16. That cell
  // ends up blank in the normal colours: the # and its attribute are not brought back.
  EXPECT_EQ(rig.term.shown.back(), "01:30a  ");
  EXPECT_EQ(rig.tk.attributeAt(5, 16), rig.tk.normalAttribute());
  EXPECT_EQ(rig.tk.attributeAt(5, 15), ui::FieldAttribute);
}

TEST(FieldEditors, FieldIsDrawnInFieldColoursAndCursorLeftHiddenAtStart) {
  rixtest::UiRig rig;
  rig.term.type("AB");
  rig.term.press(keys::Enter);
  // Read before the editor runs, to compare the first cell past the field, columns 20-24,
  // afterwards.
  const std::uint8_t beyond = rig.attr(7, 25);
  rig.tk.SetCursor(7, 20);
  ui::EditTextField(rig.tk, 0, 5, "", "", true);
  EXPECT_EQ(rig.text(7, 20, 5), "AB   ");
  EXPECT_TRUE(rig.allAttr(7, 20, 7, 24, ui::FieldAttribute));
  EXPECT_EQ(rig.attr(7, 25), beyond);  // nothing drawn past the field
  // The editor puts the toolkit's cursor back on the first column of the field and hides it, so a
  // caller that draws next does not start from where typing stopped.
  EXPECT_EQ(rig.tk.cursor().row, 7);
  EXPECT_EQ(rig.tk.cursor().column, 20);
  EXPECT_FALSE(rig.tk.cursor().visible);
  // While typing, the cursor stood on the position being typed.
  EXPECT_EQ(rig.term.lastCursor().column, 22);
  EXPECT_TRUE(rig.term.lastCursor().visible);
}

}  // namespace
