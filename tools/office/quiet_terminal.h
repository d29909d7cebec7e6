#pragma once
// The terminal the office tool lends the record-file routines it reuses
// (the index rebuild): nothing is drawn, and a box that waits for a key
// ends the work instead, its message kept to be printed.
#include <string>

#include "platform/clock.h"
#include "platform/screen_page.h"
#include "platform/terminal.h"

namespace office {

class QuietTerminal : public platform::Terminal {
 public:
  explicit QuietTerminal(platform::Clock& clock) : clock_(clock) {}

  void present(const platform::Page& page, const platform::CursorState&) override { page_ = page; }
  // Timed waits pass; a wait for a key throws ProgramEnd(1).
  std::optional<platform::Key> readKey(std::optional<platform::Ticks> deadline) override;
  bool keyWaiting() override { return false; }
  void tone(int, platform::Ticks) override {}
  void bell() override {}
  void suspend() override {}
  void resume() override {}
  bool monochrome() const override { return true; }

  // The message row of the box that stopped the work, without its frame.
  std::string stoppedAt() const { return stoppedAt_; }
  // The message row of the last box that waited, timed or for a key.
  std::string lastMessage() const { return lastMessage_; }

 private:
  std::string messageRow() const;

  platform::Clock& clock_;
  platform::Page page_{};
  std::string stoppedAt_;
  std::string lastMessage_;
};

}  // namespace office
