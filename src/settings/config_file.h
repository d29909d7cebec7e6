#pragma once
// Reading RIX.CFG: the office's settings file of 26 lines (CR LF ended; LF
// alone is read too). Lines 1-22 must be there; lines 23-26 (the office
// information) may be missing and then read as empty.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "settings/config_settings.h"
#include "settings/run_state.h"
#include "ui/toolkit.h"

namespace settings {

inline constexpr std::string_view ConfigFileName = "RIX.CFG";
inline constexpr int ConfigLineCount = 26;
inline constexpr int ConfigRequiredLines = 22;
// Error number of a settings file that ends too early (the runtime's "input
// past end of file"), shown on the fatal error screen.
inline constexpr int ConfigTooShortError = 62;

// Reading rules of a line. An item: leading blanks dropped; a value that
// begins with a double quote runs to the closing quote, any other to the
// first comma. A number: a whole number of 16 bits (leading blanks, optional
// sign, digits up to the first other character); empty or non-numeric text
// is 0, a number beyond 16 bits is held at the limit.
std::string readConfigItem(std::string_view line);
int readConfigNumber(std::string_view text);

// "Max appts" as the program uses it: 1 ... apptCapacity.
int maxApptsInRange(int typed, int apptCapacity);

// The settings held in the bytes of a settings file. Lines are read as
// items, whole lines or numbers; numbers that do not fit or make no sense are
// brought into range (negatives to 0, the time increment to at least 1,
// "Max appts" to 1 .. apptCapacity), so no later screen is handed a value it
// cannot work with. Throws platform::PlatformError (ConfigTooShortError,
// "RIX.CFG") when there are fewer than 22 lines.
ConfigSettings parseConfiguration(std::string_view bytes, int apptCapacity);

// Reads officeDir/RIX.CFG, applies its display type to the toolkit and sets
// run.titleLabel ("** Sample data **" in sample mode, else empty). A file
// that is missing or cannot be read throws platform::PlatformError with the
// system's error number and "RIX.CFG"; one too short, as parseConfiguration.
// Nothing is changed when it throws.
ConfigSettings loadConfiguration(const std::filesystem::path& officeDir, ui::Toolkit& tk,
                                 RunState& run);

}  // namespace settings
