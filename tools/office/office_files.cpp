/*
 * Builds the names of the office's files and tells from a name alone whether it is a side file,
 * and whose. sideFileOf splits the name, sorts it by its ending and searches the given set for the
 * owner; no file is opened. Names must be in capitals to match.
 */
#include "office_files.h"

#include "records/schemas.h"

namespace office {

namespace {

std::pair<std::string, std::string> split(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) return {name, ""};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

bool isWriteTemporary(const std::string& ext) { return ext == "TMP" || ext == "$$$"; }
// "ND$" fits; "$$$" is left to the write temporaries.
bool isBuildCopy(const std::string& ext) { return ext.size() == 3 && ext[2] == '$' && ext != "$$$"; }
bool isReshapeCopy(const std::string& stem, const std::string& ext) {
  return (ext == "DBF" || ext == "DBS") && !records::SideFileOwner(stem).empty();
}

}  // namespace

std::string dataFileName(std::string_view base, bool sample) {
  return std::string(base) + (sample && base != "EXPORT" ? ".DBS" : ".DBF");
}

// EXPORT gets no exception here, since it has no index to name.
std::string indexFileName(std::string_view base, bool sample) { return std::string(base) + (sample ? ".NDS" : ".NDX"); }

std::string bookFileName(bool sample) { return sample ? "APPTS.SCS" : "APPTS.SCH"; }

bool isSampleName(std::string_view name) {
  for (std::string_view ext : {".DBS", ".NDS", ".SCS", ".BKS", ".OLS"})
    if (name.ends_with(ext)) return true;
  return false;
}

std::optional<SideFile> sideFileOf(const std::string& name, const std::set<std::string>& names) {
  const auto [stem, ext] = split(name);
  if (isReshapeCopy(stem, ext)) {
    const std::string owner = std::string(records::SideFileOwner(stem)) + "." + ext;
    return SideFile{owner, names.count(owner) > 0};
  }
  if (!isWriteTemporary(ext) && !isBuildCopy(ext)) return std::nullopt;
  // A build copy keeps the first two letters of its file's extension; a
  // backup's copy is .BK$ for .BAK and .BKS alike.
  const std::string prefix = !isBuildCopy(ext) ? "" : ext == "BK$" ? "B" : ext.substr(0, 2);
  // Until a match is found the owner is a pattern: CLIENTS.ND$ gives CLIENTS.ND?, and CLIENTS.TMP
  // gives CLIENTS.*. With CLIENTS.NDX in names the first becomes that name; the second keeps its
  // pattern and only turns present.
  SideFile side{stem + "." + (prefix.empty() ? "*" : prefix + "?"), false};
  for (const std::string& other : names) {
    const auto [otherStem, otherExt] = split(other);
    // Temporaries and build copies are passed over, so one leftover does not count as another's
    // owner.
    if (other == name || otherStem != stem || isWriteTemporary(otherExt) || isBuildCopy(otherExt)) continue;
    if (!otherExt.starts_with(prefix)) continue;
    // A temporary names no extension, so the family stands for its file.
    side = {prefix.empty() ? side.owner : other, true};
    break;
  }
  return side;
}

}  // namespace office
