#include "app/command_line.h"

#include <cctype>
#include <string>

namespace app {

void applySwitches(std::string_view commandLine, settings::RunState& run) {
  std::string text(commandLine);
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (text.find("/S") != std::string::npos) run.sampleMode = true;
  if (text.find("/E") != std::string::npos) run.exportAtStart = run.fastStart = true;
  if (text.find("/F") != std::string::npos) run.fastStart = true;
}

}  // namespace app
