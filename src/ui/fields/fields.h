#pragma once
// Typed field editors: text, number, date, telephone and time fields edited
// in place at the cursor, and the conversions between their texts and the
// stored forms. Each editor returns the field's text at its full width, the
// key that ended it and whether anything was typed (also left in
// Toolkit::LastKey and Toolkit::FieldChanged for code that reads them).
//
// The leave flag: when set, Up, Down, PgUp, PgDn, Tab, F1-F9 and "=" end the
// field with its old text, and a blank untouched field may be left with
// Enter whatever its checks; when clear, those keys only sound the error tone.
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/toolkit.h"

namespace ui {

// Colours of the field being typed into: black on grey.
inline constexpr std::uint8_t FieldAttribute = MakeAttribute(0, 7);

struct FieldResult {
  std::string text;  // full width; the old text when the field was left unfinished
  Key key;           // the key that ended the field
  bool changed = false;

  // Ended with Enter or F10, the keys that keep what was typed.
  bool completed() const { return key == keys::Enter || key == keys::F10; }
  // A caller that needs only the text takes it as a string.
  operator std::string() const { return text; }
  friend bool operator==(const FieldResult& r, std::string_view t) { return r.text == t; }
};

// Characters a number field accepts after the digits.
inline constexpr std::string_view NumberExtraCharacters = "-. ";

// Free text of maxLength characters (at least 1). An empty `allowed` accepts
// every printable character; otherwise only those in it, compared exactly.
// Enter/F10 refuse a text shorter than minLength (trailing blanks removed).
FieldResult EditTextField(Toolkit& tk, int minLength, int maxLength, std::string_view allowed,
                          std::string_view text, bool leaveFlag);

// A text field for a password: the same rules, but every character shows as
// "*" and the first one typed clears the old text.
FieldResult EditSecretField(Toolkit& tk, int minLength, int maxLength, std::string_view allowed,
                            std::string_view text, bool leaveFlag);
// A password's text as shown: "*" for every character but blanks.
std::string MaskedText(std::string_view text);

// Digits, "-", "." and blank; completed with Enter/F10 the trimmed text comes
// back right-aligned in maxLength characters, left any other way the old text.
FieldResult EditNumberField(Toolkit& tk, int minLength, int maxLength, std::string_view text,
                            bool leaveFlag);

// MM/DD/YY. Enter/F10 accept a valid date (two-digit years in the 1980-2079
// window); with the leave flag also a blank date (month and day 0 or blank).
// An invalid date shows "INVALID!" for two seconds and editing goes on.
FieldResult EditDateField(Toolkit& tk, std::string_view text, bool leaveFlag);

// (AAA)PPP-NNNN. Complete only with the last digit filled. Esc leaves
// FieldChanged as it was.
FieldResult EditPhoneField(Toolkit& tk, std::string_view text, bool leaveFlag);

// HH:MMa or HH:MMp, the a/p stored in lower case. Valid with an hour 1-12 and
// minutes and a/p filled; otherwise "INVALID" for two seconds.
FieldResult EditTimeField(Toolkit& tk, std::string_view text, bool leaveFlag);

// Record-file date YYYYMMDD to MM/DD/YY; eight blanks give "  /  /  ". A text
// whose third character is "/" comes back unchanged.
std::string DbfDateToText(std::string_view date);

// MM/DD/YY to YYYYMMDD with the true century (80-99: 19YY, 00-79: 20YY). A
// blank date (month and day blank or 0) gives eight blanks, as dBASE readers
// expect for an empty date. A text whose third character is not "/" comes
// back unchanged.
std::string TextDateToDbf(std::string_view text);

// HH:MMa / HH:MMp (or the display form " 1:30p") to the 24-hour HHMM; blank
// hours and minutes give four blanks; without ":" at position 3 unchanged.
std::string TimeTextToHHMM(std::string_view text);

}  // namespace ui
