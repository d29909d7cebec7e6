#include "app/unfinished_changes.h"

#include <system_error>

#include "maintenance/provider_code_change.h"
#include "platform/files.h"
#include "records/reindex.h"
#include "records/schemas.h"
#include "app/release.h"
#include "reports/delete_old.h"
#include "ui/boxes.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// How long each "finished" line stays up without a key: an unattended run
// must not stop on it.
constexpr int SaidSeconds = 5;

void say(ui::Toolkit& tk, const std::string& line) {
  if (!line.empty()) ui::MessageBox(tk, line, {.wait = SaidSeconds});
}

void removeMatching(const fs::path& dir, bool (*matches)(const std::string&)) {
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (it->is_regular_file(ec) && matches(name)) platform::removeFile(it->path());
  }
  platform::syncDirectory(dir);
}

bool isFloppyBookSideFile(const std::string& name) { return name.starts_with("APPT") && name.ends_with(".TMP"); }

}  // namespace

bool isOfficeSideFile(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  const std::string base = name.substr(0, dot), ext = name.substr(dot + 1);
  if (ext == "TMP") return true;
  // NAME.$$$ is left alone: it is the side name of a .TMP file only, and
  // not the program's otherwise.
  if (ext.size() == 3 && ext.back() == '$' && ext != "$$$") return true;
  const bool recordFile = ext == "DBF" || ext == "DBS" || ext == "NDX" || ext == "NDS";
  // An archive's side file keeps no owner's name: AD12NEW for AD123126.
  const bool archiveSide = base.starts_with("AD") && base == records::SideBaseName(base);
  return recordFile && (!records::SideFileOwner(base).empty() || archiveSide);
}

void removeSideFiles(const fs::path& officeDir, const platform::Drives& drives) {
  removeMatching(officeDir, isOfficeSideFile);
  for (const char drive : {'A', 'B'}) {
    std::error_code ec;
    if (const auto folder = drives.folder(drive); folder && fs::is_directory(*folder, ec))
      removeMatching(*folder, isFloppyBookSideFile);
  }
}

void finishBeforeLoad(const UnfinishedEnv& env) {
  say(env.tk, finishCutShortRelease({env.tk, env.terminal, env.shell, env.drives, env.run, env.officeDir}));
  say(env.tk, records::FinishCutShortReindex(env.files));
  say(env.tk, maintenance::FinishCutShortCodeChange(env.files));
}

void finishAfterLoad(const UnfinishedEnv& env) {
  say(env.tk, reports::finishCutShortDeleteOld(env.store, env.files, env.run));
}

}  // namespace app
