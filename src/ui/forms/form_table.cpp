/*
 * Replaces a form's rows with fresh ones, blank or copied from layout lines, and works out where
 * each value starts.
 */
#include "ui/forms/form_table.h"

namespace ui {

int FormField::valueColumn() const {
  if (inputColumn >= 1) return inputColumn;
  // A 4-character label at column 5 puts the value at 10, after one blank.
  return labelColumn() + static_cast<int>(label.size()) + 1;
}

void FormTable::resize(int rows) { rows_.assign(static_cast<std::size_t>(rows < 0 ? 0 : rows), FormField{}); }

void FormTable::load(std::span<const FormLayoutLine> lines) {
  rows_.clear();
  rows_.reserve(lines.size());
  for (const FormLayoutLine& l : lines)
    rows_.push_back(FormField{"", l.row, l.column, std::string(l.label), l.minLength, l.maxLength,
                              std::string(l.type), std::string(l.allowed), l.inputColumn});
}

}  // namespace ui
