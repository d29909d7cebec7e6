#pragma once
// Offices for the changes that span files (a provider code change with its
// calendars, a re-index, a program update from a release disk), the next
// start's part that deals with what a cut-short run left, and what the
// kill tests compare: the office's files before and after.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/release.h"
#include "app/unfinished_changes.h"
#include "help/help_index_writer.h"
#include "maintenance/form_screens.h"
#include "maintenance/maint_file.h"
#include "maintenance/maint_text.h"
#include "platform/errors.h"
#include "platform/shell.h"
#include "screens/maintenance/maint_fixture.h"

namespace rixtest {

using OfficeFiles = std::map<std::string, std::string>;

inline OfficeFiles filesIn(const std::filesystem::path& dir) {
  OfficeFiles files;
  for (const auto& f : std::filesystem::directory_iterator(dir))
    if (f.is_regular_file()) files[f.path().filename().string()] = fileBytes(f.path());
  return files;
}

inline void restoreFiles(const std::filesystem::path& dir, const OfficeFiles& files) {
  for (const auto& f : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(f.path());
  for (const auto& [name, bytes] : files) writeBytes(dir / name, bytes);
}

inline std::set<std::string> namesIn(const std::filesystem::path& dir) {
  std::set<std::string> names;
  for (const auto& f : std::filesystem::directory_iterator(dir)) names.insert(f.path().filename().string());
  return names;
}

// Before each of many starts in one test: what the last one showed is
// forgotten, and a key is read, so the timed boxes of hundreds of starts do
// not count as reads past the end of the terminal's script.
inline void freshStart(RecordingTerminal& term) {
  term.forgetSeen();
  term.press(platform::keys::Esc);
  term.readKey(std::nullopt);
}

// Providers and their calendars, changed in Maintenance.
struct CodeChangeOffice : MaintOffice {
  settings::RunState bookRun;
  book::Store store{tk, bookRun, office.dir};
  platform::Drives drives{environment, office.dir};
  platform::Shell shell;

  // The next start's part that deals with what was left.
  void nextStart() {
    app::removeSideFiles(office.dir, drives);
    app::finishBeforeLoad({tk, files, store, bookRun, office.dir, term, shell, drives});
  }

  // The first provider's code changed to newCode on the edit screen.
  void changeFirstCode(const std::string& newCode) {
    term.press(platform::keys::Enter);
    term.type(newCode);
    term.press(platform::keys::F10);
    boxTimesOut(1);
    term.press(platform::keys::Esc);
    runOn(maintenance::ProviderFile(), maintenance::ViewEditFormRecords);
  }

  std::map<std::string, int> calendarsByProvider() {
    std::map<std::string, int> count;
    for (const std::string& r : records("CALENDAR")) ++count[maintenance::upperCase(r.substr(1, 4))];
    return count;
  }
  std::vector<std::string> providerCodes() {
    std::vector<std::string> codes;
    for (const std::string& r : records("PROVIDER")) codes.push_back(r.substr(1, 4));
    return codes;
  }
  // The index walked in key order equals the one rebuilt from the file.
  void expectIndexAgrees(const std::string& base) {
    const auto walked = indexEntries(base);
    files.RebuildIndex(base);
    EXPECT_EQ(walked, indexEntries(base)) << base;
  }
};

// An office with its help pair, and a release disk in drive A: whose help
// text puts every topic further on.
struct ReleaseOffice : MaintOffice {
  TempOffice floppy;
  platform::Environment floppyEnvironment{{{"RIX_DRIVE_A", floppy.dir.string()}}};
  platform::Drives drives{floppyEnvironment, office.dir};
  platform::Shell shell;
  settings::RunState bookRun;
  book::Store store{tk, bookRun, office.dir};
  const std::string oldText = fileBytes(std::filesystem::path(RIX_SOURCE_DIR) / "data" / "RIX.HLP");
  const std::string newText = "  New in this release: more help.\r\n" + oldText;

  // The office's pair, and the release's pair under `into` on the disk.
  void makeHelpPairs(const std::filesystem::path& into) {
    writeBytes(office / "RIX.HLP", oldText);
    ASSERT_TRUE(help::writeHelpIndexFile(office / "RIX.HLP", office / "RIX.BTR").empty());
    writeBytes(into / "RIX.HLP", newText);
    ASSERT_TRUE(help::writeHelpIndexFile(into / "RIX.HLP", into / "RIX.BTR").empty());
    ASSERT_FALSE(help::helpIndexMatchesText(office / "RIX.HLP", into / "RIX.BTR"));
  }

  void loadRelease(bool copyFails = false) {
    term.press(platform::keys::Enter);  // drive A:
    term.press(platform::keys::Enter);  // "Put UPDATE disk in drive A:"
    boxTimesOut(3);
    if (copyFails) term.press(platform::keys::Enter);
    term.press(platform::keys::Enter);  // the closing message
    try {
      app::loadNewRelease(releaseEnv());
    } catch (const platform::ProgramEnd&) {
    }
  }

  void nextStart() {
    app::removeSideFiles(office.dir, drives);
    app::finishBeforeLoad({tk, files, store, bookRun, office.dir, term, shell, drives});
  }
  app::ReleaseEnv releaseEnv() { return {tk, term, shell, drives, bookRun, office.dir}; }

  bool helpPairMatches() { return help::helpIndexMatchesText(office / "RIX.HLP", office / "RIX.BTR"); }
};

}  // namespace rixtest
