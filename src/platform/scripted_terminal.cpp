/*
 * Plays a queue of steps, each a key, a pause or a signal, to the code that reads keys, and
 * records the pages and sounds it sends back. Time passes only on the fake clock, which readKey
 * moves forward through pauses and deadlines, so no real waiting takes place. Steps are used up in
 * the order they were queued.
 */
#include "platform/scripted_terminal.h"

#include <algorithm>
#include <stdexcept>

#include "platform/errors.h"

namespace platform {

namespace {
// A loop that keeps reading past the end of its script would never end the
// test; after this many empty reads in a row it fails instead.
constexpr int MaxEmptyReads = 200;
}  // namespace

ScriptedTerminal::ScriptedTerminal(FakeClock& clock, WhenEmpty whenEmpty)
    : clock_(clock), whenEmpty_(whenEmpty) {}

void ScriptedTerminal::type(std::string_view text) {
  for (char c : text) script_.push_back(Step{charKey(static_cast<std::uint8_t>(c)), 0});
}

void ScriptedTerminal::press(Key key) { script_.push_back(Step{key, 0}); }

void ScriptedTerminal::press(std::initializer_list<Key> keys) {
  for (Key k : keys) press(k);
}

// A step with no pause and no signal is read as a key, so a pause of zero must not be queued.
void ScriptedTerminal::pause(Ticks ticks) {
  if (ticks > 0) script_.push_back(Step{Key{}, ticks});
}

void ScriptedTerminal::endBySignal(int signal) { script_.push_back(Step{Key{}, 0, signal}); }

std::size_t ScriptedTerminal::keysLeft() const {
  return static_cast<std::size_t>(std::count_if(script_.begin(), script_.end(),
                                                [](const Step& s) { return s.pause == 0 && s.signal == 0; }));
}

int ScriptedTerminal::toneCount(int hertz, Ticks duration) const {
  return static_cast<int>(std::count(sounds_.begin(), sounds_.end(), Sound{false, hertz, duration}));
}

int ScriptedTerminal::bellCount() const {
  return static_cast<int>(
      std::count_if(sounds_.begin(), sounds_.end(), [](const Sound& s) { return s.bell; }));
}

void ScriptedTerminal::present(const Page& page, const CursorState& cursor) {
  lastPage_ = page;
  lastCursor_ = cursor;
  ++presents_;
  if (onPresent) onPresent(page);
}

// Pauses are consumed until a key, a signal or the deadline ends the wait. Without a deadline,
// each pause is waited out in full.
std::optional<Key> ScriptedTerminal::readKey(std::optional<Ticks> deadline) {
  // The signal is remembered after its step is gone, so later reads end the same way.
  if (endSignal_) throw ProgramEnd::forSignal(endSignal_);
  while (!script_.empty()) {
    Step& step = script_.front();
    if (step.signal != 0) {
      endSignal_ = step.signal;
      script_.pop_front();
      throw ProgramEnd::forSignal(endSignal_);
    }
    if (step.pause == 0) {
      const Key key = step.key;
      script_.pop_front();
      emptyReads_ = 0;
      return key;
    }
    if (deadline) {
      const Ticks left = *deadline - clock_.now();
      if (left <= 0) return std::nullopt;
      if (step.pause > left) {
        // The wait ends inside the pause: the rest of the pause stays ahead.
        clock_.advance(left);
        // With a pause of 10 and 4 ticks left, the clock moves 4 and the next read finds a pause
        // of 6.
        step.pause -= left;
        return std::nullopt;
      }
    }
    clock_.advance(step.pause);
    script_.pop_front();
  }
  // Only a delivered key resets this count, so reads with a deadline add to it too; the 201st in a
  // row throws.
  if (++emptyReads_ > MaxEmptyReads)
    throw std::runtime_error("scripted terminal: key read again and again after the end of the script");
  if (deadline) {
    clock_.sleepUntil(*deadline);
    return std::nullopt;
  }
  if (whenEmpty_ == WhenEmpty::Fail) throw std::runtime_error("scripted terminal: key read after the end of the script");
  return keys::Esc;
}

// A pause at the front hides the keys behind it, and asking does not move the clock; readKey has
// to wait it out.
bool ScriptedTerminal::keyWaiting() {
  return !script_.empty() && script_.front().pause == 0 && script_.front().signal == 0;
}

void ScriptedTerminal::tone(int hertz, Ticks duration) { sounds_.push_back(Sound{false, hertz, duration}); }

void ScriptedTerminal::bell() { sounds_.push_back(Sound{true, 0, 0}); }

}  // namespace platform
