#pragma once
// Showing and editing a form: the rows of the FormTable are drawn as labels
// and values and edited one after another with the field editors. The "="
// key copies a row's value from the record saved last, kept in
// Toolkit::DuplicateValues (entry row - 1 for row `row`).
#include "ui/forms/form_table.h"
#include "ui/toolkit.h"

namespace ui {

// Draws rows first ... last: each field's label in labelColour on the normal
// background (99: the colour used last time; 7 on a monochrome display) and
// its value in NormalColours, cut to 79 - input column characters.
void ShowFormFields(Toolkit& tk, FormTable& form, int first, int last, int labelColour);

// Each value of rows first ... last becomes blanks as long as its maximum length.
void ClearFormValues(FormTable& form, int first, int last);

// Edits rows first ... last from startField (0: first). Enter/Down go to the
// next row, Up to the previous one (both wrap), Tab to the next row whose type
// ends in "*" (or back to first), "=" takes the duplicate value. With the
// leave flag F1-F10, PgUp, PgDn and Esc end the form; LastKey holds the key
// that ended it and `changed` tells whether any field was changed.
void EditForm(Toolkit& tk, FormTable& form, int first, int last, bool& changed, bool leaveFlag,
              int startField);

// After a record is saved: every row's value becomes the row's duplicate value.
void RememberDuplicateValues(Toolkit& tk, const FormTable& form);

}  // namespace ui
