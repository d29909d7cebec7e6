#pragma once
// The real terminal: ncursesw in the user's locale. Only one may exist at a
// time (curses has one screen per process).
#include <cstdint>
#include <optional>

#include "platform/cell_style.h"
#include "platform/clock.h"
#include "platform/environment.h"
#include "platform/key_decoder.h"
#include "platform/terminal.h"

struct screen;  // curses' SCREEN, kept out of this header

namespace platform {

class NcursesTerminal : public Terminal {
 public:
  // Takes the terminal (raw mode, keypad, colours) and installs the crash
  // signal handlers that give it back. Throws PlatformError when the
  // terminal cannot be opened (no TERM, not a terminal).
  NcursesTerminal(Clock& clock, const Environment& env);
  // Gives the terminal back as it was.
  ~NcursesTerminal() override;
  NcursesTerminal(const NcursesTerminal&) = delete;
  NcursesTerminal& operator=(const NcursesTerminal&) = delete;

  bool utf8() const { return utf8_; }

  void present(const Page& page, const CursorState& cursor) override;
  std::optional<Key> readKey(std::optional<Ticks> deadline) override;
  bool keyWaiting() override;
  void tone(int hertz, Ticks duration) override;
  void bell() override;
  bool monochrome() const override { return colourMode_ == ColourMode::None; }
  void suspend() override;
  void resume() override;

 private:
  void setUpColours();
  void registerKeys();
  bool largeEnough() const;
  void draw();
  void drawTooSmall();
  void resized();
  // get_wch with a timeout in milliseconds (-1 = forever); nothing on timeout.
  std::optional<CursesInput> next(int timeoutMs);
  int timeoutFor(std::optional<Ticks> deadline);
  // The rest of an Esc sequence curses did not know, read as one key.
  Key unknownSequence(std::uint32_t introducer);

  Clock& clock_;
  ::screen* screen_ = nullptr;  // curses' SCREEN
  KeyDecoder decoder_;
  bool utf8_ = false;
  bool suspended_ = false;
  ColourMode colourMode_ = ColourMode::None;
  Page page_{};
  CursorState cursor_{};
  bool havePage_ = false;
  std::optional<CursesInput> pending_;  // read ahead while pairing Esc
  std::int64_t nextKeyCheck_ = 0;  // keyWaiting asks curses from then on (coarse nanoseconds)
};

}  // namespace platform
