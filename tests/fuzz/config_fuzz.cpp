// The settings file reader on arbitrary bytes: it either reads settings that
// every screen can work with or reports the file as too short.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/text_lines.h"
#include "settings/config_file.h"
#include "settings/password.h"
#include "platform/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  settings::ConfigSettings s;
  try {
    s = settings::parseConfiguration(bytes, 2800);
  } catch (const platform::PlatformError& e) {
    if (e.code() != settings::ConfigTooShortError || platform::splitTextLines(bytes).size() >= 22)
      std::abort();
    return 0;
  }
  if (s.minIncrement < 1 || s.maxAppts < 1 || s.maxAppts > 2800) std::abort();
  if (s.normalStart < 0 || s.normalStart >= 24 * 60) std::abort();
  if (s.schedBlankLines < 0 || s.slipReturnRow < 0 || s.slipReturnCol < 0 ||
      s.slipAddressRow < 0 || s.slipAddressCol < 0)
    std::abort();
  // A clear-text password is six characters and matches itself (hashes are
  // left out: checking one takes a deliberate tenth of a second).
  if (!settings::isPasswordHash(s.password)) {
    if (s.password.size() != 6 || !settings::passwordMatches(s, s.password)) std::abort();
  }
  return 0;
}
