// The form editor over a small form: which row each key moves to, the "="
// duplicate key, the keys that end a form, and how labels and values are drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ui_fixture.h"
#include "ui/fields/fields.h"
#include "ui/forms/form_editor.h"
#include "ui/forms/form_table.h"

namespace {

using platform::Key;
namespace keys = platform::keys;

// Rows 3 and 5 are Tab stops; row 4 is not a field.
const ui::FormLayoutLine Layout[] = {
    {3, 5, "ONE:", 0, 5, "C", "", 20},  {4, 5, "TWO:", 0, 5, "C", "", 20},
    {5, 5, "THREE:", 0, 5, "C*", "", 20}, {6, 5, "GAP:", 0, 5, "", "", 20},
    {7, 5, "FIVE:", 0, 5, "C*", "", 20},  {8, 5, "SIX:", 0, 5, "C", "", 20},
};

// Every test starts from a new form of six rows, each row five blanks long. Tests queue their keys
// on term before calling edit(), because edit() runs the form to its end in one call and nothing
// can be pressed meanwhile.
class FormEditor : public rixtest::UiFixture {
 protected:
  FormEditor() {
    form.load(Layout);
    // Blanks each value to its maxLength, so that an untouched row compares equal to five spaces
    // and not to an empty string.
    ui::ClearFormValues(form, 1, form.size());
  }
  // Runs the form; returns `changed`.
  bool edit(int first, int last, int start) {
    // EditForm reports through this reference; starting from false means a true result can only
    // come from the form itself.
    bool changed = false;
    ui::EditForm(tk, form, first, last, changed, true, start);
    return changed;
  }
  std::vector<std::string> values() const {
    std::vector<std::string> out;
    // Form rows count from 1 and the vector from 0, so form[1] ends up in values()[0].
    for (int r = 1; r <= form.size(); ++r) out.push_back(form[r].value);
    return out;
  }
  ui::FormTable form;
};

// One pass over the form: `keys` are pressed before the "X" is typed, and `landsOn` is the row,
// counted from 1, in which the "X" must turn up.
struct Move {
  const char* what;
  int first, last, start;
  std::vector<Key> keys;
  int landsOn;
};

// The row reached is not read from the form. An "X" is typed wherever the keys have led, F10
// completes that field and ends the form, and the one value that is no longer blank shows the row.
TEST_F(FormEditor, KeysMoveBetweenRows) {
  // A start of 0 lies outside the rows and so means the first one. Row 4 has no type: Down from 3
  // tries 4 and goes on to 5, while Up from 5 tries 4 and then also goes forward, back to 5. In
  // the range 2 to 3, two Downs go 2, 3, 2.
  const Move moves[] = {
      {"Tab from the first row stops at the first * row", 1, 6, 0, {keys::Tab}, 3},
      {"Tab from one * row to the next", 1, 6, 3, {keys::Tab}, 5},
      {"Tab past the last * row comes back to first", 1, 6, 5, {keys::Tab}, 1},
      {"Up on the first row goes to the last", 1, 6, 0, {keys::Up}, 6},
      {"Enter on the last row goes to the first", 1, 6, 6, {keys::Enter}, 1},
      {"Down passes over a row without a type", 1, 6, 3, {keys::Down}, 5},
      {"Up onto a row without a type moves on as Down", 1, 6, 5, {keys::Up}, 5},
      {"Enter moves row by row", 1, 6, 0, {keys::Enter, keys::Enter}, 3},
      {"the start field is edited first", 1, 6, 2, {}, 2},
      {"a start outside the rows means first", 2, 3, 6, {}, 2},
      {"Down wraps within first ... last", 2, 3, 0, {keys::Down, keys::Down}, 2},
      {"Tab without a * row in range comes back to first", 1, 2, 1, {keys::Tab}, 1},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.what);
    // The form is shared by all cases, so the "X" of the case before has to be blanked first.
    ui::ClearFormValues(form, 1, form.size());
    for (Key k : m.keys) term.press(k);
    term.type("X");
    term.press(keys::F10);
    EXPECT_TRUE(edit(m.first, m.last, m.start));
    EXPECT_EQ(tk.LastKey, keys::F10);
    // Six values of five blanks, with the "X" padded to the same five characters. Comparing the
    // whole list also proves that no other row was touched.
    std::vector<std::string> expected(6, "     ");
    expected[static_cast<std::size_t>(m.landsOn - 1)] = "X    ";
    EXPECT_EQ(values(), expected);
    // An empty key queue shows that the form read as far as F10 and did not end on an earlier key.
    EXPECT_EQ(term.keysLeft(), 0u);
  }
}

// "AB" and Enter complete row 1, so the end key arrives on row 2, which is still untouched. That
// is why `changed` is true even for Esc: leaving with Esc does not take back a field completed
// before it.
TEST_F(FormEditor, KeysThatEndTheForm) {
  tk.HelpFileBase.clear();  // so F1 reaches the form
  for (Key end : {keys::Esc, keys::PgUp, keys::PgDn, keys::F1, keys::F2, keys::F9, keys::F10}) {
    SCOPED_TRACE(testing::Message() << "scan " << int(end.scan) << " ch " << int(end.ch));
    ui::ClearFormValues(form, 1, form.size());
    term.type("AB");
    term.press({keys::Enter, end});
    EXPECT_TRUE(edit(1, 6, 0));  // the first field was completed with Enter
    EXPECT_EQ(tk.LastKey, end);
    EXPECT_EQ(form[1].value, "AB   ");
    EXPECT_EQ(term.keysLeft(), 0u);
  }
}

// Typed text stays apart from the form value until a key completes the field. Esc drops "NEW" and
// reports no change; F10 stores it, padded to five characters.
TEST_F(FormEditor, TypingCountsOnlyWhenTheFieldIsCompleted) {
  form[1].value = "OLD  ";
  term.type("NEW");
  term.press(keys::Esc);
  EXPECT_FALSE(edit(1, 6, 0));
  EXPECT_EQ(form[1].value, "OLD  ");

  term.type("NEW");
  term.press(keys::F10);
  EXPECT_TRUE(edit(1, 6, 0));
  EXPECT_EQ(form[1].value, "NEW  ");
  // Nineteen blanks put the value at input column 20. The label "ONE:" would stand in columns 5 to
  // 8, so the blanks there also show that EditForm draws no labels.
  EXPECT_EQ(rowText(3), "                   NEW");
}

// A single "=" fills row 1 and completes it without Enter, so the "X" typed next goes into row 2.
TEST_F(FormEditor, EqualsTakesTheDuplicateValueAndMovesOn) {
  form[1].value = "ALPHA";
  form[2].value = "BETA ";
  // The duplicates are taken from the values now in the form, so this has to come before the
  // values are blanked.
  ui::RememberDuplicateValues(tk, form);
  ui::ClearFormValues(form, 1, 6);
  term.type("=");
  term.type("X");
  term.press(keys::F10);
  EXPECT_TRUE(edit(1, 6, 0));
  EXPECT_EQ(form[1].value, "ALPHA");
  EXPECT_EQ(text(3, 20, 5), "ALPHA");
  EXPECT_EQ(form[2].value, "X    ");
}

TEST_F(FormEditor, EqualsWithoutASavedRecordGivesBlanks) {
  // Start-up leaves no duplicates: the form rebuilds them as blanks.
  ASSERT_TRUE(tk.DuplicateValues.empty());
  // The old text makes the effect visible: the blanks that "=" puts in replace it and count as a
  // change, although Esc ends the form.
  form[1].value = "OLD  ";
  term.type("=");
  term.press(keys::Esc);
  EXPECT_TRUE(edit(1, 6, 0));
  EXPECT_EQ(form[1].value, "     ");
  // The rebuilt list has an entry for each of the six rows, row 4 without a type included.
  EXPECT_EQ(tk.DuplicateValues, std::vector<std::string>(6, "     "));
}

// An empty duplicate is not the same as one of blanks. Here "=" neither replaces the value nor
// counts as a change, and the "X" after it is lost because Esc leaves the field uncompleted.
TEST_F(FormEditor, EqualsWithAnEmptyDuplicateChangesNothing) {
  tk.DuplicateValues.assign(6, "");
  form[1].value = "OLD  ";
  term.type("=");
  term.type("X");
  term.press(keys::Esc);
  EXPECT_FALSE(edit(1, 6, 0));
  EXPECT_EQ(form[1].value, "OLD  ");
}

// The digits typed gain their punctuation from the type: "010188" becomes "01/01/88" and "0900a"
// becomes "09:00a". A number is set to the right, so "12" in four places is "  12". In the last
// field only "a" and "b" are allowed, so the "c" is refused with a tone.
TEST_F(FormEditor, EachTypeHasItsEditorAndIsRedrawnAtItsWidth) {
  const ui::FormLayoutLine typed[] = {
      {3, 1, "N:", 0, 4, "N", "", 10}, {4, 1, "D:", 0, 0, "D", "", 10},
      {5, 1, "P:", 0, 13, "P*", "", 10}, {6, 1, "T:", 0, 6, "T", "", 10},
      {7, 1, "C:", 0, 3, "X", "ab", 10},
  };
  form.load(typed);
  ui::ClearFormValues(form, 1, 5);
  term.type("12");
  term.press(keys::Enter);
  term.type("010188");
  term.press(keys::Enter);
  term.type("2125551212");
  term.press(keys::Enter);
  term.type("0900a");
  term.press(keys::Enter);
  term.type("abc");  // an unknown letter edits as text with its allowed characters
  term.press(keys::F10);
  EXPECT_TRUE(edit(1, 5, 0));
  EXPECT_EQ(values(), (std::vector<std::string>{"  12", "01/01/88", "(212)555-1212", "09:00a", "ab "}));
  // The date has a maxLength of 0 in the layout but is still drawn eight characters wide, with a
  // blank after it.
  EXPECT_EQ(text(4, 10, 9), "01/01/88 ");
  // Columns 10 to 12 lie inside all five fields, as the narrowest is three wide.
  EXPECT_TRUE(allAttr(3, 10, 7, 12, tk.normalAttribute()));
  EXPECT_EQ(term.toneCount(1000, 2), 1);  // the "c"
}

// With no typed row there is nowhere to put the cursor, so EditForm returns without reading the
// keyboard: the "X" is still queued. The caller sees Esc in LastKey, as if the user had left the
// form.
TEST_F(FormEditor, AFormWithoutFieldsEndsAtOnce) {
  const ui::FormLayoutLine none[] = {{3, 1, "A:", 0, 5, "", "", 0}, {4, 1, "B:", 0, 5, "", "", 0}};
  form.load(none);
  term.type("X");
  EXPECT_FALSE(edit(1, 2, 0));
  EXPECT_EQ(tk.LastKey, keys::Esc);
  EXPECT_EQ(term.keysLeft(), 1u);
}

// The fill pattern gives each row its own letter, "a" for row 1, "b" for row 2 and so on. A letter
// that survives in the expected text marks a cell that was not written.
TEST_F(FormEditor, ShowFormFieldsDrawsLabelsAndCutValues) {
  const ui::FormLayoutLine lines[] = {
      {2, 1, "LONG:", 0, 60, "C", "", 29},
      {3, 4, "AUTO:", 0, 5, "C", "", 0},    // input column after the label
      {4, 1, "", 0, 5, "C", "", 10},        // no label
      {5, 1, "HIDDEN:", 0, 5, "", "", 10},  // not a field
      {0, -3, "LOW:", 0, 3, "C", "", 0},    // row and column below 1 count as 1
  };
  form.load(lines);
  form[1].value = std::string(60, 'v');
  form[2].value = "auto";
  form[3].value = "bare";
  form[4].value = "none";
  form[5].value = "low";
  fillPattern();
  ui::ShowFormFields(tk, form, 1, 5, 11);

  EXPECT_EQ(text(2, 1, 5), "LONG:");
  EXPECT_EQ(text(2, 29, 51), std::string(50, 'v') + "b");  // cut to 79 - 29 characters
  EXPECT_EQ(attr(2, 1), ui::MakeAttribute(11, 1));
  EXPECT_EQ(attr(2, 29), tk.normalAttribute());
  EXPECT_EQ(text(3, 4, 10), "AUTO:cauto");  // label column 4 + 5 + 1 = 10
  // The value has four characters in a field of five, and column 14 keeps its "d": values are
  // drawn at their own length, without padding.
  EXPECT_EQ(text(4, 1, 14), "ddddddddd" "bare" "d");
  // A row without a type gets neither its label nor its value, so the pattern is unbroken.
  EXPECT_EQ(rowText(5), std::string(80, 'e'));
  // With the label moved to column 1, the input column is 1 + 4 + 1 = 6, and column 5 between them
  // keeps its "a".
  EXPECT_EQ(text(1, 1, 9), "LOW:alowa");

  ui::ShowFormFields(tk, form, 2, 2, 99);  // the colour used last time
  EXPECT_EQ(attr(3, 4), ui::MakeAttribute(11, 1));
  tk.SetDisplayType('M');
  ui::ShowFormFields(tk, form, 2, 2, 14);  // monochrome: grey labels
  EXPECT_EQ(attr(3, 4), ui::MakeAttribute(7, 0));
}

// Blanks are counted from each row's maxLength, so row 4, cut to two, gets two. It has no type and
// is blanked all the same; rows 1, 5 and 6 outside the range keep their text.
TEST_F(FormEditor, ClearFormValuesBlanksOnlyTheRange) {
  for (int r = 1; r <= 6; ++r) form[r].value = "full";
  form[4].maxLength = 2;
  ui::ClearFormValues(form, 2, 4);
  EXPECT_EQ(values(), (std::vector<std::string>{"full", "     ", "     ", "  ", "full", "full"}));
}

}  // namespace
