#pragma once
// A terminal for runs with nobody at the keyboard (the unattended export
// started from cron): pages go nowhere, timed waits pass, and a wait for a
// key that only a person could give ends the run instead of hanging it.
#include <ostream>

#include "platform/clock.h"
#include "platform/terminal.h"

namespace platform {

// Whether the process's standard input and output are a terminal.
bool standardStreamsAreTerminal();

class HeadlessTerminal : public Terminal {
 public:
  // The exit code of a run that stopped at a question; why goes to errors.
  HeadlessTerminal(Clock& clock, std::ostream& errors, int exitCode);

  void present(const Page&, const CursorState&) override {}
  // With a deadline: waits until it and returns no key. Without one: says
  // so on the error stream and ends the run (ProgramEnd).
  std::optional<Key> readKey(std::optional<Ticks> deadline) override;
  bool keyWaiting() override { return false; }
  void tone(int, Ticks) override {}
  void bell() override {}
  void suspend() override {}
  void resume() override {}
  bool monochrome() const override { return true; }
  bool attended() const override { return false; }

 private:
  Clock& clock_;
  std::ostream& errors_;
  int exitCode_;
};

}  // namespace platform
