#include "platform/ncurses_terminal.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <langinfo.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/cp437.h"
#include "platform/errors.h"
#include "platform/window_size.h"

namespace platform {

namespace {
// The signal handlers must find the terminal without an object; these
// values are the only process-wide state, set while a terminal exists.
volatile std::sig_atomic_t cursesActive = 0;
// Every signal whose default action ends the process and that curses does
// not handle itself (it restores the terminal on SIGINT; SIGTSTP stops).
// SIGXFSZ is not one: it is ignored, so a write past a file-size limit fails
// with an error the saves report.
constexpr int CrashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGQUIT, SIGTRAP, SIGSYS, SIGXCPU};
struct sigaction previousHandlers[std::size(CrashSignals)];
// A closed window or a polite kill: the run ends in order at the next key
// wait (the book is saved on the way), so the handler only notes it.
constexpr int EndSignals[] = {SIGHUP, SIGTERM};
struct sigaction previousEndHandlers[std::size(EndSignals)];
volatile std::sig_atomic_t endSignal = 0;

void noteEndSignal(int sig) { endSignal = sig; }

// Gives the terminal back, then lets the signal do what it would have done.
void restoreAndReraise(int sig) {
  if (cursesActive) {
    cursesActive = 0;
    endwin();
  }
  // The default action, not curses' own handler (that one would exit with
  // status 1 and hide the signal from the parent).
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

void installCrashHandlers() {
  struct sigaction action {};
  action.sa_handler = restoreAndReraise;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  for (std::size_t i = 0; i < std::size(CrashSignals); ++i)
    ::sigaction(CrashSignals[i], &action, &previousHandlers[i]);
  struct sigaction note {};
  note.sa_handler = noteEndSignal;
  sigemptyset(&note.sa_mask);
  // No SA_RESTART: a blocking key read returns, and readKey sees the note.
  note.sa_flags = 0;
  for (std::size_t i = 0; i < std::size(EndSignals); ++i)
    ::sigaction(EndSignals[i], &note, &previousEndHandlers[i]);
}

void removeCrashHandlers() {
  for (std::size_t i = 0; i < std::size(CrashSignals); ++i)
    ::sigaction(CrashSignals[i], &previousHandlers[i], nullptr);
  for (std::size_t i = 0; i < std::size(EndSignals); ++i)
    ::sigaction(EndSignals[i], &previousEndHandlers[i], nullptr);
}

// After this many failed blocking reads in a row the terminal is gone
// (stdin closed); going on would spin.
constexpr int MaxFailedReads = 100;
}  // namespace

NcursesTerminal::NcursesTerminal(Clock& clock, const Environment& env) : clock_(clock) {
  // Only the character type follows the user's locale: number formats of
  // the C library stay as the program expects them.
  std::setlocale(LC_CTYPE, "");
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  use_extended_names(TRUE);
  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) throw PlatformError::fromErrno(ENOTTY, "", "cannot open the terminal (is TERM set?)");
  set_term(screen_);
  cursesActive = 1;
  endSignal = 0;
  installCrashHandlers();
  // The curses default of a second makes Esc feel broken; ESCDELAY, when
  // set, is the user's choice and curses has already read it.
  if (!env.get("ESCDELAY")) set_escdelay(25);
  raw();
  nonl();
  noecho();
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  leaveok(stdscr, FALSE);
  setUpColours();
  registerKeys();
  curs_set(0);
  // Most windows open at 80x24: ask the window to grow to hold the page. One
  // that cannot (a tmux pane, the Linux console) shows the request to
  // enlarge it until it is resized.
  const std::string grow = windowSizeRequest(LINES, COLS);
  if (!grow.empty()) {
    std::fwrite(grow.data(), 1, grow.size(), stdout);
    std::fflush(stdout);
  }
}

NcursesTerminal::~NcursesTerminal() {
  if (!suspended_) endwin();
  cursesActive = 0;
  removeCrashHandlers();
  delscreen(screen_);
}

void NcursesTerminal::setUpColours() {
  if (!has_colors() || start_color() != OK) return;
  colourMode_ = chooseColourMode(COLORS, COLOR_PAIRS);
  // Pair 0 is what curses goes back to after every update. With 16 colours
  // no cell uses it, so it stays the terminal's own default and going back
  // costs one short reset; with 8 it is the cells' grey on black, as on the PC.
  if (colourMode_ == ColourMode::Full16)
    assume_default_colors(-1, -1);
  else
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  for (const ColourPair& p : colourPairs(colourMode_)) init_pair(p.pair, p.foreground, p.background);
}

void NcursesTerminal::registerKeys() {
  for (const auto& named : KeyDecoder::namedKeys()) {
    const char* sequence = tigetstr(named.capability);
    if (sequence == nullptr || sequence == reinterpret_cast<char*>(-1)) continue;
    decoder_.registerCode(key_defined(sequence), named.key);
  }
  int n = 0;
  for (const auto& extra : KeyDecoder::extraSequences()) {
    const int code = key_defined(extra.sequence);
    if (code > 0) {
      // Known under another code (Home as "find"): take that code as this key.
      decoder_.registerCode(code, extra.key);
    } else if (code == 0) {
      const int own = KeyDecoder::privateCode(n++);
      if (define_key(extra.sequence, own) == OK) decoder_.registerCode(own, extra.key);
    }
  }
}

bool NcursesTerminal::largeEnough() const { return LINES >= ScreenRows && COLS >= ScreenColumns; }

void NcursesTerminal::drawTooSmall() {
  erase();
  curs_set(0);
  const std::string text = "Please make this terminal at least 80x25 (it is " + std::to_string(COLS) +
                           "x" + std::to_string(LINES) + ")";
  mvaddnstr(0, 0, text.c_str(), COLS);
  refresh();
}

void NcursesTerminal::draw() {
  if (!largeEnough()) {
    drawTooSmall();
    return;
  }
  cchar_t row[ScreenColumns + 1];
  for (int r = 0; r < ScreenRows; ++r) {
    for (int c = 0; c < ScreenColumns; ++c) {
      const Cell cell = page_[static_cast<std::size_t>(r * ScreenColumns + c)];
      const CellStyle style = styleFor(cell.attr, colourMode_);
      const std::uint8_t ch = style.hidden ? ' ' : cell.ch;
      const wchar_t text[2] = {
          static_cast<wchar_t>(utf8_ ? cp437::toUnicode(ch) : static_cast<char32_t>(cp437::asciiFallback(ch))),
          L'\0'};
      setcchar(&row[c], text, style.attributes, style.pair, nullptr);
    }
    setcchar(&row[ScreenColumns], L"", A_NORMAL, 0, nullptr);
    mvadd_wchnstr(r, 0, row, ScreenColumns);
  }
  // A hidden cursor stays where the last change left it: parking it would
  // cost a move on every key.
  leaveok(stdscr, cursor_.visible ? FALSE : TRUE);
  if (cursor_.visible) {
    move(cursor_.row - 1, cursor_.column - 1);
    curs_set(1);
  } else {
    curs_set(0);
  }
  refresh();
}

void NcursesTerminal::present(const Page& page, const CursorState& cursor) {
  page_ = page;
  cursor_ = cursor;
  havePage_ = true;
  // After a hang-up there is no terminal to draw on; the closing steps
  // still present, and that must neither fail nor wait.
  if (!suspended_ && endSignal != SIGHUP) draw();
}

void NcursesTerminal::resized() {
  // Whatever the terminal kept of the old picture is wrong now.
  clearok(curscr, TRUE);
  erase();
  if (havePage_ || !largeEnough()) draw();
  else refresh();
}

int NcursesTerminal::timeoutFor(std::optional<Ticks> deadline) {
  if (!deadline) return -1;
  const Ticks left = *deadline - clock_.now();
  if (left <= 0) return 0;
  // Rounded up, so a wait never ends before its tick.
  const long long ms = (static_cast<long long>(left) * 5000 + 90) / 91;
  return ms > INT_MAX ? INT_MAX : static_cast<int>(ms);
}

std::optional<CursesInput> NcursesTerminal::next(int timeoutMs) {
  if (pending_) {
    const CursesInput in = *pending_;
    pending_.reset();
    return in;
  }
  timeout(timeoutMs);
  wint_t value = 0;
  const int rc = get_wch(&value);
  if (rc == ERR) return std::nullopt;
  return CursesInput{rc == KEY_CODE_YES, static_cast<std::uint32_t>(value)};
}

std::optional<Key> NcursesTerminal::readKey(std::optional<Ticks> deadline) {
  int failedReads = 0;
  while (true) {
    if (endSignal) throw ProgramEnd::forSignal(endSignal);
    const int wait = timeoutFor(deadline);
    const auto in = next(wait);
    if (endSignal) throw ProgramEnd::forSignal(endSignal);
    if (!in) {
      if (deadline) {
        if (clock_.now() >= *deadline) return std::nullopt;
        continue;  // woken early (a signal): wait for the rest
      }
      if (++failedReads >= MaxFailedReads) throw PlatformError::fromErrno(EIO, "", "the terminal stopped delivering keys");
      continue;
    }
    failedReads = 0;
    if (in->keyCode && in->value == KEY_RESIZE) {
      resized();
      continue;
    }
    if (!largeEnough()) continue;  // nothing to type into while the request shows
    if (!in->keyCode && in->value == 27) {
      // curses has already waited the escape delay, so a key that came
      // with the Esc is already here.
      const auto following = next(0);
      if (following) {
        if (KeyDecoder::isSequenceIntroducer(*following)) return unknownSequence(following->value);
        if (const auto alt = decoder_.decodeAfterEsc(*following)) return *alt;
        pending_ = following;
      }
      return keys::Esc;
    }
    return decoder_.decode(*in);
  }
}

Key NcursesTerminal::unknownSequence(std::uint32_t introducer) {
  bool partRead = false;
  while (const auto in = next(0)) {
    if (in->keyCode || in->value < 0x20 || in->value > 0x7E) {
      pending_ = in;  // not part of it: the next key
      break;
    }
    if (KeyDecoder::endsSequence(introducer, in->value)) return KeyDecoder::sequenceKey(introducer, in->value);
    partRead = true;
  }
  // Cut short: refused like any unknown key, but only Esc + introducer is Alt.
  return partRead ? keys::Unrecognised : KeyDecoder::sequenceKey(introducer, 0);
}

bool NcursesTerminal::keyWaiting() {
  if (pending_) return true;
  // Long loops (a listing of every folder) ask after every step: curses is
  // asked at most every few milliseconds, sooner than anyone can tell, so
  // such a loop costs no system call per step. The coarse clock (a few
  // milliseconds fine) is read for a fifth of what the precise one costs,
  // which over 32000 steps is most of a millisecond.
  timespec coarse{};
  ::clock_gettime(CLOCK_MONOTONIC_COARSE, &coarse);
  const std::int64_t now = std::int64_t(coarse.tv_sec) * 1'000'000'000 + coarse.tv_nsec;
  if (now < nextKeyCheck_) return false;
  nextKeyCheck_ = now + 5'000'000;
  while (const auto in = next(0)) {
    if (in->keyCode && in->value == KEY_RESIZE) {
      resized();
      continue;
    }
    pending_ = in;
    return true;
  }
  return false;
}

void NcursesTerminal::tone(int, Ticks) { beep(); }

void NcursesTerminal::bell() { beep(); }

void NcursesTerminal::suspend() {
  if (suspended_) return;
  def_prog_mode();
  endwin();
  std::fflush(stdout);
  suspended_ = true;
}

void NcursesTerminal::resume() {
  if (!suspended_) return;
  reset_prog_mode();
  suspended_ = false;
  // The command has written over the screen: paint all of it again.
  clearok(curscr, TRUE);
  if (havePage_) draw();
  else refresh();
}

}  // namespace platform
