#include "records/record.h"

#include <algorithm>
#include "platform/ascii_text.h"

namespace records {

namespace {

bool sameName(std::string_view a, std::string_view b) {
  auto upper = [](char c) { return platform::AsciiUpper(c); };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
           return upper(x) == upper(y);
         });
}

}  // namespace

int RecordView::fieldNumber(std::string_view name) const {
  for (int n = 1; n <= fieldCount(); ++n)
    if (sameName(spec(n)->name, name)) return n;
  return 0;
}

std::string_view RecordView::field(std::string_view name) const { return field(fieldNumber(name)); }

bool Record::set(int n, std::string_view value) {
  const FieldSpec* f = spec(n);
  if (f == nullptr) return false;
  const auto from = static_cast<std::size_t>(f->offset);
  const auto width = static_cast<std::size_t>(f->width);
  if (raw_.size() < from + width) return false;
  std::string cut;
  if (f->shown > 0 && f->shown < f->width) {
    cut = value.substr(0, static_cast<std::size_t>(f->shown));
    cut.resize(static_cast<std::size_t>(f->shown), ' ');
    if (cut == view().field(n)) return true;
    value = cut;
  }
  // In place, without a copy of the value (which may be a view of this
  // record: replace copes with that, and the blanks come after it).
  const std::size_t used = std::min(width, value.size());
  raw_.replace(from, used, value.data(), used);
  std::fill_n(raw_.begin() + static_cast<std::ptrdiff_t>(from + used), width - used, ' ');
  return true;
}

}  // namespace records
