#pragma once
// The screen and input toolkit: the 80x25 page model, colours and display
// types, direct text writing, boxes, screen save slots, the key reader with
// its two global keys, timed waits and polled timers. Every screen draws and
// reads keys through one Toolkit; only present() reaches the terminal.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/keys.h"
#include "platform/screen_page.h"
#include "platform/terminal.h"

namespace ui {

using platform::Key;
using platform::Ticks;
namespace keys = platform::keys;

struct ColourPair {
  int foreground = 15;
  int background = 1;
};

// Bits 0-3 foreground, 4-6 background, 7 blink (foreground 16-31).
constexpr std::uint8_t MakeAttribute(int foreground, int background) {
  return static_cast<std::uint8_t>((foreground & 0x0F) | ((background & 0x07) << 4) |
                                   ((foreground & 0x10) << 3));
}

using ScreenBuffer = platform::Page;

// How DrawBox draws a box around its inside rectangle.
struct BoxOptions {
  // Frame: 0 blanks, 1 single lines, 2 double, 3 double sides, 4 double top
  // and bottom; any other value as 0.
  int style = 2;
  ColourPair colours{0, 7};  // frame and inside
  // Display retrace periods between the growth steps from the centre; 0
  // draws the box at once, a negative value grows it without pausing.
  int growDelay = 0;
  // 0 none; positive: light shade in that attribute, left and below;
  // -1 hidden (black on black) and -2 dark grey, left and below; -3 and
  // below dark grey, right and below.
  int shadow = 0;
  // The title text again in this colour (below 32 a foreground on the box's
  // background, else a whole attribute); -1 leaves it in the frame colours.
  int titleAttribute = -1;
  // "[title]" on the top line when that line is at least 5 longer.
  std::string_view title = {};
};

class Toolkit {
 public:
  Toolkit(platform::Terminal& terminal, platform::Clock& clock);

  // --- shared display state (set by SetDisplayType) ---
  bool ColourDisplay = true;
  int CursorStartLine = 6;
  ColourPair NormalColours{15, 1};
  ColourPair BoxColours{0, 7};
  // Whether the adapter is in the monochrome text mode (letter "A" looks at it).
  bool MonochromeMode = false;

  // --- shared results the callers read right after a call ---
  Key LastKey;
  int MenuChoice = 0;
  int MenuNumber = 1;
  int LastMenuItem = 1;
  bool FieldChanged = false;
  std::string HelpTopic = "STARTUP";
  std::string HelpSubject = "INTRO";
  std::string HelpTopicSuffix;
  std::string HelpFileBase = "RIX";
  std::string Digits = "0123456789";
  // Values of the "=" duplicate key of forms, by form row (see the form editor).
  std::vector<std::string> DuplicateValues;

  // --- set-up ---
  void InitScreenAndKeys();
  void SetDisplayType(char letter);
  void SetBoxColours(int background);
  std::uint8_t normalAttribute() const { return MakeAttribute(NormalColours.foreground, NormalColours.background); }
  std::uint8_t boxAttribute() const { return MakeAttribute(BoxColours.foreground, BoxColours.background); }
  std::uint8_t statusAttribute() const { return ColourDisplay ? MakeAttribute(14, 4) : MakeAttribute(0, 7); }

  // --- output primitives (1-based rows and columns, no clipping) ---
  void PutText(std::string_view text, int row, int column, std::uint8_t attribute);
  void PaintAttribute(int topRow, int leftColumn, int bottomRow, int rightColumn, std::uint8_t attribute);
  void PrintCentred(std::string_view text);
  void ShowStatusLine(std::string_view text, int row = 25);
  void ClearFromRow(int row);
  void ClearScreen();
  void DrawScreenFrame(std::string_view title);
  // The frame goes one row and column outside the inside rectangle.
  void DrawBox(int top, int left, int bottom, int right, const BoxOptions& box);
  // Changes width, column and row as described for content boxes.
  void DrawContentBox(int shadow, int& width, int height, int& column, int& row);

  // --- cursor ---
  void SetCursor(int row, int column) { cursor_.row = row; cursor_.column = column; }
  void ShowCursor(bool visible) { cursor_.visible = visible; }
  const platform::CursorState& cursor() const { return cursor_; }

  // --- the page ---
  const platform::Page& page() const { return page_; }
  platform::Cell cell(int row, int column) const { return page_[platform::cellIndex(row, column)]; }
  // Text of columns [column, column + length) of a row (tests and screen reads).
  std::string textAt(int row, int column, int length) const;
  std::uint8_t attributeAt(int row, int column) const { return cell(row, column).attr; }

  // --- screen saving ---
  void SaveScreen(ScreenBuffer& buffer) const { buffer = page_; }
  void RestoreScreen(const ScreenBuffer& buffer) { page_ = buffer; }
  void SaveScreenSlot(int n);
  void RestoreScreenSlot(int n);

  // --- keyboard ---
  Key ReadKey();
  // The same, also taking keys only the calling screen has commands for
  // (which every other screen refuses with the tone, as the toolkit does).
  Key ReadKey(std::span<const Key> alsoAccepted);
  void WaitKeyOrTimeout(int seconds);
  Key PressAnyKey();
  void ShowMemoryReport();
  // A raw key with a deadline, timers polled while waiting; nothing when the
  // deadline passed. Fields and boxes with a timed wait use it.
  std::optional<Key> readKeyUntil(std::optional<Ticks> deadline);
  bool keyWaiting();

  // --- sound ---
  void Tone(int hertz, Ticks duration);
  void ErrorTone() { Tone(1000, 2); }  // fields and menus
  void Bell();

  // --- time ---
  platform::Clock& clock() { return clock_; }
  Ticks now() { return clock_.now(); }
  // Pause of n display retrace periods (about 32 microseconds each).
  void RetracePause(int periods);

  // --- presenting ---
  // Draws the page now (before key reads and timed waits this happens by itself).
  void present();
  // False where nobody sees the page (a run without a terminal).
  bool attended() const { return terminal_.attended(); }
  // For long loops that show a running count: presents at most every 50 ms.
  void presentThrottled();

  // --- hooks installed by the program, so ui depends on nothing above it ---
  std::function<void()> helpHook;  // F1 when HelpFileBase is not empty
  // A polled timer: when now() reaches the deadline during a key wait, the
  // timer is cleared and its action runs on this thread.
  struct Timer {
    Ticks deadline = 0;
    std::function<void()> action;
  };
  // Timers by name ("idle save", ...); setting a name again replaces it.
  void setTimer(const std::string& name, Ticks deadline, std::function<void()> action);
  void clearTimer(const std::string& name);

 private:
  void runDueTimers();
  std::optional<Ticks> nextTimerDeadline() const;

  platform::Terminal& terminal_;
  platform::Clock& clock_;
  platform::Page page_{};
  platform::CursorState cursor_{};
  std::array<std::optional<ScreenBuffer>, 3> slots_{};
  std::vector<std::pair<std::string, Timer>> timers_;
  Ticks lastThrottledPresent_ = -1000;
  // Retrace pauses shorter than a clock tick, gathered until they fill one.
  std::int64_t pendingPauseMicros_ = 0;
};

}  // namespace ui
