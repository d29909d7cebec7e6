#pragma once
// "Load new release" and "Time Analysis": the two commands that hand the
// office directory to other programs. A release disk's UPDATE.BAT runs
// through /bin/sh in the office directory; without it every file of the
// disk is copied in, each whole under a side name and renamed. The time
// analysis program runs with the tables released and loads them again after.
#include <filesystem>
#include <string>
#include <vector>

#include "book/store/store.h"
#include "platform/drives.h"
#include "platform/shell.h"
#include "platform/terminal.h"
#include "records/record_files.h"
#include "settings/config_settings.h"
#include "settings/run_state.h"
#include "ui/toolkit.h"

namespace app {

struct ReleaseEnv {
  ui::Toolkit& tk;
  platform::Terminal& terminal;
  platform::Shell& shell;
  const platform::Drives& drives;
  const settings::RunState& run;
  std::filesystem::path officeDir;
};

// Ends the program (platform::ProgramEnd) once the update ran; returns when
// the user did not update.
void loadNewRelease(const ReleaseEnv& env);

// At start: an update an earlier run left unfinished is finished (its files
// copied again from the folder it came from, or the disk's UPDATE.BAT run
// again when the same script is still in its drive) and the help index made
// to match the help text. A script the cut-short run left running is waited
// for first. While the disk refuses the copy or the index, the update stays
// unfinished for the next start. The one line to tell the user, or "" when
// there was none.
std::string finishCutShortRelease(const ReleaseEnv& env);

struct CopyResult {
  std::vector<std::string> copied;  // file names, in directory order
  std::string failedFile;           // "" when every file arrived
  int error = 0;                    // errno of the failure
};

// What a command printed (UTF-8), as text lines on the screen from the
// cursor down, scrolling within rows 16 to 24.
void showCommandOutput(ui::Toolkit& tk, std::string_view utf8);

// Every regular file of the folder into the office directory.
CopyResult copyReleaseFiles(const std::filesystem::path& from, const std::filesystem::path& officeDir);

struct TimeAnalysisEnv {
  ui::Toolkit& tk;
  platform::Terminal& terminal;
  platform::Shell& shell;
  book::Store& store;
  records::RecordFiles& files;
  settings::RunState& run;
  const settings::ConfigSettings& config;
  std::filesystem::path officeDir;
};

// The command line the time-analysis program is started with.
std::string timeAnalysisCommand(bool sampleMode);

// False when the tables could not be loaded again (the run must end).
bool runTimeAnalysis(const TimeAnalysisEnv& env);

}  // namespace app
