#pragma once
// The terminal the office tool lends the record-file routines it reuses
// (the index rebuild): nothing is drawn, and a box that waits for a key
// ends the work instead, its message kept to be printed. Its clock passes
// over the pauses and timed boxes no one sees: a rebuild that shows a box
// for each duplicate key does not sleep four seconds for each.
#include <string>

#include "platform/clock.h"
#include "platform/screen_page.h"
#include "platform/terminal.h"

namespace office {

// The tool's clock with every sleep skipped: the ticks jump to the deadline.
class QuietClock : public platform::Clock {
 public:
  explicit QuietClock(platform::Clock& clock) : clock_(clock) {
    if (clock.workingDateOffset() != 0) setSystemDate(clock.systemDate());
  }
  platform::Ticks now() override { return clock_.now() + skipped_; }
  platform::TimeOfDay timeOfDay() override { return clock_.timeOfDay(); }
  platform::CivilDate machineDate() override { return clock_.machineDate(); }
  std::int64_t utcSeconds() override { return clock_.utcSeconds(); }
  void sleepUntil(platform::Ticks deadline) override {
    if (deadline > now()) skipped_ += deadline - now();
  }

 private:
  platform::Clock& clock_;
  platform::Ticks skipped_ = 0;
};

class QuietTerminal : public platform::Terminal {
 public:
  explicit QuietTerminal(QuietClock& clock) : clock_(clock) {}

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

  QuietClock& clock_;
  platform::Page page_{};
  std::string stoppedAt_;
  std::string lastMessage_;
};

}  // namespace office
