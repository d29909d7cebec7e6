/*
 * Checks the terminal double that plays a script of keys and pauses against a fake clock, so that
 * timed waits take no real time. Reading consumes the script in order, and a pause moves the clock
 * instead of sleeping. Output goes the other way: sounds, presented pages and suspends are
 * recorded for a test to inspect.
 */
#include "platform/scripted_terminal.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace platform {
namespace {

struct Rig {
  FakeClock clock;
  // The clock must be declared first, since members are built in order and the terminal is
  // constructed from it.
  ScriptedTerminal term{clock};
};

TEST(ScriptedTerminal, KeysArriveAtOnceInOrder) {
  Rig r;
  r.term.type("ab");
  r.term.press({keys::F2, keys::Enter});
  EXPECT_EQ(r.term.keysLeft(), 4u);
  EXPECT_TRUE(r.term.keyWaiting());
  EXPECT_EQ(r.term.readKey(std::nullopt), charKey('a'));
  // Deadlines are absolute ticks, not durations; a key that is ready is given without moving the
  // clock.
  EXPECT_EQ(r.term.readKey(100), charKey('b'));
  EXPECT_EQ(r.term.readKey(std::nullopt), keys::F2);
  EXPECT_EQ(r.term.readKey(std::nullopt), keys::Enter);
  EXPECT_EQ(r.clock.now(), 0);
  EXPECT_FALSE(r.term.keyWaiting());
}

TEST(ScriptedTerminal, PausesMoveTheClockAndDeadlinesCutThem) {
  Rig r;
  r.term.pause(50);
  r.term.press(keys::Esc);
  EXPECT_FALSE(r.term.keyWaiting());  // a pause is ahead of the key
  EXPECT_EQ(r.term.keysLeft(), 1u);

  // A wait until tick 20 ends inside the pause: nothing, clock at 20.
  EXPECT_EQ(r.term.readKey(20), std::nullopt);
  EXPECT_EQ(r.clock.now(), 20);
  // A deadline already passed returns at once.
  EXPECT_EQ(r.term.readKey(10), std::nullopt);
  EXPECT_EQ(r.clock.now(), 20);
  // The rest of the pause (30 ticks) fits before tick 100: the key comes.
  EXPECT_EQ(r.term.readKey(100), keys::Esc);
  EXPECT_EQ(r.clock.now(), 50);

  // A pause with no deadline is simply waited through.
  r.term.pause(7);
  r.term.type("x");
  EXPECT_EQ(r.term.readKey(std::nullopt), charKey('x'));
  // The clock runs on from 50, and the pause of 7 brings it to 57.
  EXPECT_EQ(r.clock.now(), 57);
}

// The deadline is inclusive: a key due at tick 18 beats a wait until 18.
TEST(ScriptedTerminal, PauseEndingExactlyAtTheDeadlineGivesTheKey) {
  Rig r;
  r.term.pause(18);
  r.term.type("k");
  EXPECT_EQ(r.term.readKey(18), charKey('k'));
  EXPECT_EQ(r.clock.now(), 18);
}

TEST(ScriptedTerminal, EmptyScriptJumpsToTheDeadlineOrGivesEsc) {
  Rig r;
  EXPECT_EQ(r.term.readKey(182), std::nullopt);
  EXPECT_EQ(r.clock.now(), 182);
  // With no deadline there is no tick to jump to, so the default mode answers Esc and leaves the
  // clock alone.
  EXPECT_EQ(r.term.readKey(std::nullopt), keys::Esc);
  EXPECT_EQ(r.clock.now(), 182);
}

TEST(ScriptedTerminal, AStuckLoopAfterTheScriptFails) {
  Rig r;
  r.term.type("a");
  EXPECT_EQ(r.term.readKey(std::nullopt), charKey('a'));
  // A few reads past the end may still give Esc, but a loop that never stops asking must be broken
  // by an exception within 1000 reads.
  EXPECT_THROW(
      {
        for (int i = 0; i < 1000; ++i) r.term.readKey(std::nullopt);
      },
      std::runtime_error);
}

TEST(ScriptedTerminal, FailModeThrowsAtTheFirstReadPastTheEnd) {
  FakeClock clock;
  ScriptedTerminal term(clock, ScriptedTerminal::WhenEmpty::Fail);
  term.type("z");
  EXPECT_EQ(term.readKey(std::nullopt), charKey('z'));
  EXPECT_EQ(term.readKey(5), std::nullopt);  // a timed wait still just times out
  EXPECT_THROW(term.readKey(std::nullopt), std::runtime_error);
}

TEST(ScriptedTerminal, RecordsSoundsPagesAndSuspends) {
  Rig r;
  r.term.tone(1000, 4);
  r.term.tone(1000, 2);
  r.term.bell();
  r.term.tone(1000, 4);
  // A tone counts only if both values match, so the one with 2 is left out.
  EXPECT_EQ(r.term.toneCount(1000, 4), 2);
  EXPECT_EQ(r.term.toneCount(1000, 2), 1);
  EXPECT_EQ(r.term.bellCount(), 1);
  // Bells share one list with the tones, in order of sounding; this one is third.
  EXPECT_EQ(r.term.sounds()[2], (ScriptedTerminal::Sound{true, 0, 0}));
  r.term.clearSounds();
  EXPECT_TRUE(r.term.sounds().empty());

  Page page{};
  // Row and column count from 1: 24 * 80 + 79 = 1999, the last cell of the page.
  page[cellIndex(25, 80)] = Cell{'X', 0x4E};
  r.term.present(page, CursorState{3, 7, true, 6});
  EXPECT_EQ(r.term.presentCount(), 1);
  EXPECT_EQ(r.term.lastPresented()[1999], (Cell{'X', 0x4E}));
  EXPECT_EQ(r.term.lastCursor().column, 7);
  r.term.suspend();
  r.term.resume();
  EXPECT_EQ(r.term.suspendCount(), 1);
}

}  // namespace
}  // namespace platform
