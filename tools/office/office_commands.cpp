/*
 * Runs one subcommand on an office folder and turns its outcome into text and an exit code.
 * runOfficeTool finds the command's row in the table, lets parse turn the remaining words into
 * Arguments, and calls the row's run. Usage lines, help and the accepted options come from that
 * same row. Check reads without taking the office lock, while repair and export hold it until they
 * return. Results go to io.out and refusals to io.err, so a script can take one without the other.
 */
#include "office_commands.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "app/program.h"
#include "app/version.h"
#include "tool_text.h"
#include "office_check.h"
#include "office_repair.h"
#include "platform/environment.h"
#include "platform/headless_terminal.h"
#include "platform/office_lock.h"
#include "change_log_command.h"
#include "openings_command.h"
#include "reminders.h"
#include "tool_arguments.h"

namespace office {

namespace fs = std::filesystem;

namespace {

// One row of the command table. parse accepts only the options listed in flags and valueOptions,
// so a new option needs its entry there as well as in synopsis and help. The views point at string
// literals, which last as long as the program; a view of a temporary string would dangle.
struct Command {
  std::string_view name;
  std::string_view synopsis;  // after "rix-office NAME"
  std::string_view summary;
  // Options that stand alone, such as --json.
  std::vector<std::string_view> flags;
  // Options that take the next argument as their value, such as --length 30.
  std::vector<std::string_view> valueOptions;
  std::string_view help;      // the rest of --help: options and exit codes
  std::function<int(const Arguments&, const ToolStreams&, platform::Clock&)> run;
};

void printFindingsText(const CheckResult& r, std::ostream& out) {
  if (r.inUse) out << "RIX is running in this office; files were read as they stood.\n";
  for (const Finding& f : r.findings)
    out << f.file << ": " << f.what << " (" << levelName(f.level) << "; " << f.why << ")\n";
}

// Writes one object on one line. A comma goes before each finding but the first, so an office
// without findings gives an empty array. The finding's why appears under the key "repair", as the
// help of check names it.
void printFindingsJson(const CheckResult& r, std::ostream& out) {
  out << "{\"status\":" << jsonString(levelName(r.worst())) << ",\"in_use\":" << (r.inUse ? "true" : "false")
      << ",\"findings\":[";
  for (std::size_t i = 0; i < r.findings.size(); ++i) {
    const Finding& f = r.findings[i];
    out << (i ? "," : "") << "{\"file\":" << jsonString(f.file) << ",\"level\":" << jsonString(levelName(f.level))
        << ",\"finding\":" << jsonString(f.what) << ",\"repair\":" << jsonString(f.why) << "}";
  }
  out << "]}\n";
}

// Takes no lock, so a running program is reported through inUse instead of refused. The closing
// sentence belongs to the text form only, which keeps the JSON output a single object; the exit
// code is the same in both forms.
int runCheck(const Arguments& a, const ToolStreams& io, platform::Clock&) {
  const CheckResult r = checkOffice(a.dir);
  if (a.has("--json")) {
    printFindingsJson(r, io.out);
  } else {
    printFindingsText(r, io.out);
    switch (r.worst()) {
      case Level::Note: io.out << "The office's files are sound.\n"; break;
      case Level::Repairable: io.out << "Repairable: run  rix-office repair " << a.dir.string() << "\n"; break;
      case Level::Damaged: io.out << "Damaged: some files need a person or a backup (see above).\n"; break;
    }
  }
  return r.exitCode();
}

// Writing subcommands hold the office as a run does, so the program cannot
// start meanwhile, and refuse while it runs.
std::optional<int> refusedLock(const platform::OfficeLock& lock, const ToolStreams& io) {
  // An empty result means go on. A value is the exit code to return at once: 75 when another holds
  // the lock, 2 when locking failed for a reason of the system's, which strerror puts into words.
  if (lock.held()) return std::nullopt;
  if (lock.heldByAnother()) {
    io.err << "rix-office: RIX is running in this office; close it first\n";
    return InUseExitCode;
  }
  io.err << "rix-office: cannot lock the office (RIX.LCK): " << std::strerror(lock.error()) << "\n";
  return 2;
}

int runRepair(const Arguments& a, const ToolStreams& io, platform::Clock& clock) {
  // Lives to the end of the function, so the first check, the changes and the second check inside
  // repairOffice all happen under one lock.
  platform::OfficeLock lock(a.dir);
  if (const auto refused = refusedLock(lock, io)) return *refused;
  const RepairResult r = repairOffice(a.dir, clock);
  for (const RepairLine& line : r.lines)
    io.out << line.finding.file << ": " << (line.finding.what.empty() ? "" : line.finding.what + ": ") << line.said
           << "\n";
  if (!r.copies.empty()) io.out << "The files as they were before are kept in " << r.copies.string() << "\n";
  // The sentence and the exit code rest on the check made after the repair, not on the lines
  // above. Lines and a worst level of Note mean sound now, no lines mean there was nothing to do,
  // and otherwise the remaining findings are listed. The comma in the last branch keeps both
  // outputs inside the else.
  if (r.after.worst() == Level::Note)
    io.out << (r.lines.empty() ? "Nothing to repair: the office's files are sound.\n"
                               : "The office's files are sound now.\n");
  else
    io.out << "Left as is:\n", printFindingsText(r.after, io.out);
  return r.after.exitCode();
}

int runExport(const Arguments& a, const ToolStreams& io, platform::Clock& clock) {
  // Declared first and so destroyed last, after the program and its terminal are gone.
  platform::OfficeLock lock(a.dir);
  if (const auto refused = refusedLock(lock, io)) return *refused;
  platform::Environment environment;
  platform::HeadlessTerminal terminal(clock, io.err, 3);
  app::Program program(a.dir, terminal, clock, environment, "/E");
  program.setErrorStream(io.err);
  const int code = program.run();
  // Any other code is passed on without this line, so the sentence appears only after a finished
  // export.
  if (code == 0) io.out << "The export is written in " << a.dir.string() << "\n";
  return code;
}

// The 6 must match the rows: one row too few would leave a Command with an empty name and an empty
// run, which an empty first argument would find and call.
const std::array<Command, 6> Commands = {{
    {"check", "DIR [--json]", "are the office's files sound?", {"--json"}, {},
     "Reads every record file and its index, the book and the sample set, and\n"
     "looks for side files an interrupted run left. One line per finding.\n"
     "Runs while RIX is open in the office.\n\n"
     "  --json  one JSON object: status, in_use, findings [file, level, finding, repair]\n\n"
     "Exit: 0 sound, 1 repairable (rix-office repair), 2 damaged beyond repair.\n",
     runCheck},
    {"repair", "DIR", "mend what check finds repairable", {}, {},
     "Rebuilds damaged or stale indexes, moves out side files whose own file is\n"
     "whole, cuts a book or record file ending in a partial record back to its\n"
     "whole records. Every file it changes is first kept in DIR/REPAIR.NNN, the\n"
     "cut bytes as <BASE>.CUT. Refuses while RIX is open in the office.\n\n"
     "Exit: 0 sound now, 1 or 2 as check for what was left, 75 RIX is running.\n",
     runRepair},
    {"reminders", "DIR [--date MM/DD/YY] [--csv | --json] [--sample]", "the day's appointments with phone numbers",
     {"--csv", "--json", "--sample"}, {"--date"},
     "The appointments of a day (tomorrow unless --date), each with its time,\n"
     "provider, client, phones and services, as the day schedule holds them.\n"
     "Runs while RIX is open in the office.\n\n"
     "  --date MM/DD/YY  the day\n"
     "  --csv            comma-separated, with a header line\n"
     "  --json           one JSON object: date, appointments [...]\n"
     "  --sample         the sample set (as rix /S)\n\n"
     "Exit: 0, 2 the office cannot be read.\n",
     runReminders},
    {"openings", "DIR --length N | --service CODE [--provider P] [--from D] [--count K] [--json] [--sample]",
     "the next free times for an appointment", {"--json", "--sample"},
     {"--length", "--service", "--provider", "--from", "--count"},
     "The next openings across providers, as the openings box (Ctrl+O) of the\n"
     "day screen finds them: inside working hours by the calendar, clear of every\n"
     "appointment and block. Runs while RIX is open in the office.\n\n"
     "  --length N        minutes, 1 ... 255\n"
     "  --service CODE    the service's length\n"
     "  --provider P      one provider's code (else any)\n"
     "  --from MM/DD/YY   the first date (else today)\n"
     "  --count K         how many (else 10)\n"
     "  --json            one JSON object: length, openings [provider, name, date, time]\n"
     "  --sample          the sample set (as rix /S)\n\n"
     "Exit: 0, 1 the book is full, 2 the office cannot be read.\n",
     runOpenings},
    {"log", "DIR [--since MM/DD/YY] [--sample]", "the book's change log", {"--sample"}, {"--since"},
     "The lines of APPTS.LOG: one per step of every change to the book, the\n"
     "oldest first, each starting with its local time. Runs while RIX is open.\n\n"
     "  --since MM/DD/YY  only the changes of that day and later\n"
     "  --sample          APPTS.LGS, the sample set's log\n\n"
     "Exit: 0, 2 the log cannot be read.\n",
     runLog},
    {"export", "DIR", "the /E export: EXPORT.DBF, EXPORT.ICS and EXPORT.CSV", {}, {},
     "Writes every appointment from today on to EXPORT.DBF, EXPORT.ICS and\n"
     "EXPORT.CSV, as rix /E does. Refuses while RIX is open in the office.\n\n"
     "Exit: 0 written, 3 the office stops at a question, 75 RIX is running.\n",
     runExport},
}};

void printUsage(std::ostream& out) {
  out << "usage: rix-office COMMAND DIR [OPTIONS]\n\nThe office's files from the command line.\n\nCommands:\n";
  for (const Command& c : Commands) {
    std::string name(c.name);
    // Pads the name to a column of 11: "check" gets six blanks, "reminders" two. resize would also
    // cut a longer name, so a name of 11 letters or more needs a wider column.
    name.resize(11, ' ');
    out << "  " << name << c.summary << "\n";
  }
  out << "\nrix-office COMMAND --help tells more; rix-office --version.\n";
}

// Returns nothing once it has told err why, and the caller then exits with 64. Options may stand
// before or after the folder: openings OFFICE --length 30 --json gives the dir OFFICE, the pair
// (--length, 30) and the flag --json.
std::optional<Arguments> parse(const Command& c, const std::vector<std::string>& args, std::ostream& err) {
  Arguments a;
  bool haveDir = false;
  // args[0] is the command's own name, so reading starts at 1.
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (std::find(c.flags.begin(), c.flags.end(), arg) != c.flags.end()) {
      a.flags.push_back(arg);
    } else if (std::find(c.valueOptions.begin(), c.valueOptions.end(), arg) != c.valueOptions.end()) {
      // As the last word, a value option has nothing to take. Otherwise ++i consumes the next
      // argument whatever it looks like, so the loop does not meet the value again as a folder or
      // an option.
      if (i + 1 >= args.size()) {
        err << "rix-office " << c.name << ": " << arg << " needs a value\n";
        return std::nullopt;
      }
      a.values.emplace_back(arg, args[++i]);
    } else if (!arg.starts_with("-") && !haveDir) {
      // The first word without a leading dash is the folder. A second one falls to the branch
      // below, as does an option that belongs to another command.
      a.dir = arg;
      haveDir = true;
    } else {
      err << "rix-office " << c.name << ": unknown argument " << arg << "\n";
      return std::nullopt;
    }
  }
  if (!haveDir) {
    err << "usage: rix-office " << c.name << " " << c.synopsis << "\n";
    return std::nullopt;
  }
  // A path that does not exist ends here too, before a subcommand touches the office.
  if (!fs::is_directory(a.dir)) {
    err << "rix-office " << c.name << ": " << a.dir.string() << " is not a folder\n";
    return std::nullopt;
  }
  return a;
}

}  // namespace

int runOfficeTool(const std::vector<std::string>& args, const ToolStreams& io, platform::Clock& clock) {
  // Usage goes to err with 64 when it answers a mistake, and to out with 0 when it was asked for.
  if (args.empty()) {
    printUsage(io.err);
    return UsageExitCode;
  }
  if (args[0] == "--help" || args[0] == "-h") {
    printUsage(io.out);
    return 0;
  }
  if (args[0] == "--version") {
    io.out << app::versionLine("rix-office");
    return 0;
  }
  const auto c = std::find_if(Commands.begin(), Commands.end(), [&](const Command& c) { return c.name == args[0]; });
  if (c == Commands.end()) {
    io.err << "rix-office: unknown command " << args[0] << "\n";
    printUsage(io.err);
    return UsageExitCode;
  }
  // Looked for anywhere and before parse, so repair --help needs no folder and does not start a
  // repair. The short -h is known only as the first argument.
  if (std::find(args.begin(), args.end(), "--help") != args.end()) {
    io.out << "usage: rix-office " << c->name << " " << c->synopsis << "\n\n" << c->help;
    return 0;
  }
  const std::optional<Arguments> a = parse(*c, args, io.err);
  if (!a) return UsageExitCode;
  return c->run(*a, io, clock);
}

}  // namespace office
