// Conversions between the field texts and their stored forms.
#include <cstdio>
#include <string>

#include "dates/dates.h"
#include "platform/ascii_text.h"
#include "ui/fields/fields.h"

namespace ui {
namespace {

using platform::isBlank;

// The digits of a short text as a number; blanks and other characters are skipped.
int digitsValue(std::string_view s) {
  int n = 0;
  for (char c : s)
    if (c >= '0' && c <= '9') n = n * 10 + (c - '0');
  return n;
}

}  // namespace

std::string DbfDateToText(std::string_view date) {
  if (date.size() >= 3 && date[2] == '/') return std::string(date);
  // A short or damaged stored value reads as blank-padded, never past its end.
  std::string stored(date.substr(0, std::min<std::size_t>(date.size(), 8)));
  stored.resize(8, ' ');
  return dates::recordDateToScreenDate(stored);
}

std::string TextDateToDbf(std::string_view text) {
  if (text.size() < 3 || text[2] != '/') return std::string(text);
  std::string screen(text.substr(0, std::min<std::size_t>(text.size(), 8)));
  screen.resize(8, ' ');
  return dates::screenDateToRecordDate(screen);
}

std::string TimeTextToHHMM(std::string_view text) {
  if (text.size() < 3 || text[2] != ':') return std::string(text);
  const std::string_view hours = text.substr(0, 2);
  const std::string_view minutes = text.substr(3, std::min<std::size_t>(2, text.size() - 3));
  if (isBlank(hours) && isBlank(minutes)) return "    ";
  int hour = digitsValue(hours);
  if (hour == 12) hour = 0;
  if (text.find_first_of("pP") != std::string_view::npos) hour += 12;
  char out[8];
  std::snprintf(out, sizeof out, "%02d%02d", hour % 24, digitsValue(minutes) % 60);
  return out;
}

}  // namespace ui
