/*
 * Turns the bytes of the settings file into a ConfigSettings and applies the few values needed
 * outside it. loadConfiguration reads the file and hands its bytes to parseConfiguration, which
 * splits them into lines and picks each setting by its fixed line number. The item and number
 * readers take one line apart, giving an empty text or 0 where nothing usable is found. The
 * toolkit and the run state are touched last, once parsing has succeeded.
 */
#include "settings/config_file.h"

#include <algorithm>

#include "settings/password.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/text_lines.h"
#include "platform/ascii_text.h"

namespace settings {
namespace {

struct RowCol {
  int row = 0;
  int col = 0;
};

// The row's digits end at the comma, so "5,12" gives 5 and 12; without a comma the column stays 0.
RowCol readTwoNumbers(std::string_view line) {
  RowCol rc{readConfigNumber(line), 0};
  std::size_t comma = line.find(',');
  if (comma != std::string_view::npos) rc.col = readConfigNumber(line.substr(comma + 1));
  return rc;
}

int atLeast(int minimum, int n) { return std::max(minimum, n); }

std::string upper(const std::string& s) { return platform::AsciiUpper(s); }

}  // namespace

// With no closing quote or comma, find returns npos and substr takes the rest of the line. A
// quoted "Smith, MD" keeps its comma.
std::string readConfigItem(std::string_view line) {
  std::size_t start = line.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  line.remove_prefix(start);
  if (line.front() == '"') {
    line.remove_prefix(1);
    return std::string(line.substr(0, line.find('"')));
  }
  return std::string(line.substr(0, line.find(',')));
}

int readConfigNumber(std::string_view text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return 0;
  bool negative = false;
  if (text[i] == '-' || text[i] == '+') negative = text[i++] == '-';
  // The cap at 32768 after each digit keeps n from overflowing however long the text is: "40000"
  // is held at 32768 and returns 32767, "-40000" returns -32768.
  long n = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    n = std::min(n * 10 + (text[i] - '0'), 32768L);
  return static_cast<int>(negative ? std::max(-n, -32768L) : std::min(n, 32767L));
}

// std::clamp needs an upper bound no lower than its lower one, so a capacity below 1 counts as 1.
int maxApptsInRange(int typed, int apptCapacity) { return std::clamp(typed, 1, std::max(1, apptCapacity)); }

ConfigSettings parseConfiguration(std::string_view bytes, int apptCapacity) {
  const std::vector<std::string> lines = platform::splitTextLines(bytes);
  // Must come before line() is used, which indexes without a check.
  if (static_cast<int>(lines.size()) < ConfigRequiredLines)
    throw platform::PlatformError(ConfigTooShortError, std::string(ConfigFileName),
                                  "RIX.CFG has " + std::to_string(lines.size()) +
                                      " lines; at least 22 are needed");
  auto line = [&](int n) -> const std::string& { return lines[static_cast<std::size_t>(n - 1)]; };

  ConfigSettings s;
  std::string display = readConfigItem(line(1));
  s.displayType = display.empty() ? ' ' : display.front();
  s.backupDrive = readConfigItem(line(2));
  s.minIncrement = atLeast(1, readConfigNumber(line(3)));
  s.normalStart = dates::timeToMinutes(readConfigItem(line(4)));
  s.providerTitle = readConfigItem(line(5));
  // Taken whole, so commas and quotes in a title survive.
  for (int i = 0; i < 8; ++i) s.corrTitle[static_cast<std::size_t>(i)] = line(6 + i);
  s.slipMessage1 = line(14);
  s.slipMessage2 = line(15);
  RowCol ret = readTwoNumbers(line(16));
  s.slipReturnRow = atLeast(0, ret.row);
  s.slipReturnCol = atLeast(0, ret.col);
  RowCol addr = readTwoNumbers(line(17));
  s.slipAddressRow = atLeast(0, addr.row);
  s.slipAddressCol = atLeast(0, addr.col);
  s.maxAppts = maxApptsInRange(readConfigNumber(line(18)), apptCapacity);
  s.exportType = upper(readConfigItem(line(19)));
  s.schedBlankLines = atLeast(0, readConfigNumber(line(20)));
  s.schedNoteLines = readConfigItem(line(21));
  s.password = passwordSetting(line(22));
  for (int i = 0; i < 4 && ConfigRequiredLines + i < static_cast<int>(lines.size()); ++i)
    s.officeInfo[static_cast<std::size_t>(i)] = line(ConfigRequiredLines + 1 + i);
  return s;
}

ConfigSettings loadConfiguration(const std::filesystem::path& officeDir, ui::Toolkit& tk,
                                 RunState& run) {
  platform::ReadResult file = platform::readWholeFile(officeDir / ConfigFileName);
  if (!file.ok())
    throw platform::PlatformError::fromErrno(file.error, std::string(ConfigFileName),
                                  "cannot read RIX.CFG");
  ConfigSettings s = parseConfiguration(file.bytes, run.apptCapacity);
  tk.SetDisplayType(s.displayType);
  run.titleLabel = run.sampleMode ? "** Sample data **" : "";
  return s;
}

}  // namespace settings
