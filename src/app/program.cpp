#include "app/program.h"

#include <new>

#include "settings/config_file.h"
#include "settings/password.h"
#include "app/command_line.h"
#include "app/farewell.h"
#include "app/main_menu.h"
#include "app/password_prompt.h"
#include "app/title_screen.h"
#include "help/help_viewer.h"
#include "platform/errors.h"
#include "ui/boxes.h"
#include "ui/failure/fatal_error.h"
#include "ui/not_installed.h"

namespace app {

// DOS's number for "insufficient memory", shown when memory runs out.
constexpr int OutOfMemoryError = 8;
// BASIC's "internal error", for a failure that no other number describes.
constexpr int InternalError = 51;

namespace {

settings::RunState switchesOf(std::string_view commandLine) {
  settings::RunState run;
  applySwitches(commandLine, run);
  return run;
}

}  // namespace

Program::Program(std::filesystem::path dir, platform::Terminal& terminal, platform::Clock& clock,
                 const platform::Environment& environment, std::string_view commandLine)
    : terminal_(terminal),
      officeDir(std::move(dir)),
      tk(terminal, clock),
      state(switchesOf(commandLine)),
      printer(environment, officeDir),
      drives(environment, officeDir),
      files(officeDir, tk, state.sampleMode),
      store(tk, state, officeDir) {}

bool Program::passwordConfigured() const { return settings::passwordRequired(config); }

bool Program::passwordAccepted() {
  for (;;) {
    const PasswordEntry entry = askPassword(tk);
    if (entry.key == ui::keys::Esc) return false;
    if (settings::passwordMatches(config, entry.text)) return true;
  }
}

int Program::run() {
  try {
    try {
      return steps();
    } catch (const platform::PlatformError& failure) {
      ui::ShowFatalError(tk, failure.code(),
                         failure.fileName().empty() ? files.CurrentFileName : failure.fileName());
    } catch (const std::bad_alloc&) {
      ui::ShowFatalError(tk, OutOfMemoryError, files.CurrentFileName);
    } catch (const platform::ProgramEnd&) {
      throw;
    } catch (const std::exception&) {
      // Any other failure still ends on the fatal screen with the terminal
      // given back in order, never as a crash.
      ui::ShowFatalError(tk, InternalError, files.CurrentFileName);
    }
  } catch (const platform::ProgramEnd& end) {
    if (end.closeRecordFiles()) closeRun();
    return end.exitCode();
  } catch (const std::exception&) {
    // The failure screen itself could not be shown (the terminal is gone):
    // end with the failure's exit code rather than abort.
    return ui::FatalErrorExitCode;
  }
  return ui::FatalErrorExitCode;
}

int Program::steps() {
  state.timeAnalysisPresent = std::filesystem::exists(officeDir / "VEVOVOZ.COM");
  tk.MonochromeMode = terminal_.monochrome();
  tk.InitScreenAndKeys();
  tk.helpHook = help::makeHelpHook(tk, officeDir);
  // Until maintenance is part of the build, "Yes" at the missing-reference-data
  // question ends the load as a maintenance exit does.
  store.runMaintenance = [this] {
    ui::commandNotInstalled(tk, "Maintenance");
    files.RecordFileStatus = dbase::status::Reported;
  };
  state.startSystemDate = tk.clock().systemDate();

  config = settings::loadConfiguration(officeDir, tk, state);
  if (!TitleScreen(tk, state)) {
    closeRun();
    return 0;
  }
  if (passwordConfigured() && !passwordAccepted()) {
    closeRun();
    return 0;
  }
  if (config.officeName().find_first_not_of(' ') == std::string::npos)
    ui::ErrorBox(tk, 0, 0, "Please enter office information in Special:Configuration", 5, true);

  // A failed load or open has been reported: the run ends without the farewell.
  if (store.loadTables(files, config.maxAppts) != 0) {
    closeRun();
    return 1;
  }
  files.OpenClientFiles();
  if (files.RecordFileStatus != 0) {
    closeRun();
    return 1;
  }
  if (state.exportAtStart)
    ui::commandNotInstalled(tk, "Export");
  else
    mainMenuLoop(*this);
  if (!state.fastStart) showFarewell(tk, state.longName);
  closeRun();
  return 0;
}

void Program::closeRun() {
  tk.clock().restoreSystemDate();
  tk.ClearScreen();
  tk.present();
  files.CloseAllRecordFiles();
}

}  // namespace app
