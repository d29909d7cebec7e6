#pragma once
// The table of form fields every data-entry screen fills from its layout
// lines. One FormTable exists per run (the program owns it and hands it to
// the screens by reference); each screen reloads it with its own form.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// One layout line: where the field sits and what it accepts.
struct FormLayoutLine {
  int row = 1;               // screen row; below 1 counts as 1
  int column = 1;            // label column; below 1 counts as 1
  std::string_view label;    // may be empty
  int minLength = 0;
  int maxLength = 0;         // field width
  std::string_view type;     // "C", "L", "N", "D", "P", "T", optionally + "*"; empty: not a field
  std::string_view allowed;  // C and L fields; empty: any character
  int inputColumn = 0;       // 0: label column + label length + 1
};

struct FormField {
  std::string value;  // the field's current text
  int row = 1;
  int column = 1;
  std::string label;
  int minLength = 0;
  int maxLength = 0;
  std::string type;
  std::string allowed;
  int inputColumn = 0;
  // A password: shown as "*", and the first character typed clears it.
  bool secret = false;

  bool isField() const { return !type.empty(); }
  // Tab stops at fields whose type ends in "*".
  bool isTabStop() const { return !type.empty() && type.back() == '*'; }
  int screenRow() const { return row < 1 ? 1 : row; }
  int labelColumn() const { return column < 1 ? 1 : column; }
  // The input column, or just after the label when it is below 1.
  int valueColumn() const;
};

class FormTable {
 public:
  // Rows 1 ... n; every value empty.
  void resize(int rows);
  // Sizes the table to the lines and fills every row from them, values empty.
  void load(std::span<const FormLayoutLine> lines);
  int size() const { return static_cast<int>(rows_.size()); }
  // 1-based, as the forms number their rows.
  FormField& operator[](int row) { return rows_.at(static_cast<std::size_t>(row - 1)); }
  const FormField& operator[](int row) const { return rows_.at(static_cast<std::size_t>(row - 1)); }

  // Label colour of the last ShowFormFields call (99 there means "the same").
  int lastLabelColour = 7;

 private:
  std::vector<FormField> rows_;
};

}  // namespace ui
