#pragma once
// A terminal for tests: keys and pauses come from a script, presented pages
// and every tone are recorded. Keys arrive at once; a wait with a deadline
// and no scripted key left makes the fake clock jump to the deadline.
#include <cstddef>
#include <deque>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/fake_clock.h"
#include "platform/terminal.h"

namespace platform {

class ScriptedTerminal : public Terminal {
 public:
  // What readKey does when the script has run out and no deadline is given:
  // return Esc (so every modal loop ends), or throw std::runtime_error.
  enum class WhenEmpty { Esc, Fail };

  explicit ScriptedTerminal(FakeClock& clock, WhenEmpty whenEmpty = WhenEmpty::Esc);

  // --- script ---
  void type(std::string_view text);       // one character key per byte
  void press(Key key);
  void press(std::initializer_list<Key> keys);
  void pause(Ticks ticks);                 // the clock advances while waiting
  // The signal arrives here: this and every later key wait end the run as
  // the real terminal does (ProgramEnd::forSignal).
  void endBySignal(int signal);
  std::size_t keysLeft() const;

  // --- records ---
  struct Sound {
    bool bell = false;
    int hertz = 0;
    Ticks duration = 0;
    friend bool operator==(const Sound&, const Sound&) = default;
  };
  const std::vector<Sound>& sounds() const { return sounds_; }
  void clearSounds() { sounds_.clear(); }
  int toneCount(int hertz, Ticks duration) const;
  int bellCount() const;
  const Page& lastPresented() const { return lastPage_; }
  const CursorState& lastCursor() const { return lastCursor_; }
  int presentCount() const { return presents_; }
  // Called with every page presented, for what shows only for a moment
  // (a notice during a pause).
  std::function<void(const Page&)> onPresent;
  int suspendCount() const { return suspends_; }

  // --- Terminal ---
  void present(const Page& page, const CursorState& cursor) override;
  std::optional<Key> readKey(std::optional<Ticks> deadline) override;
  bool keyWaiting() override;
  void tone(int hertz, Ticks duration) override;
  void bell() override;
  void suspend() override { ++suspends_; }
  void resume() override {}

 private:
  struct Step {
    Key key;
    Ticks pause = 0;  // a pause when non-zero
    int signal = 0;   // the run's end by this signal when non-zero
  };
  FakeClock& clock_;
  WhenEmpty whenEmpty_;
  std::deque<Step> script_;
  std::vector<Sound> sounds_;
  Page lastPage_{};
  CursorState lastCursor_{};
  int presents_ = 0;
  int suspends_ = 0;
  int emptyReads_ = 0;
  int endSignal_ = 0;
};

}  // namespace platform
