#include "quiet_terminal.h"

#include "platform/ascii_text.h"
#include "platform/errors.h"

namespace office {

std::optional<platform::Key> QuietTerminal::readKey(std::optional<platform::Ticks> deadline) {
  if (deadline) {
    clock_.sleepUntil(*deadline);
    return std::nullopt;
  }
  // Message boxes put their text on the middle row; the frame and shadow
  // are CP437 line characters, left out here.
  std::string row;
  for (int c = 0; c < platform::ScreenColumns; ++c) {
    const std::uint8_t ch = page_[std::size_t(platform::cellIndex(13, c + 1))].ch;
    row.push_back(ch >= 0x20 && ch < 0x7F ? static_cast<char>(ch) : ' ');
  }
  stoppedAt_ = platform::trimBlanks(row);
  throw platform::ProgramEnd(1, false);
}

}  // namespace office
