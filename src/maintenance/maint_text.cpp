/*
 * Gives codes and keys one form, so that they can be compared directly.
 */
#include "maintenance/maint_text.h"

#include <algorithm>
#include "platform/ascii_text.h"

namespace maintenance {

std::string upperCase(std::string_view text) { return platform::AsciiUpper(text); }

std::string fitted(std::string_view text, int width) {
  // A negative width counts as 0 and gives an empty string.
  std::string out(text.substr(0, static_cast<std::size_t>(std::max(width, 0))));
  out.resize(static_cast<std::size_t>(std::max(width, 0)), ' ');
  return out;
}

}  // namespace maintenance
