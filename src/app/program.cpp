#include "app/program.h"

#include <new>

#include "settings/config_file.h"
#include "settings/password.h"
#include "app/command_line.h"
#include "app/export_lock.h"
#include "app/farewell.h"
#include "app/last_next_update.h"
#include "app/main_menu.h"
#include "app/password_prompt.h"
#include "clients/client_form.h"
#include "app/title_screen.h"
#include "app/unfinished_changes.h"
#include "app/unattended_checks.h"
#include "reports/export.h"
#include "help/help_viewer.h"
#include "platform/errors.h"
#include "ui/boxes.h"
#include "ui/failure/fatal_error.h"
#include "maintenance/maint_menu.h"

namespace app {

// DOS's number for "insufficient memory", shown when memory runs out.
constexpr int OutOfMemoryError = 8;
// BASIC's "internal error", for a failure that no other number describes.
constexpr int InternalError = 51;

constexpr const char* OfficeNameReminder = "Please enter office information in Special:Configuration";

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
      officeDir_(std::move(dir)),
      tk_(terminal, clock),
      state_(switchesOf(commandLine)),
      printer_(environment, officeDir_),
      drives_(environment, officeDir_),
      files_(officeDir_, tk_, state_.sampleMode),
      store_(tk_, state_, officeDir_) {}

int Program::run() {
  try {
    try {
      return startAndServe();
    } catch (const platform::PlatformError& failure) {
      ui::ShowFatalError(tk_, failure.code(),
                         failure.fileName().empty() ? files_.fileInUse() : failure.fileName());
    } catch (const std::bad_alloc&) {
      ui::ShowFatalError(tk_, OutOfMemoryError, files_.fileInUse());
    } catch (const platform::ProgramEnd&) {
      throw;
    } catch (const std::exception&) {
      // Any other failure still ends on the fatal screen with the terminal
      // given back in order, never as a crash.
      ui::ShowFatalError(tk_, InternalError, files_.fileInUse());
    }
  } catch (const platform::ProgramEnd& end) {
    if (end.signal() != 0) saveBookAtSignal();
    if (end.closeRecordFiles()) closeRun();
    return end.exitCode();
  } catch (const std::exception&) {
    // The failure screen itself could not be shown (the terminal is gone):
    // end with the failure's exit code rather than abort.
    return ui::FatalErrorExitCode;
  }
  return ui::FatalErrorExitCode;
}

int Program::startAndServe() {
  state_.timeAnalysisPresent = std::filesystem::exists(officeDir_ / "VEVOVOZ.COM");
  tk_.MonochromeMode = terminal_.monochrome();
  tk_.InitScreenAndKeys();
  tk_.helpHook = help::makeHelpHook(tk_, officeDir_);
  // "Yes" at the missing-reference-data question opens the maintenance menu;
  // its "Exit to DOS" ends the load.
  store_.runMaintenance = [this] {
    return maintenance::RunMaintenanceMenu({tk_, files_, form_, state_, printer_, client_}) ==
           maintenance::MaintenanceExit::ExitToDos;
  };
  // Side files are only the holder's of the office to remove.
  if (!officeOpenElsewhere_) removeSideFiles(officeDir_, drives_);

  config_ = settings::loadConfiguration(officeDir_, tk_, state_);
  if (!TitleScreen(tk_, state_)) {
    closeRun();
    return 0;
  }
  // An unattended export must never stop at a question nobody is there to
  // answer: it ends before writing anything and says why.
  if (state_.exportAtStart) {
    const std::string reason =
        unattendedExportProblem(files_, store_.bookPath(), config_.maxAppts, officeOpenElsewhere_);
    if (!reason.empty()) {
      *errorStream_ << "RIX /E: " << reason << "\n";
      closeRun();
      return UnattendedRefusedExitCode;
    }
  }
  if (settings::passwordRequired(config_) && !passwordGiven(tk_, config_)) {
    closeRun();
    return 0;
  }
  if (config_.officeName().find_first_not_of(' ') == std::string::npos) {
    // A reminder, not a question: an unattended export goes on after it.
    if (terminal_.attended()) ui::ErrorBox(tk_, OfficeNameReminder, {.wait = 5});
    else *errorStream_ << "RIX /E: " << OfficeNameReminder << "\n";
  }
  if (state_.exportAtStart && officeOpenElsewhere_)
    *errorStream_ << "RIX /E: RIX is open in this directory: bookings not saved there yet are not in this export\n";

  if (state_.exportAtStart && officeOpenElsewhere_) store_.readSavedFilesOnly();
  // Beside an open office its run's unfinished changes are that run's own.
  const bool ownOffice = !officeOpenElsewhere_;
  const UnfinishedEnv unfinished{tk_, files_, store_, state_, officeDir_, terminal_, shell_, drives_};
  if (ownOffice) finishBeforeLoad(unfinished);
  // A failed load or open has been reported: the run ends without the farewell.
  if (!store_.loadTables(files_, config_.maxAppts)) {
    closeRun();
    return 1;
  }
  if (ownOffice) finishAfterLoad(unfinished);
  if (!files_.OpenClientFiles()) {
    closeRun();
    return 1;
  }
  clients::SetUpClientForm(form_, config_);
  if (!state_.fastStart) updateLastNext(lastNextEnvOf(tk_, files_, store_, state_, client_, form_), false);
  if (state_.exportAtStart) {
    const reports::ExportResult exported =
        exportOneAtATime(officeDir_, {tk_, store_, files_, state_, config_, client_});
    if (!exported.written) {
      *errorStream_ << "RIX /E: the export could not be written\n";
      closeRun();
      return UnattendedRefusedExitCode;
    }
  } else {
    MenuEnv env{tk_, state_, config_, printer_, drives_, files_, store_, client_, form_, officeDir_, clientSearch_,
                terminal_, shell_};
    mainMenuLoop(env);
  }
  if (!state_.fastStart) showFarewell(tk_, state_.longName);
  closeRun();
  return 0;
}

void Program::saveBookAtSignal() {
  try {
    if (store_.saveBookIfChanged()) return;
  } catch (const std::exception&) {
    // The failed save's message waits for a key, which ends at once.
  }
  *errorStream_ << "RIX: the appointment book could not be saved; its changes since the last save are in "
                << store_.journalPath().filename().string() << " for the next start\n";
}

void Program::closeRun() {
  tk_.clock().restoreSystemDate();
  tk_.ClearScreen();
  tk_.present();
  files_.CloseAllRecordFiles();
}

}  // namespace app
