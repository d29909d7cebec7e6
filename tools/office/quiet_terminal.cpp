#include "quiet_terminal.h"

#include "platform/ascii_text.h"
#include "platform/errors.h"

namespace office {

std::optional<platform::Key> QuietTerminal::readKey(std::optional<platform::Ticks> deadline) {
  lastMessage_ = messageRow();
  if (deadline) {
    clock_.sleepUntil(*deadline);
    return std::nullopt;
  }
  stoppedAt_ = lastMessage_;
  throw platform::ProgramEnd(1, false);
}

// Message boxes put their text on the middle row; the frame and shadow are
// CP437 line characters, left out here.
std::string QuietTerminal::messageRow() const {
  std::string row;
  for (int c = 0; c < platform::ScreenColumns; ++c) {
    const std::uint8_t ch = page_[std::size_t(platform::cellIndex(13, c + 1))].ch;
    row.push_back(ch >= 0x20 && ch < 0x7F ? static_cast<char>(ch) : ' ');
  }
  return platform::trimBlanks(row);
}

}  // namespace office
