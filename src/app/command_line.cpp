/*
 * Reads the command line in two stages. readStartArguments takes out the options and the office
 * folder and collects the remaining words; applySwitches then looks for switches in text and sets
 * flags in the run state. It only turns flags on, so values set earlier stay.
 */
#include "app/command_line.h"

#include <string>

#include "platform/ascii_text.h"

namespace app {

void applySwitches(std::string_view commandLine, settings::RunState& run) {
  const std::string text = platform::AsciiUpper(commandLine);
  if (text.find("/S") != std::string::npos) run.sampleMode = true;
  // An export start is also a fast start, so "/e" alone sets both flags.
  if (text.find("/E") != std::string::npos) run.exportAtStart = run.fastStart = true;
  if (text.find("/F") != std::string::npos) run.fastStart = true;
}

StartRequest readStartArguments(const std::vector<std::string>& words, const char* officeVariable) {
  StartRequest request;
  if (officeVariable != nullptr) request.officeDir = officeVariable;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    // Help, version and usage errors return at once, dropping what was gathered; the first such
    // word decides.
    if (word == "--help" || word == "-h") return {StartRequest::Kind::Help};
    if (word == "--version") return {StartRequest::Kind::Version};
    if (word == "-C") {
      if (i + 1 == words.size()) return {StartRequest::Kind::Usage, "", {}, "-C needs an office folder"};
      // Takes the next word whatever it looks like and steps past it, so it is not read as a
      // switch. A later -C replaces the folder, which itself replaces the one from the
      // environment.
      request.officeDir = words[++i];
    } else if (word.starts_with("--")) {
      return {StartRequest::Kind::Usage, "", {}, "unknown option " + word};
    } else {
      request.switches.push_back(word);
    }
  }
  return request;
}

std::string startHelp() {
  return "usage: rix [-C DIR] [/S] [/F] [/E]\n"
         "The appointment book of a small office, in an 80x25 terminal.\n\n"
         "  -C DIR     work in the office folder DIR (else $RIX_OFFICE, else the current folder)\n"
         "  /S         the sample office, working date 08/08/88\n"
         "  /F         fast start: no date question, no start-up update, no farewell\n"
         "  /E         export future appointments to EXPORT.DBF, .ICS and .CSV, then end\n"
         "  --help     this text\n"
         "  --version  the version\n\n"
         "rix-setup DIR makes an office folder; rix-office checks, repairs and reads one.\n"
         "More in rix(1).\n";
}

}  // namespace app
