/*
 * Keeps an in-memory page of character cells and a cursor, and does the drawing, key reading and
 * timing for the screens. Drawing calls change only the page; the terminal shows it when present()
 * runs, which the key wait does before it blocks, so a screen needs no explicit refresh before
 * reading a key. That same wait runs the named timers, so timer actions happen only while a key is
 * awaited. ReadKey filters what the wait delivers, deals with help and the memory report itself,
 * and leaves the accepted key in LastKey. Boxes and status lines are built from the same few
 * primitives.
 */
#include "ui/toolkit.h"

#include <algorithm>

#include "ui/boxes.h"
#include "platform/memory_report.h"

namespace ui {

namespace {

// Frame characters by style: top-left, top-right, bottom-left, bottom-right,
// horizontal, vertical. Style 0 (and any unknown style) is a frame of blanks.
struct FrameChars {
  std::uint8_t topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};
constexpr FrameChars FrameStyles[5] = {
    {' ', ' ', ' ', ' ', ' ', ' '},
    {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3},
    {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA},
    {0xD6, 0xB7, 0xD3, 0xBD, 0xC4, 0xBA},
    {0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xB3},
};

constexpr std::uint8_t LightShade = 0xB0;
constexpr std::uint8_t FullBlock = 0xDB;
constexpr std::uint8_t UpperHalfBlock = 0xDF;
constexpr std::uint8_t LowerHalfBlock = 0xDC;
constexpr std::uint8_t DarkGreyOnBlack = MakeAttribute(8, 0);

// One display retrace period in microseconds, and one clock tick.
constexpr std::int64_t RetraceMicros = 32;
constexpr std::int64_t TickMicros = static_cast<std::int64_t>(1'000'000 / platform::TicksPerSecond);

// Rows and columns count from 1. Box drawing tests each cell with this, so a frame or shadow
// partly off the screen is cut rather than wrapped to the next row.
bool onPage(int row, int column) {
  return row >= 1 && row <= platform::ScreenRows && column >= 1 && column <= platform::ScreenColumns;
}

// Besides the ASCII keys, the code page's letters (accented Latin 128-175,
// Greek and signs 224-254) are typed into names and addresses as the
// keyboard delivers them; the line and block characters are not text.
bool acceptedCharacter(std::uint8_t ch) {
  return (ch >= 8 && ch <= 13) || ch == 27 || (ch >= 32 && ch <= 126) || (ch >= 128 && ch <= 175) ||
         (ch >= 224 && ch <= 254);
}

// Asked only for keys that carry no character. F1 and F12 are handled by ReadKey before it gets
// here, so leaving them out does not make them beep.
bool acceptedScan(std::uint8_t scan) {
  switch (scan) {
    case 71: case 72: case 73: case 75: case 77:
    case 79: case 80: case 81: case 82: case 83:
      return true;
    default:
      return scan >= 60 && scan <= 68;  // F2-F10
  }
}

}  // namespace

Toolkit::Toolkit(platform::Terminal& terminal, platform::Clock& clock) : terminal_(terminal), clock_(clock) {}

// --- set-up ---

void Toolkit::InitScreenAndKeys() {
  Digits = "0123456789";
  DuplicateValues.clear();
  // Blinking (not bright backgrounds) is how the terminal shows bit 7 anyway.
  SetDisplayType('A');
}

// 'A' follows MonochromeMode, 'C' and 'S' force colour, and any other letter gives monochrome.
// MonochromeMode must be set before the call, as it also picks the cursor's start line.
void Toolkit::SetDisplayType(char letter) {
  switch (letter) {
    case 'A': ColourDisplay = !MonochromeMode; break;
    case 'C':
    case 'S': ColourDisplay = true; break;
    default: ColourDisplay = false; break;
  }
  CursorStartLine = MonochromeMode ? 12 : 6;
  cursor_.startLine = CursorStartLine;
  // ColourDisplay has to be settled by now: both this pair and SetBoxColours depend on it.
  NormalColours = ColourPair{15, ColourDisplay ? 1 : 0};
  SetBoxColours(7);
}

// The foreground follows from the background: 7 on 0, 1, 4, 5 and 6, and 0 on 2 and 3. Other
// values fall back to 0 on 7. Without colour only background 0 is told apart from the rest.
void Toolkit::SetBoxColours(int background) {
  if (ColourDisplay) {
    switch (background) {
      case 0: case 1: case 4: case 5: case 6: BoxColours = ColourPair{7, background}; break;
      case 2: case 3: BoxColours = ColourPair{0, background}; break;
      default: BoxColours = ColourPair{0, 7}; break;
    }
  } else {
    BoxColours = background == 0 ? ColourPair{7, 0} : ColourPair{0, 7};
  }
}

// --- output primitives ---

void Toolkit::PutText(std::string_view text, int row, int column, std::uint8_t attribute) {
  // Like writing to video memory: a text running past column 80 continues on
  // the next row; nothing is written outside the page.
  int index = platform::cellIndex(row, column);
  for (char c : text) {
    // Cells off the page are counted but not stored, so a text that starts outside still shows the
    // part that falls on the page.
    if (index >= 0 && index < static_cast<int>(page_.size()))
      page_[index] = platform::Cell{static_cast<std::uint8_t>(c), attribute};
    ++index;
  }
}

// Recolours a rectangle and keeps its characters; the parts outside the screen are cut off.
void Toolkit::PaintAttribute(int topRow, int leftColumn, int bottomRow, int rightColumn, std::uint8_t attribute) {
  for (int r = std::max(topRow, 1); r <= std::min(bottomRow, platform::ScreenRows); ++r)
    for (int c = std::max(leftColumn, 1); c <= std::min(rightColumn, platform::ScreenColumns); ++c)
      page_[platform::cellIndex(r, c)].attr = attribute;
}

void Toolkit::PrintCentred(std::string_view text) {
  // Ten characters start at column 35. A text of 79 characters or more gives 0 or less and starts
  // at column 1.
  int column = (platform::ScreenColumns - static_cast<int>(text.size())) / 2;
  PutText(text, cursor_.row, column <= 0 ? 1 : column, normalAttribute());
}

// Blanks the whole row first so that a shorter text leaves nothing of the last one. It also moves
// and hides the cursor, so a caller that needs the cursor elsewhere sets it afterwards.
void Toolkit::ShowStatusLine(std::string_view text, int row) {
  std::uint8_t attribute = statusAttribute();
  PutText(std::string(platform::ScreenColumns, ' '), row, 1, attribute);
  SetCursor(row, 1);
  ShowCursor(false);
  int column = (platform::ScreenColumns - static_cast<int>(text.size())) / 2;
  PutText(text, row, column <= 0 ? 1 : column, attribute);
}

void Toolkit::ClearFromRow(int row) {
  SetCursor(row, 1);
  ShowCursor(false);
  int start = platform::cellIndex(row, 1);
  // A row off the page clears nothing, though the cursor has already been moved and hidden.
  if (start < 0 || start >= static_cast<int>(page_.size())) return;
  // The first cell of the row gives the colour for everything below it, so one cleared area has
  // one colour whatever was there before.
  std::uint8_t attribute = page_[start].attr;
  for (int i = start; i < static_cast<int>(page_.size()); ++i) page_[i] = platform::Cell{' ', attribute};
}

void Toolkit::ClearScreen() {
  page_.fill(platform::Cell{' ', normalAttribute()});
  SetCursor(1, 1);
}

// Row 1 holds the title, and rows 2 to 25 form a solid border around the work area. Each border
// row is 80 cells wide: one block, 78 cells between, one block.
void Toolkit::DrawScreenFrame(std::string_view title) {
  SetCursor(1, 1);
  ShowCursor(false);
  const int background = NormalColours.background;
  const std::uint8_t frame = MakeAttribute(7, background);
  const std::string full(1, static_cast<char>(FullBlock));
  PutText(std::string(platform::ScreenColumns, ' '), 1, 1, normalAttribute());
  PutText(title, 1, 1, MakeAttribute(15, background));
  PutText(std::string(platform::ScreenColumns, static_cast<char>(FullBlock)), 2, 1, frame);
  PutText(full + std::string(78, static_cast<char>(UpperHalfBlock)) + full, 3, 1, frame);
  for (int r = 4; r <= 24; ++r) PutText(full + std::string(78, ' ') + full, r, 1, frame);
  // Comes after the loop because it overwrites the inside of row 24, which the loop has just
  // blanked.
  PutText(std::string(78, static_cast<char>(LowerHalfBlock)), 24, 2, frame);
  PutText(std::string(platform::ScreenColumns, static_cast<char>(FullBlock)), 25, 1, frame);
}

namespace {

// One frame with its inside, title and shadow, at its final or an
// intermediate (growing) size. top..right is the inside.
void drawFrameOnce(platform::Page& page, int top, int left, int bottom, int right, int style, std::uint8_t attribute,
                   int background, int shadow, int titleAttribute, std::string_view title) {
  auto put = [&page](int r, int c, std::uint8_t ch, std::uint8_t attr) {
    if (onPage(r, c)) page[platform::cellIndex(r, c)] = platform::Cell{ch, attr};
  };
  auto paint = [&page](int r, int c, std::uint8_t attr) {
    if (onPage(r, c)) page[platform::cellIndex(r, c)].attr = attr;
  };
  // An unknown style must not index past the table, so it takes the blank frame.
  const FrameChars& f = FrameStyles[(style >= 0 && style <= 4) ? style : 0];
  // The frame lies one cell outside the given rectangle on each side.
  const int ft = top - 1, fb = bottom + 1, fl = left - 1, fr = right + 1;

  put(ft, fl, f.topLeft, attribute);
  put(ft, fr, f.topRight, attribute);
  put(fb, fl, f.bottomLeft, attribute);
  put(fb, fr, f.bottomRight, attribute);
  for (int c = left; c <= right; ++c) {
    put(ft, c, f.horizontal, attribute);
    put(fb, c, f.horizontal, attribute);
  }
  for (int r = top; r <= bottom; ++r) {
    put(r, fl, f.vertical, attribute);
    put(r, fr, f.vertical, attribute);
    for (int c = left; c <= right; ++c) put(r, c, ' ', attribute);
  }

  const int topLine = right - left + 1 + 2;
  // Two corners, two brackets and at least one piece of line must fit beside the title. An inside
  // of 10 columns makes a top line of 12, which takes up to 7 characters; a longer title is left
  // out, not cut.
  if (!title.empty() && topLine >= static_cast<int>(title.size()) + 5) {
    std::string bracketed = "[" + std::string(title) + "]";
    for (std::size_t i = 0; i < bracketed.size(); ++i)
      put(ft, fl + 1 + static_cast<int>(i), static_cast<std::uint8_t>(bracketed[i]), attribute);
    if (titleAttribute != -1) {
      // Below 32 the value is a foreground set on the box's own background; from 32 on it is a
      // complete attribute. With -1 the title keeps the frame's colour, as the brackets do in each
      // case.
      std::uint8_t ta = titleAttribute < 32 ? MakeAttribute(titleAttribute, background)
                                            : static_cast<std::uint8_t>(titleAttribute);
      for (std::size_t i = 0; i < title.size(); ++i)
        put(ft, fl + 2 + static_cast<int>(i), static_cast<std::uint8_t>(title[i]), ta);
    }
  }

  // A positive shadow is an attribute for shade characters, which replace what lies to the left
  // and below. The negative kinds only recolour, so the text underneath stays readable in the
  // page: -1 and -2 fall to the left, -3 and lower to the right. Zero draws none.
  if (shadow > 0) {
    const auto sa = static_cast<std::uint8_t>(shadow);
    for (int r = ft + 1; r <= fb; ++r) {
      put(r, fl - 2, LightShade, sa);
      put(r, fl - 1, LightShade, sa);
    }
    for (int c = fl - 2; c <= fr - 1; ++c) put(fb + 1, c, LightShade, sa);
  } else if (shadow == -1 || shadow == -2) {
    const std::uint8_t sa = shadow == -1 ? 0 : DarkGreyOnBlack;
    for (int r = ft + 1; r <= fb; ++r) {
      paint(r, fl - 2, sa);
      paint(r, fl - 1, sa);
    }
    for (int c = fl - 2; c <= fr - 2; ++c) paint(fb + 1, c, sa);
  } else if (shadow <= -3) {
    for (int r = ft + 1; r <= fb + 1; ++r) {
      paint(r, fr + 1, DarkGreyOnBlack);
      paint(r, fr + 2, DarkGreyOnBlack);
    }
    for (int c = fl + 2; c <= fr + 1; ++c) paint(fb + 1, c, DarkGreyOnBlack);
  }
}

}  // namespace

// Coordinates give the inside; the frame is drawn around it. With a growDelay the box opens from
// its centre in steps, each presented at once; a negative delay shows the steps without pausing.
void Toolkit::DrawBox(int top, int left, int bottom, int right, const BoxOptions& box) {
  const std::uint8_t attribute = MakeAttribute(box.colours.foreground, box.colours.background);
  auto drawAt = [&](int t, int l, int b, int r) {
    drawFrameOnce(page_, t, l, b, r, box.style, attribute, box.colours.background, box.shadow, box.titleAttribute,
                  box.title);
  };
  const int growDelay = box.growDelay;
  if (growDelay == 0) {
    drawAt(top, left, bottom, right);
    return;
  }
  // Rows 5 to 15 and columns 10 to 70 start at row 10, column 40. The rows are complete after 5
  // steps and the columns after 10, so the box is drawn 11 times.
  int t = (top + bottom) / 2, b = t;
  int l = (left + right) / 2, r = l;
  for (;;) {
    drawAt(t, l, b, r);
    present();
    // Tested after drawing, so the full size is on the page and shown before the loop ends.
    if (t <= top && b >= bottom && l <= left && r >= right) break;
    if (growDelay > 0) RetracePause(growDelay);
    t = std::max(top, t - 1);
    b = std::min(bottom, b + 1);
    // Columns grow by three for each row, and the limits hold a finished side in place while the
    // others catch up.
    l = std::max(left, l - 3);
    r = std::min(right, r + 3);
  }
}

// Takes the content size and changes width, column and row to the values used, which callers need
// to place their text: content row k is at row + k and its text begins at column + 2.
void Toolkit::DrawContentBox(int shadow, int& width, int height, int& column, int& row) {
  ShowCursor(false);
  // One blank column on each side of the text.
  width += 2;
  // A height of 5 gives row 10. A content width of 20 has become 22, which gives column 28.
  if (row == 0) row = 12 - height / 2;
  if (column == 0) column = 39 - width / 2;
  // A box asked for too far right moves left until its frame and text fit
  // whole: a cut border leaves the frame of the screen below overwritten.
  column = std::max(1, std::min(column, platform::ScreenColumns - width - 1));
  DrawBox(row + 1, column + 1, row + height, column + width, {.style = 2, .colours = BoxColours, .shadow = shadow});
}

// Cells off the page read as blanks, so the result has the full length asked for.
std::string Toolkit::textAt(int row, int column, int length) const {
  std::string out;
  for (int c = column; c < column + length; ++c)
    out.push_back(onPage(row, c) ? static_cast<char>(cell(row, c).ch) : ' ');
  return out;
}

// --- screen saving ---

namespace {
// Any number other than 1 or 2 shares the third slot.
std::size_t slotIndex(int n) { return n == 1 ? 0 : n == 2 ? 1 : 2; }
}  // namespace

void Toolkit::SaveScreenSlot(int n) { slots_[slotIndex(n)] = page_; }

void Toolkit::RestoreScreenSlot(int n) {
  auto& slot = slots_[slotIndex(n)];
  if (!slot) return;  // nothing saved: leave the screen as it is
  page_ = *slot;
  // A saved screen can be put back once; a second restore without a new save changes nothing.
  slot.reset();
}

// --- keyboard ---

std::optional<Key> Toolkit::readKeyUntil(std::optional<Ticks> deadline) {
  for (;;) {
    // Due timers run before the deadline is tested, so a timer due at the same tick as the
    // deadline is not skipped.
    runDueTimers();
    if (deadline && now() >= *deadline) return std::nullopt;
    std::optional<Ticks> wake = nextTimerDeadline();
    // The terminal must wake for whichever comes first. With neither a timer nor a deadline, wake
    // stays empty and only a key ends the wait.
    if (deadline && (!wake || *deadline < *wake)) wake = deadline;
    present();
    // Waking without a key goes round again, which runs the timer that fell due or notices the
    // deadline.
    if (std::optional<Key> key = terminal_.readKey(wake)) return key;
  }
}

bool Toolkit::keyWaiting() { return terminal_.keyWaiting(); }

Key Toolkit::ReadKey() { return ReadKey({}); }

// Returns only keys a screen may act on. The rest sound a tone or are served here, and the wait
// goes on with LastKey untouched by this function.
Key Toolkit::ReadKey(std::span<const Key> alsoAccepted) {
  for (;;) {
    std::optional<Key> key = readKeyUntil(std::nullopt);
    if (!key) continue;
    // Tested first so that a caller can claim a key the filters below would refuse or handle
    // themselves, F1 and F12 included.
    if (std::find(std::begin(keys::CommandKeys), std::end(keys::CommandKeys), *key) != std::end(keys::CommandKeys) ||
        std::find(alsoAccepted.begin(), alsoAccepted.end(), *key) != alsoAccepted.end()) {
      LastKey = *key;
      return *key;
    }
    if (key->ch != 0) {
      if (acceptedCharacter(key->ch)) {
        LastKey = *key;
        return *key;
      }
    } else if (key->scan == keys::F1.scan) {
      // Without a help file F1 is an ordinary key for the caller.
      if (HelpFileBase.empty()) {
        LastKey = *key;
        return *key;
      }
      // The caller does not learn that help was shown; its wait simply continues, so the hook has
      // to leave the screen as it found it.
      if (helpHook) helpHook();
      continue;
    } else if (key->scan == keys::F12.scan) {
      ShowMemoryReport();
      continue;
    } else if (acceptedScan(key->scan)) {
      LastKey = *key;
      return *key;
    }
    Tone(1000, 4);
  }
}

// Negative seconds only show the page, zero waits for a key under a prompt, and a positive number
// waits for a key or the time, whichever is first.
void Toolkit::WaitKeyOrTimeout(int seconds) {
  if (seconds < 0) {
    // The box stays up while work runs: shown now, the work may end before
    // any later key wait would show it.
    present();
    return;
  }
  if (seconds == 0) {
    PressAnyKey();
    return;
  }
  // Eighteen ticks of about 55 ms make a little under a second, so 10 seconds are 180 ticks, near
  // 9.9 s. The key is read without ReadKey's filter, so any key ends the wait, F1 and F12 as well.
  std::optional<Key> key = readKeyUntil(now() + static_cast<Ticks>(seconds) * 18);
  // Callers can tell only Esc from the rest: another key and a timeout both leave None.
  LastKey = (key && *key == keys::Esc) ? keys::Esc : keys::None;
}

Key Toolkit::PressAnyKey() {
  ShowStatusLine("Press any key to continue...", 25);
  // Goes through ReadKey, so a key it refuses sounds a tone and the prompt keeps waiting.
  return ReadKey();
}

void Toolkit::ShowMemoryReport() {
  // F12 can come in the middle of typing a field: the field's cursor comes
  // back with the screen.
  const platform::CursorState cursor = cursor_;
  ScreenBuffer saved;
  SaveScreen(saved);
  const platform::MemoryFigures figures = platform::measureMemory();
  MessageBox(*this, "Mem(Far,Stack,Dgroup): " + std::to_string(figures.farBytes) + " " +
                 std::to_string(figures.stackBytes) + " " + std::to_string(figures.dgroupBytes), {.save = false});
  // The page was saved above, which is why the message box is told not to save it again. The
  // cursor goes back last, after the calls that may move it.
  RestoreScreen(saved);
  cursor_ = cursor;
}

// --- sound ---

void Toolkit::Tone(int hertz, Ticks duration) { terminal_.tone(hertz, duration); }

void Toolkit::Bell() { terminal_.bell(); }

// --- time ---

void Toolkit::RetracePause(int periods) {
  // The clock counts whole ticks (about 55 ms); short pauses are gathered
  // until they add up to a tick, so a growing box keeps its overall pace.
  if (periods <= 0) return;
  // With a tick of about 55 ms, 1000 periods add 32,000 microseconds and return at once. A second
  // such call reaches 64,000, sleeps one tick and carries about 9,000 over.
  pendingPauseMicros_ += periods * RetraceMicros;
  if (pendingPauseMicros_ < TickMicros) return;
  Ticks whole = pendingPauseMicros_ / TickMicros;
  pendingPauseMicros_ %= TickMicros;
  clock_.sleepUntil(now() + whole);
}

// --- presenting ---

void Toolkit::present() {
  // CursorStartLine is the setting that counts; copying it here lets a change show at the next
  // present.
  cursor_.startLine = CursorStartLine;
  terminal_.present(page_, cursor_);
}

// For loops that redraw often. A skipped call leaves the newest drawing in the page only, so the
// last state needs a later present() or a key wait to appear.
void Toolkit::presentThrottled() {
  // Two ticks apart is more than 50 ms whatever the phase within a tick.
  Ticks t = now();
  if (t - lastThrottledPresent_ < 2) return;
  lastThrottledPresent_ = t;
  present();
}

// --- timers ---

void Toolkit::setTimer(const std::string& name, Ticks deadline, std::function<void()> action) {
  // A name has at most one timer: setting it again replaces both deadline and action.
  for (auto& [n, timer] : timers_) {
    if (n == name) {
      timer = Timer{deadline, std::move(action)};
      return;
    }
  }
  timers_.emplace_back(name, Timer{deadline, std::move(action)});
}

void Toolkit::clearTimer(const std::string& name) {
  std::erase_if(timers_, [&name](const auto& entry) { return entry.first == name; });
}

void Toolkit::runDueTimers() {
  // An action may set or clear timers, so each due timer is taken out of the
  // list before its action runs.
  for (;;) {
    // The time is read anew each round, so a timer that falls due while an action runs is served
    // too. An action that sets its own timer again must choose a later tick, or this loop does not
    // end.
    Ticks t = now();
    auto due = std::find_if(timers_.begin(), timers_.end(),
                            [t](const auto& entry) { return entry.second.deadline <= t; });
    if (due == timers_.end()) return;
    // The action is moved out first because erasing the entry destroys it and makes the iterator
    // invalid.
    std::function<void()> action = std::move(due->second.action);
    timers_.erase(due);
    if (action) action();
  }
}

// Gives the earliest deadline, or nothing when no timer is set, which the key wait takes as no
// need to wake.
std::optional<Ticks> Toolkit::nextTimerDeadline() const {
  std::optional<Ticks> next;
  for (const auto& entry : timers_)
    if (!next || entry.second.deadline < *next) next = entry.second.deadline;
  return next;
}

}  // namespace ui
