/*
 * Looks a name up in the fixed map if one was given, else in the process environment, and returns
 * a copy.
 */
#include "platform/environment.h"

#include <cstdlib>

namespace platform {

std::optional<std::string> Environment::get(std::string_view name) const {
  if (fixed_) {
    const auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return it->second;
  }
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace platform
