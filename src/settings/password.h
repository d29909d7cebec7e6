#pragma once
// The office password of line 22 of RIX.CFG. The file holds a one-way hash
// ("$y$..."); an older file may still hold the clear text (at most six
// characters after the item rules), which is accepted as it is and
// replaced by its hash the next time the settings are saved. The password
// itself is always six characters, blank-padded, as the prompt returns it.
#include <string>
#include <string_view>

#include "settings/config_settings.h"

namespace settings {

// The password setting held for a line 22 of the file: a hash as stored, or
// a clear text (or nothing) padded or cut to six characters.
std::string passwordSetting(std::string_view line);
// A text of more than six characters that starts with "$".
bool isPasswordHash(std::string_view setting);
// False when no password is set (the setting is blank).
bool passwordRequired(std::string_view setting);
inline bool passwordRequired(const ConfigSettings& s) { return passwordRequired(s.password); }

// Whether the six-character entry of the password prompt (shorter texts are
// padded with blanks) is the password of the setting. The comparison is
// exact, case included; a damaged hash never matches.
bool passwordMatches(std::string_view setting, std::string_view entry);
inline bool passwordMatches(const ConfigSettings& s, std::string_view entry) {
  return passwordMatches(s.password, entry);
}

// Line 22 as it is written: a hash kept, a clear text replaced by its hash,
// no password an empty line.
std::string passwordLineToStore(std::string_view setting);
// Line 22 for a password typed into the settings editor: its hash, or an
// empty line for a blank entry.
std::string passwordLineForTyped(std::string_view typed);

}  // namespace settings
