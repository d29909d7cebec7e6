#pragma once
// A scripted terminal that remembers every row of every page it was shown,
// so a test can ask whether a message appeared at some point of a run.
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <utility>

#include "platform/scripted_terminal.h"

namespace rixtest {

class RecordingTerminal : public platform::ScriptedTerminal {
 public:
  using ScriptedTerminal::ScriptedTerminal;
  void present(const platform::Page& page, const platform::CursorState& cursor) override {
    ScriptedTerminal::present(page, cursor);
    for (int r = 1; r <= platform::ScreenRows; ++r) {
      std::string row;
      for (int c = 1; c <= platform::ScreenColumns; ++c) row.push_back(static_cast<char>(page[platform::cellIndex(r, c)].ch));
      if (!whenText_.empty() && row.find(whenText_) != std::string::npos) {
        whenText_.clear();
        std::exchange(whenAction_, nullptr)();
      }
      rows_.insert(row);
    }
  }
  // Runs action once, the first time a presented row holds text (to change
  // the world in the middle of a run: free the disk while a box waits).
  void whenShown(std::string text, std::function<void()> action) {
    whenText_ = std::move(text);
    whenAction_ = std::move(action);
  }
  bool seen(const std::string& text) const {
    for (const std::string& row : rows_)
      if (row.find(text) != std::string::npos) return true;
    return false;
  }
  bool seenMatching(const std::regex& pattern) const {
    for (const std::string& row : rows_)
      if (std::regex_search(row, pattern)) return true;
    return false;
  }
  // Every row seen that holds the pattern, one line each (for a failure's
  // message).
  std::string rowsMatching(const std::regex& pattern) const {
    std::string out;
    for (const std::string& row : rows_)
      if (std::regex_search(row, pattern)) out += row + "\n";
    return out;
  }
  void forgetSeen() { rows_.clear(); }

 private:
  std::set<std::string> rows_;
  std::string whenText_;
  std::function<void()> whenAction_;
};

}  // namespace rixtest
