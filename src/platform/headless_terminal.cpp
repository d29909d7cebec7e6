/*
 * Answers a key wait by its deadline: a timed wait passes on the given clock, an open one throws
 * ProgramEnd.
 */
#include "platform/headless_terminal.h"

#include <unistd.h>

#include "platform/errors.h"

namespace platform {

// Redirecting either stream is enough to make this false.
bool standardStreamsAreTerminal() { return ::isatty(STDIN_FILENO) == 1 && ::isatty(STDOUT_FILENO) == 1; }

HeadlessTerminal::HeadlessTerminal(Clock& clock, std::ostream& errors, int exitCode)
    : clock_(clock), errors_(errors), exitCode_(exitCode) {}

std::optional<Key> HeadlessTerminal::readKey(std::optional<Ticks> deadline) {
  if (deadline) {
    clock_.sleepUntil(*deadline);
    return std::nullopt;
  }
  errors_ << "RIX /E: stopped at a question that needs someone at the keyboard (a password, or a message to"
             " confirm); nothing more was done\n";
  // The flag asks for the record files to be closed before the run ends.
  throw ProgramEnd(exitCode_, true);
}

}  // namespace platform
