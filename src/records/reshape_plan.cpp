/*
 * Turns an old file's field list into copy steps, and fits single values to their new fields.
 * ReshapePlan first asks whether the list is a recognised older layout; if so it maps by field
 * number, otherwise by name. Field numbers count from 1 while the vectors count from 0, hence the
 * - 1 at each lookup. FitValue returns a value at exactly the field's width, or nullopt, so a
 * refusal stays distinct from a blank field.
 */
#include "records/reshape_plan.h"

#include <span>

#include "dbase/key_expression.h"
#include "platform/ascii_text.h"

namespace records {

namespace {

// New field number of old field f in the older layouts.
int olderLayoutTarget(char kind, int f) {
  if (kind == 'R') {
    // One start and one end per schedule: the start becomes STARTnA, the
    // end ENDnP.
    static constexpr int Times[] = {5, 8, 9, 12, 13, 16, 17, 20, 21, 24};
    // Old field 5 stays 5 (START1A), 6 goes to 8 (END1P) and 14 to 24 (END5P); nothing is mapped
    // to 6 or 7.
    if (f >= 5 && f <= 14) return Times[f - 5];
  }
  return f;
}

bool sameName(std::string_view a, std::string_view b) { return dbase::UpperKey(a) == dbase::UpperKey(b); }

bool isOlderLayout(char kind, const std::vector<dbase::DbFieldInfoResult>& old, std::span<const SchemaField> now) {
  if (kind == 'L') {
    // Widths are not compared, so a file already in the current layout passes too and maps onto
    // itself.
    if (old.size() != now.size()) return false;
    for (std::size_t i = 0; i < old.size(); ++i)
      if (!sameName(old[i].name, now[i].name)) return false;
    return true;
  }
  if (kind == 'R') {
    // Four leading fields plus five start and end pairs. The pairs are placed by position, so only
    // the first four names are checked.
    if (old.size() != 14) return false;
    for (std::size_t i = 0; i < 4; ++i)
      if (!sameName(old[i].name, now[i].name)) return false;
    return true;
  }
  return false;
}

using platform::trimBlanks;

bool allDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

std::vector<FieldCopy> ReshapePlan(char kind, const std::vector<dbase::DbFieldInfoResult>& oldFields) {
  const std::span<const SchemaField> now = SchemaOf(kind);
  std::vector<FieldCopy> plan;
  if (isOlderLayout(kind, oldFields, now)) {
    for (int f = 1; f <= static_cast<int>(oldFields.size()); ++f) {
      const int to = olderLayoutTarget(kind, f);
      if (to <= static_cast<int>(now.size())) plan.push_back({f, to, now[std::size_t(to - 1)]});
    }
    return plan;
  }
  // Going by new field keeps the plan in new-field order and fills each at most once, from the
  // first old field of that name. An unknown kind has no rows and gives an empty plan.
  for (int to = 1; to <= static_cast<int>(now.size()); ++to)
    for (int f = 1; f <= static_cast<int>(oldFields.size()); ++f)
      if (sameName(oldFields[std::size_t(f - 1)].name, now[std::size_t(to - 1)].name)) {
        plan.push_back({f, to, now[std::size_t(to - 1)]});
        break;
      }
  return plan;
}

std::optional<std::string> FitValue(std::string_view value, const SchemaField& to) {
  const auto width = static_cast<std::size_t>(to.width);
  if (to.type == 'N') {
    std::string number = trimBlanks(value);
    if (number.empty()) return std::string(width, ' ');
    // Whole numbers only: a fraction of zeros goes, any other is kept out.
    if (const std::size_t dot = number.find('.'); dot != std::string::npos) {
      // "12.00" goes on as "12"; "12.5" is refused.
      if (number.find_first_not_of('0', dot + 1) != std::string::npos) return std::nullopt;
      number.erase(dot);
      // ".0" leaves nothing before the dot and "-.0" only the sign; they become "0" and "-0".
      if (number.empty() || number == "-") number += '0';
    }
    if (!allDigits(number[0] == '-' ? std::string_view(number).substr(1) : std::string_view(number)))
      return std::nullopt;
    // The sign takes a place too: "-123" does not fit a width of 3.
    if (number.size() > width) return std::nullopt;
    return std::string(width - number.size(), ' ') + number;
  }
  if (to.type == 'D') {
    const std::string date = trimBlanks(value);
    if (date.empty()) return std::string(width, ' ');
    // The test is of form, as many digits as the field is wide: "12/31/93" is refused for its
    // slashes.
    if (date.size() != width || !allDigits(date)) return std::nullopt;
    return date;
  }
  std::string text = platform::trimRight(value);
  // Measured after trailing blanks are gone, so padding from a wider old field does not count as
  // lost text.
  if (text.size() > width) return std::nullopt;
  text.resize(width, ' ');
  return text;
}

}  // namespace records
