#pragma once
// The one seam between the screen model and a real or scripted terminal.
#include <optional>

#include "platform/clock.h"
#include "platform/keys.h"
#include "platform/screen_page.h"

namespace platform {

class Terminal {
 public:
  virtual ~Terminal() = default;
  // Draws the whole page and the cursor; called before every key read and
  // every timed wait, never per character.
  virtual void present(const Page& page, const CursorState& cursor) = 0;
  // Waits for the next key until the deadline (clock ticks; none = forever).
  // Returns nothing when the deadline passed first. Keys come back as the
  // DOS values of keys.h; the toolkit decides which it accepts.
  virtual std::optional<Key> readKey(std::optional<Ticks> deadline) = 0;
  virtual bool keyWaiting() = 0;
  // Every tone becomes the terminal bell on a real terminal; the scripted
  // terminal records them.
  virtual void tone(int hertz, Ticks duration) = 0;
  virtual void bell() = 0;
  // Around a command run in the shell: give the terminal back and take it again.
  virtual void suspend() = 0;
  // A terminal that shows no colours counts as the monochrome text mode, so
  // the automatic display type chooses black, grey and white there.
  virtual bool monochrome() const { return false; }
  // False where nobody can see the screen (an unattended run without a
  // terminal): what a box would tell goes to the error stream instead.
  virtual bool attended() const { return true; }
  virtual void resume() = 0;
};

}  // namespace platform
