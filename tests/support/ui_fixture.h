#pragma once
// Shared rig for screen tests: a fake clock, a scripted terminal and a
// toolkit over them, with readers for the page that keep text and
// attributes apart (so a colour change does not break a layout test).
//
//   class MyScreen : public rixtest::UiFixture {};
//   TEST_F(MyScreen, Foo) { term.type("ab"); ...; EXPECT_EQ(rowText(13), "..."); }
//
// UiRig can also be held as a plain member where a fixture class does not fit;
// BasicUiRig<Terminal> puts the same readers over another scripted terminal
// (the office fixture's, which remembers every row it was shown).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/fake_clock.h"
#include "platform/scripted_terminal.h"
#include "ui/toolkit.h"

namespace rixtest {

// Where the fake clock starts and what the terminal does when its script runs out.
struct RigStart {
  platform::CivilDate today{1988, 8, 8};
  platform::TimeOfDay time{9, 0, 0, 0};
  platform::ScriptedTerminal::WhenEmpty whenEmpty = platform::ScriptedTerminal::WhenEmpty::Esc;
};

template <typename Terminal>
struct BasicUiRig {
  platform::FakeClock clock;
  Terminal term;
  ui::Toolkit tk{term, clock};

  explicit BasicUiRig(const RigStart& start = {}) : clock(start.today, start.time), term(clock, start.whenEmpty) {
    tk.InitScreenAndKeys();
  }

  // Characters of columns [column, column + length) of a row of the page.
  std::string text(int row, int column, int length) const {
    std::string out;
    for (int c = column; c < column + length && c <= platform::ScreenColumns; ++c)
      out.push_back(static_cast<char>(tk.cell(row, c).ch));
    return out;
  }
  // The whole row, trailing blanks removed.
  std::string rowText(int row) const {
    std::string out = text(row, 1, platform::ScreenColumns);
    out.erase(out.find_last_not_of(' ') + 1);
    return out;
  }
  // The same, as last presented to the terminal (what the user saw).
  std::string presentedRowText(int row) const {
    std::string out;
    const platform::Page& page = term.lastPresented();
    for (int c = 1; c <= platform::ScreenColumns; ++c)
      out.push_back(static_cast<char>(page[platform::cellIndex(row, c)].ch));
    out.erase(out.find_last_not_of(' ') + 1);
    return out;
  }
  std::uint8_t attr(int row, int column) const { return tk.attributeAt(row, column); }
  std::vector<std::uint8_t> attrs(int row, int column, int length) const {
    std::vector<std::uint8_t> out;
    for (int c = column; c < column + length && c <= platform::ScreenColumns; ++c)
      out.push_back(tk.attributeAt(row, c));
    return out;
  }
  // Attributes of a stretch of a row as runs, "1F*10 70*5": readable in a
  // failure message and easy to write as an expectation.
  std::string attrRuns(int row, int column = 1, int length = platform::ScreenColumns) const {
    std::string out;
    std::vector<std::uint8_t> a = attrs(row, column, length);
    for (std::size_t i = 0; i < a.size();) {
      std::size_t j = i;
      while (j < a.size() && a[j] == a[i]) ++j;
      char buf[16];
      std::snprintf(buf, sizeof buf, "%s%02X*%zu", out.empty() ? "" : " ", a[i], j - i);
      out += buf;
      i = j;
    }
    return out;
  }
  // True when every cell of the rectangle has the attribute.
  bool allAttr(int top, int left, int bottom, int right, std::uint8_t attribute) const {
    for (int r = top; r <= bottom; ++r)
      for (int c = left; c <= right; ++c)
        if (tk.attributeAt(r, c) != attribute) return false;
    return true;
  }
  // Fills the page with a recognisable pattern so that restores and
  // untouched cells can be checked.
  void fillPattern() {
    for (int r = 1; r <= platform::ScreenRows; ++r)
      tk.PutText(std::string(platform::ScreenColumns, static_cast<char>('a' + (r - 1) % 26)), r, 1,
                 static_cast<std::uint8_t>(0x10 + r));
  }
};

using UiRig = BasicUiRig<platform::ScriptedTerminal>;

class UiFixture : public ::testing::Test, public UiRig {};

}  // namespace rixtest
