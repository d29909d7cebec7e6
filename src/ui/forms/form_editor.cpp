// Drawing a form's labels and values and editing its fields in turn.
#include "ui/forms/form_editor.h"

#include <algorithm>
#include <string>
#include <utility>

#include "ui/fields/fields.h"

namespace ui {
namespace {

// A negative width counts as 0; cast unchecked to size_t it would ask for an enormous string.
std::string blanks(int n) { return std::string(static_cast<std::size_t>(std::max(n, 0)), ' '); }

// The value padded with blanks, or cut, to the field's width.
std::string fitted(const std::string& value, int width) {
  std::string out = value.substr(0, static_cast<std::size_t>(std::max(width, 0)));
  out.resize(static_cast<std::size_t>(std::max(width, 0)), ' ');
  return out;
}

// Only the first letter picks the editor, so "N*" is edited like "N"; the "*" matters to Tab
// alone. A row without a type gives a zero character.
char typeLetter(const FormField& f) { return f.type.empty() ? '\0' : f.type[0]; }

// A date field is eight wide whatever its row says.
int editWidth(const FormField& f) { return typeLetter(f) == 'D' ? 8 : f.maxLength; }

FieldResult editField(Toolkit& tk, const FormField& f, bool leaveFlag) {
  switch (typeLetter(f)) {
    case 'N': return EditNumberField(tk, f.minLength, f.maxLength, f.value, leaveFlag);
    case 'P': return EditPhoneField(tk, f.value, leaveFlag);
    case 'T': return EditTimeField(tk, f.value, leaveFlag);
    case 'D': return EditDateField(tk, f.value, leaveFlag);
    // Every other letter, "C" and "L" among them, is free text limited by the row's allowed
    // characters.
    default:
      if (f.secret) return EditSecretField(tk, f.minLength, f.maxLength, f.allowed, f.value, leaveFlag);
      return EditTextField(tk, f.minLength, f.maxLength, f.allowed, f.value, leaveFlag);
  }
}

// A password's value shows only as "*".
std::string shownValue(const FormField& f) { return f.secret ? MaskedText(f.value) : f.value; }

// Padding to the full width overwrites what a longer earlier value left on the screen, and the
// normal colours replace those of the field editor.
void drawValue(Toolkit& tk, const FormField& f) {
  tk.PutText(fitted(shownValue(f), editWidth(f)), f.screenRow(), f.valueColumn(), tk.normalAttribute());
}

// Codes 59 to 68 are F1 to F10. F10 completes a field, so its typed text is kept, while the other
// keys here bring back the field's old text.
bool endsForm(Key key) {
  return key.isFunction(59, 68) || key == keys::PgUp || key == keys::PgDn || key == keys::Esc;
}

}  // namespace

void ShowFormFields(Toolkit& tk, FormTable& form, int first, int last, int labelColour) {
  // The colour is stored after the monochrome choice, so a later call with 99 repeats what was
  // really shown.
  int colour = labelColour == 99 ? form.lastLabelColour : (tk.ColourDisplay ? labelColour : 7);
  form.lastLabelColour = colour;
  const std::uint8_t labelAttribute = MakeAttribute(colour, tk.NormalColours.background);
  for (int r = std::max(first, 1); r <= std::min(last, form.size()); ++r) {
    const FormField& f = form[r];
    if (!f.isField()) continue;
    if (!f.label.empty()) tk.PutText(f.label, f.screenRow(), f.labelColumn(), labelAttribute);
    // A value starting at column 30 gets at most 49 characters; from column 79 on nothing of it is
    // drawn.
    const int room = std::max(79 - f.valueColumn(), 0);
    const std::string value = shownValue(f);
    tk.PutText(std::string_view(value).substr(0, std::min<std::size_t>(value.size(), static_cast<std::size_t>(room))),
               f.screenRow(), f.valueColumn(), tk.normalAttribute());
  }
}

void ClearFormValues(FormTable& form, int first, int last) {
  for (int r = std::max(first, 1); r <= std::min(last, form.size()); ++r) form[r].value = blanks(form[r].maxLength);
}

void EditForm(Toolkit& tk, FormTable& form, int first, int last, bool& changed, bool leaveFlag,
              int startField) {
  const int n = form.size();
  // Duplicates of another size belong to a different form. Blank entries, one per row, keep the
  // lookup by row number within bounds.
  if (static_cast<int>(tk.DuplicateValues.size()) != n) {
    tk.DuplicateValues.clear();
    for (int r = 1; r <= n; ++r) tk.DuplicateValues.push_back(blanks(form[r].maxLength));
  }
  changed = false;
  first = std::max(first, 1);
  last = std::min(last, n);
  bool anyField = false;
  for (int r = first; r <= last; ++r) anyField = anyField || form[r].isField();
  // The loop below skips rows without a type and would never end if the range held nothing else.
  if (!anyField) {
    // Nothing to edit: end as if left, so the caller's loop cannot spin here.
    tk.LastKey = keys::Esc;
    return;
  }

  // Both steps wrap inside the range: with rows 3 to 7, the row after 7 is 3 and the row before 3
  // is 7.
  auto next = [&](int q) { return q >= last ? first : q + 1; };
  auto previous = [&](int q) { return q <= first ? last : q - 1; };
  int q = startField >= first && startField <= last ? startField : first;

  for (;;) {
    FormField& f = form[q];
    if (!f.isField()) {
      q = next(q);
      continue;
    }
    tk.SetCursor(f.screenRow(), f.valueColumn());
    FieldResult edited = editField(tk, f, leaveFlag);
    f.value = std::move(edited.text);
    // Set but not cleared here, because each field editor starts its own flag afresh and a later
    // untouched field must not hide an earlier change.
    if (edited.changed) changed = true;
    drawValue(tk, f);

    const Key key = edited.key;
    // The field editors pass "=" on only with the leave flag, and with the old text, which the
    // duplicate then replaces.
    if (key == keys::Equals) {
      const std::string& duplicate = tk.DuplicateValues[static_cast<std::size_t>(q - 1)];
      if (!duplicate.empty()) {
        f.value = duplicate;
        drawValue(tk, f);
        changed = true;
      }
      q = next(q);
    } else if (key == keys::Enter || key == keys::Down) {
      q = next(q);
    } else if (key == keys::Up) {
      q = previous(q);
    } else if (key == keys::Tab) {
      // Stepping before testing moves Tab off the current stop. Stopping at the first row ends the
      // search when no stop follows: in rows 1 to 6 with a stop at 4, Tab goes from 2 to 4 and
      // from 4 to 1.
      do q = next(q);
      while (q != first && !form[q].isTabStop());
    } else if (endsForm(key) && leaveFlag) {
      return;
    }
  }
}

void RememberDuplicateValues(Toolkit& tk, const FormTable& form) {
  // Rows that are not fields are copied too, so the entry count equals the form's size, which
  // EditForm checks before using them.
  tk.DuplicateValues.clear();
  for (int r = 1; r <= form.size(); ++r) tk.DuplicateValues.push_back(form[r].value);
}

}  // namespace ui
