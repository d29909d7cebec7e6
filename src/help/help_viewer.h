#pragma once
// The help window F1 opens: the topic HelpTopic of the help files
// HelpFileBase + ".HLP" / ".BTR" in the office directory, shown 20 lines at
// a time, or an error box when it cannot be shown.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keys.h"

namespace ui {
class Toolkit;
}

namespace help {

inline constexpr int HelpPageLines = 20;

// Result codes of a help look-up; the error box shows the others as a number.
namespace result {
inline constexpr int Shown = 0;
inline constexpr int NotFound = -1;
inline constexpr int NoTextFile = 1;
inline constexpr int NoIndexFile = 2;
inline constexpr int NoSearchKey = 3;
inline constexpr int DamagedIndexNode = 4;
inline constexpr int IndexUnreadable = 5;
inline constexpr int NoLines = 6;
inline constexpr int TextUnreadable = 7;
}  // namespace result

struct HelpTopicText {
  int result = result::Shown;
  std::vector<std::string> lines;  // each TopicLineWidth wide, at most MaxTopicLines
};

HelpTopicText loadHelpTopic(const std::filesystem::path& officeDirectory, std::string_view fileBase,
                            std::string_view topic);

// The text after "HELP error -" for a result other than Shown.
std::string helpErrorText(int result, std::string_view topic);

// Which lines are on the window: line `top` (1-based) on the first row.
class HelpPager {
 public:
  explicit HelpPager(int lineCount) : count_(lineCount) {}
  int top() const { return top_; }
  // Moves for a paging key; false for a key that does nothing here.
  bool handle(platform::Key key);

 private:
  int lastPageTop() const { return count_ > HelpPageLines ? count_ - HelpPageLines + 1 : 1; }
  int count_;
  int top_ = 1;
};

// Shows the help window (or the error box) and leaves the screen and cursor
// as they were and LastKey empty.
void ShowHelp(ui::Toolkit& toolkit, const std::filesystem::path& officeDirectory);

// What the program installs as Toolkit::helpHook.
std::function<void()> makeHelpHook(ui::Toolkit& toolkit, std::filesystem::path officeDirectory);

}  // namespace help
