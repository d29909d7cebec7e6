#pragma once
// What a subcommand of rix-office is given: the office folder, its flags
// and its valued options, already checked against the command's table row.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "office_commands.h"

namespace office {

// A subcommand's arguments: the office folder and its options.
struct Arguments {
  std::filesystem::path dir;
  std::vector<std::string> flags;                          // --json, --csv
  std::vector<std::pair<std::string, std::string>> values;  // --date D

  bool has(std::string_view flag) const { return std::find(flags.begin(), flags.end(), flag) != flags.end(); }
  std::optional<std::string> value(std::string_view name) const {
    for (const auto& [n, v] : values)
      if (n == name) return v;
    return std::nullopt;
  }
};

}  // namespace office
