#include "app/release.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "help/help_index_writer.h"
#include "platform/checksum.h"
#include "platform/command_lock.h"
#include "platform/errors.h"
#include "platform/dos_error.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "records/intent.h"
#include "records/record_files.h"
#include "ui/boxes.h"
#include "ui/failure/device_checks.h"
#include "ui/output_channel.h"
#include "ui/popup_menu.h"

namespace app {

namespace fs = std::filesystem;

CopyResult copyReleaseFiles(const fs::path& from, const fs::path& officeDir) {
  CopyResult result;
  std::error_code ec;
  std::vector<fs::path> files;
  for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(it->path());
  if (ec) {
    result.failedFile = from.filename().string();
    result.error = ec.value();
    return result;
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    const platform::FileResult r = platform::copyFile(file, officeDir / file.filename());
    if (!r.ok()) {
      result.failedFile = file.filename().string();
      result.error = r.error;
      return result;
    }
    result.copied.push_back(file.filename().string());
  }
  return result;
}

namespace {

// The release's files are the office's whichever set is open, so a cut-short
// update is found by either mode's next start under one name.
records::IntentFile releaseIntent(const fs::path& officeDir) {
  return records::IntentFile(officeDir, false, records::intents::Release);
}

// A text and an index of different releases open every topic part-way.
// False when they still do not match (the index could not be written).
bool matchHelpPair(const fs::path& officeDir) {
  help::rebuildHelpIndexIfStale(officeDir / "RIX.HLP", officeDir / "RIX.BTR");
  return help::helpIndexMatchesText(officeDir / "RIX.HLP", officeDir / "RIX.BTR");
}

std::string copyErrorText(const CopyResult& copied) {
  return "File copy error " + records::NumberText(platform::dosErrorFromErrno(copied.error, true)) + " (" +
         copied.failedFile + ")";
}

constexpr const char* ScriptName = "UPDATE.BAT";

// What tells one release's script from another's.
std::string scriptSum(std::string_view bytes) {
  return std::to_string(bytes.size()) + "-" + std::to_string(platform::crc32(bytes));
}

// The intent of a scripted update names the drive and the script's sum,
// never a path to run: the script run again is UPDATE.BAT of that drive,
// and only while it is the same script.
std::optional<fs::path> sameScript(const ReleaseEnv& env, const records::IntentFields& left) {
  const std::string drive = left.get("DRIVE");
  if (left.get("SCRIPT") != ScriptName || (drive != "A:" && drive != "B:") || !left.has("SUM")) return std::nullopt;
  const auto folder = env.drives.folder(drive[0]);
  if (!folder) return std::nullopt;
  const platform::ReadResult read = platform::readWholeFile(*folder / ScriptName);
  if (!read.ok() || scriptSum(read.bytes) != left.get("SUM")) return std::nullopt;
  return *folder / ScriptName;
}

// The script runs holding the intent's lock with this run, so a run killed
// meanwhile leaves the lock with the script and the next start waits for it.
// What it prints is the user's to read; it is not inspected. It stays on
// the screen from row 16 under the next message.
void runUpdateScript(const ReleaseEnv& env, const fs::path& script, const records::IntentFile& intent) {
  const platform::CommandLock running(intent.path());
  std::string output;
  env.shell.runScript(script.string(), env.terminal, env.officeDir.string(), output);
  showCommandOutput(env.tk, output);
}

}  // namespace

void showCommandOutput(ui::Toolkit& tk, std::string_view utf8) {
  if (utf8.empty()) return;
  ui::OutputChannel out = ui::OutputChannel::toScreen(tk, ui::ScreenArea{16, 24});
  std::string line;
  auto endLine = [&] {
    out.print(line).lineEnd();
    line.clear();
  };
  for (const char c : platform::cp437::fromUtf8(utf8)) {
    if (c == '\n') endLine();
    else if (c == '\t') line.append(8 - line.size() % 8, ' ');
    else if (static_cast<unsigned char>(c) >= 32) line += c;
  }
  if (!line.empty()) endLine();
  out.close();
}

void loadNewRelease(const ReleaseEnv& env) {
  ui::Toolkit& tk = env.tk;
  tk.DrawScreenFrame(env.run.longName + " / PROGRAM UPDATING");
  ui::PopupMenu(tk, 0, 0, {"Select floppy drive", "A:", "B:", "Don't update"}, {.saveScreen = true});
  if (tk.MenuChoice != 1 && tk.MenuChoice != 2) return;
  const std::string drive = tk.MenuChoice == 1 ? "A:" : "B:";
  ui::MessageBox(tk, "Put UPDATE disk in drive " + drive, {0, 0, 0, true});
  if (tk.LastKey == ui::keys::Esc) return;
  int status = 0;
  // The release is only read: a write-protected disk serves.
  ui::CheckDriveReady(tk, env.drives, drive, status, platform::DriveUse::Read);
  if (tk.LastKey == ui::keys::Esc || status == ui::DriveAlreadyReported) return;
  const auto folder = env.drives.folder(drive[0]);
  if (!folder) return;
  ui::MessageBox(tk, "If running DOS 6 then ignore 'duplicate file' messages", {0, 0, 3, true});
  tk.SetCursor(16, 1);
  tk.present();

  const fs::path script = *folder / ScriptName;
  const bool scripted = platform::fileExists(script);
  records::IntentFile intent = releaseIntent(env.officeDir);
  records::IntentFields fields;
  fields.add("FROM", folder->string());
  if (scripted) {
    fields.add("SCRIPT", ScriptName);
    fields.add("DRIVE", drive);
    if (const platform::ReadResult read = platform::readWholeFile(script); read.ok()) fields.add("SUM", scriptSum(read.bytes));
  }
  if (const platform::FileResult r = intent.begin(fields); !r) {
    ui::ErrorBox(tk, "Error " + records::NumberText(platform::dosErrorFromErrno(r.error, true)) + " writing " +
                         intent.path().filename().string(), {0, 0, 0, true});
    return;
  }
  bool whole = true;
  if (scripted) {
    runUpdateScript(env, script, intent);
  } else {
    const CopyResult copied = copyReleaseFiles(*folder, env.officeDir);
    if (!copied.failedFile.empty()) {
      whole = false;
      ui::ErrorBox(tk, copyErrorText(copied), {0, 0, 0, true});
    }
  }
  matchHelpPair(env.officeDir);
  // A copy that failed keeps its intent: the next start copies again.
  if (whole) intent.done();
  ui::MessageBox(tk, whole ? "Update completed. Program will end. Restart RIX for new version."
                           : "Update not completed. Program will end. Restart RIX to finish it.",
                 {0, 0, 0, true});
  throw platform::ProgramEnd(0, true);
}

std::string finishCutShortRelease(const ReleaseEnv& env) {
  records::IntentFile intent = releaseIntent(env.officeDir);
  const auto left = intent.pending();
  if (!left) return {};
  if (platform::commandLockHeld(intent.path())) {
    ui::MessageBox(env.tk, "The program update is still running: waiting for it to end (Esc: go on)",
                   {.wait = -1, .save = false});
    env.tk.present();
    // Esc goes on without it: what holds the lock may be a command the
    // script left in the background. The intent stays for the next start.
    const auto escPressed = [&] { return env.tk.keyWaiting() && env.tk.readKeyUntil(std::nullopt) == ui::keys::Esc; };
    if (!platform::waitForCommandLock(intent.path(), escPressed)) {
      matchHelpPair(env.officeDir);
      return "The program update is still running: restart RIX once it has ended";
    }
  }
  const bool scripted = left->has("SCRIPT");
  const std::optional<fs::path> script = scripted ? sameScript(env, *left) : std::nullopt;
  if (script) runUpdateScript(env, *script, intent);
  const fs::path from = left->get("FROM");
  std::error_code ec;
  const bool copyAgain = !scripted && !from.empty() && fs::is_directory(from, ec);
  const CopyResult copied = copyAgain ? copyReleaseFiles(from, env.officeDir) : CopyResult{};
  const bool matched = matchHelpPair(env.officeDir);
  // A copy or a help index the disk still refuses keeps the intent: the
  // next start tries again, as the release's files are still there.
  if (!copied.failedFile.empty()) return "The program update is not finished: " + copyErrorText(copied);
  if (!matched) return "The program update is not finished: RIX.BTR cannot be written";
  intent.done();
  if (script) return "The program update was cut short: UPDATE.BAT has now run again";
  return copyAgain ? "The program update was cut short: its files are now all copied in"
                   : "The program update was cut short: load the new release again";
}

std::string timeAnalysisCommand(bool sampleMode) {
  // The program lies in the office directory, which a command name alone
  // does not search here.
  return sampleMode ? "./VEVOVOZ.COM /S" : "./VEVOVOZ.COM";
}

bool runTimeAnalysis(const TimeAnalysisEnv& env) {
  ui::Toolkit& tk = env.tk;
  if (!env.store.releaseTables()) return true;  // unsaved changes stay in memory
  ui::MessageBox(tk, "Loading Time Analysis...", {0, 0, -1, false});
  tk.present();
  env.shell.run(timeAnalysisCommand(env.run.sampleMode), env.terminal, env.officeDir.string());
  return env.store.loadTables(env.files, env.config.maxAppts);
}

}  // namespace app
