/*
 * Looks up a help topic and shows it in a paged window over the current screen. The topic key goes
 * through the index file to a byte position, and the position goes to the text reader, which
 * returns the lines. Each step that can fail ends in its own result code, and a code other than
 * Shown becomes an error box instead of a window. While the window is open, a pager holds the top
 * line; each key moves it and the page is drawn again from there.
 */
#include "help/help_viewer.h"

#include <optional>
#include <sstream>
#include <utility>

#include "help/help_index.h"
#include "help/help_text.h"
#include "platform/files.h"
#include "ui/boxes.h"
#include "ui/toolkit.h"

namespace help {
namespace {

namespace keys = platform::keys;

// Control characters the window takes as paging keys.
constexpr platform::Key CtrlC = platform::charKey(3);
constexpr platform::Key CtrlE = platform::charKey(5);
constexpr platform::Key CtrlR = platform::charKey(18);
constexpr platform::Key CtrlX = platform::charKey(24);

// The window's inside and the cells saved under it (frame and all).
constexpr int InsideTop = 5, InsideLeft = 4, InsideBottom = 24, InsideRight = 77;
constexpr int SavedTop = 4, SavedLeft = 3, SavedBottom = 25, SavedRight = 78;
constexpr int TextColumn = 5;
constexpr int GrowDelay = 300;

// Each row is blanked across the full inside before its text goes on, so a short last page leaves
// nothing of the page before. Rows past the last line stay blank.
void drawPage(ui::Toolkit& tk, const std::vector<std::string>& lines, int top) {
  const std::uint8_t inside = ui::MakeAttribute(0, 7);
  const std::string blank(InsideRight - InsideLeft + 1, ' ');
  for (int k = 0; k < HelpPageLines; ++k) {
    const int row = InsideTop + k;
    tk.PutText(blank, row, InsideLeft, inside);
    const std::size_t line = static_cast<std::size_t>(top - 1 + k);
    if (line < lines.size()) tk.PutText(lines[line], row, TextColumn, inside);
  }
}

// Puts back only the window's rectangle: the screen as it is now is read, the saved cells are
// copied into it, and the whole is written out. Cells outside the rectangle keep their present
// content.
void restoreCells(ui::Toolkit& tk, const ui::ScreenBuffer& saved) {
  ui::ScreenBuffer now;
  tk.SaveScreen(now);
  for (int r = SavedTop; r <= SavedBottom; ++r)
    for (int c = SavedLeft; c <= SavedRight; ++c) now[platform::cellIndex(r, c)] = saved[platform::cellIndex(r, c)];
  tk.RestoreScreen(now);
}

void showWindow(ui::Toolkit& tk, const std::vector<std::string>& lines) {
  ui::ScreenBuffer saved;
  tk.SaveScreen(saved);
  // Taken before the cursor is hidden, so the visible flag put back at the end is the caller's.
  const platform::CursorState cursor = tk.cursor();
  tk.ShowCursor(false);
  const std::string title = "HELP for " + tk.HelpSubject + " - <Esc> to continue";
  tk.DrawBox(InsideTop, InsideLeft, InsideBottom, InsideRight,
             {.style = 4,
              .colours = tk.ColourDisplay ? ui::ColourPair{14, 4} : ui::ColourPair{15, 0},
              .growDelay = GrowDelay,
              .titleAttribute = 15,
              .title = title});
  HelpPager pager(static_cast<int>(lines.size()));
  for (;;) {
    drawPage(tk, lines, pager.top());
    std::optional<platform::Key> key = tk.readKeyUntil(std::nullopt);
    // Getting no key closes the window just as Esc does, so the loop cannot spin without input.
    if (!key || *key == keys::Esc) break;
    pager.handle(*key);
  }
  restoreCells(tk, saved);
  tk.SetCursor(cursor.row, cursor.column);
  tk.ShowCursor(cursor.visible);
}

}  // namespace

HelpTopicText loadHelpTopic(const std::filesystem::path& officeDirectory, std::string_view fileBase,
                            std::string_view topic) {
  const std::filesystem::path textFile = officeDirectory / (std::string(fileBase) + ".HLP");
  const std::filesystem::path indexFile = officeDirectory / (std::string(fileBase) + ".BTR");
  // The order of these checks decides the code reported: with no text file and an empty topic the
  // result is NoTextFile.
  if (!platform::fileExists(textFile)) return {result::NoTextFile, {}};
  if (!platform::fileExists(indexFile)) return {result::NoIndexFile, {}};
  if (topic.empty()) return {result::NoSearchKey, {}};

  // Whole-file reads: a FIFO or device under either name is refused at
  // once instead of blocking F1.
  platform::ReadResult indexBytes = platform::readWholeFile(indexFile);
  if (!indexBytes.ok()) return {result::IndexUnreadable, {}};
  std::istringstream index(std::move(indexBytes.bytes));
  const LookupResult found = lookupHelpKey(index, topic);
  switch (found.status) {
    case LookupStatus::Found: break;
    case LookupStatus::NotFound: return {result::NotFound, {}};
    case LookupStatus::BadHeader: return {result::IndexUnreadable, {}};
    case LookupStatus::BadNode: return {result::DamagedIndexNode, {}};
  }

  platform::ReadResult textBytes = platform::readWholeFile(textFile);
  if (!textBytes.ok()) return {result::TextUnreadable, {}};
  std::istringstream text(std::move(textBytes.bytes));
  HelpTopicText topicText{result::Shown, readHelpTopic(text, found.value)};
  // A topic that is found but has no lines counts as an error, so the window is not opened on an
  // empty topic.
  if (topicText.lines.empty()) topicText.result = result::NoLines;
  return topicText;
}

std::string helpErrorText(int code, std::string_view topic) {
  switch (code) {
    case result::NotFound: return "Search key:" + std::string(topic) + " not found";
    case result::NoTextFile: return "No Help text file";
    case result::NoIndexFile: return "No Help index file";
    case result::NoSearchKey: return "No search key";
    // The blank belongs to the message: code 5 reads "HELP error - 5".
    default: return " " + std::to_string(code);
  }
}

// Keeps the top line between 1 and the top of the last full page, so a topic of 20 lines or fewer
// does not move.
bool HelpPager::handle(platform::Key key) {
  if (key == keys::Up || key == CtrlE) {
    if (top_ > 1) --top_;
  } else if (key == keys::Down || key == CtrlX) {
    if (top_ + HelpPageLines - 1 < count_) ++top_;
  } else if (key == keys::PgUp || key == CtrlR) {
    top_ = top_ > HelpPageLines ? top_ - HelpPageLines : 1;
  } else if (key == keys::PgDn || key == CtrlC) {
    // A full page down is taken only when more than two pages remain from the top line; otherwise
    // the last page is shown full. With 50 lines the top goes from 1 to 21, then to 31 rather than
    // 41.
    top_ = count_ - top_ + 1 > 2 * HelpPageLines ? top_ + HelpPageLines : lastPageTop();
  } else if (key == keys::CtrlHome) {
    top_ = 1;
  } else if (key == keys::CtrlEnd) {
    top_ = lastPageTop();
  } else {
    return false;
  }
  return true;
}

void ShowHelp(ui::Toolkit& tk, const std::filesystem::path& officeDirectory) {
  HelpTopicText topic = loadHelpTopic(officeDirectory, tk.HelpFileBase, tk.HelpTopic);
  if (topic.result == result::Shown) {
    showWindow(tk, topic.lines);
  } else {
    ui::ErrorBox(tk, "HELP error -" + helpErrorText(topic.result, tk.HelpTopic), {.wait = 3});
  }
  // Emptied on both paths, so a caller that tests LastKey does not act on a key pressed in the
  // help window.
  tk.LastKey = platform::keys::None;
}

// The hook owns its copy of the directory but refers to the toolkit, which must outlive it.
std::function<void()> makeHelpHook(ui::Toolkit& toolkit, std::filesystem::path officeDirectory) {
  return [&toolkit, directory = std::move(officeDirectory)] { ShowHelp(toolkit, directory); };
}

}  // namespace help
