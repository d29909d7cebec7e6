#include "settings/password.h"

#include "settings/config_file.h"
#include "platform/ascii_text.h"
#include "platform/password_hash.h"

namespace settings {
namespace {

constexpr std::size_t PasswordLength = 6;

std::string sixCharacters(std::string_view text) {
  std::string s(text.substr(0, PasswordLength));
  s.resize(PasswordLength, ' ');
  return s;
}

}  // namespace

std::string passwordSetting(std::string_view line) {
  // Trailing blanks are padding, not part of a hash: "$" and blanks is the
  // old clear text "$", not a damaged hash.
  const std::string item = platform::trimRight(readConfigItem(line));
  return isPasswordHash(item) ? item : sixCharacters(item);
}

// A hash is far longer than six characters, so an older clear text that
// happens to start with "$" is still read as the password it is.
bool isPasswordHash(std::string_view setting) {
  return setting.size() > PasswordLength && setting.front() == '$';
}

bool passwordRequired(std::string_view setting) {
  return !platform::isBlank(setting);
}

bool passwordMatches(std::string_view setting, std::string_view entry) {
  const std::string typed = sixCharacters(entry);
  if (isPasswordHash(setting)) return platform::verifyPassword(typed, setting);
  return sixCharacters(setting) == typed;
}

std::string passwordLineToStore(std::string_view setting) {
  if (!passwordRequired(setting)) return {};
  if (isPasswordHash(setting)) return std::string(setting);
  return platform::hashPassword(sixCharacters(setting));
}

std::string passwordLineForTyped(std::string_view typed) {
  if (!passwordRequired(typed)) return {};
  return platform::hashPassword(sixCharacters(typed));
}

}  // namespace settings
