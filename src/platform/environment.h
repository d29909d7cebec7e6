#pragma once
// The process environment, read only through this object so tests can give
// a run its own settings (RIX_LPT1, RIX_DRIVE_A, ...).
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Environment {
 public:
  // The real process environment.
  Environment() = default;
  // Only these values (tests).
  explicit Environment(std::map<std::string, std::string, std::less<>> values)
      : fixed_(true), values_(std::move(values)) {}

  // Unset gives nothing; a set but empty variable gives "".
  std::optional<std::string> get(std::string_view name) const;

 private:
  bool fixed_ = false;
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace platform
