#pragma once
// The office's file names as the office tool needs them: each record file
// of the office's own set and of the sample set, the book, and the side
// files an interrupted write leaves.
#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace office {

// The record files read at start, each with its index; EXPORT has none.
inline constexpr std::array<std::string_view, 5> RecordBases = {"CLIENTS", "PROVIDER", "CALENDAR", "SERVICES",
                                                                "EXPORT"};

// EXPORT is never part of the sample set, as the record files name it.
std::string dataFileName(std::string_view base, bool sample);
std::string indexFileName(std::string_view base, bool sample);
std::string bookFileName(bool sample);
bool isSampleName(std::string_view name);

struct SideFile {
  std::string owner;  // the file it was to become or replace ("CLIENTS.NDX", or "APPTS.*")
  bool ownerPresent = false;
};
// name is a side file when it is a whole-file write's temporary (.TMP,
// .$$$), a build or backup copy (last letter of the extension "$"), or a
// record file's re-shape copy (CLIENEW.DBF); `names` are the folder's files.
std::optional<SideFile> sideFileOf(const std::string& name, const std::set<std::string>& names);

}  // namespace office
