#pragma once
// A day schedule screen over an in-memory book in the test office on
// 08/08/88, for the day screen's tests and those of the functions its keys
// call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book/day/day_screen.h"
#include "screens/book/day_book_builder.h"
#include "support/test_book.h"

namespace rixtest {

class DayFixture : public ::testing::Test, public TestBook {
 protected:
  DayFixture() {
    config.minIncrement = 15;
    config.normalStart = hm(8, 0);
    config.providerTitle = "doctor    ";
    run.setViewDate(mdy(8, 8, 1988));
  }

  void use(const rixtest::BookBuilder& b) { static_cast<book::BookTables&>(store) = b.t; }
  // The idle save keeps a deadline pending, so the script ends with its own Esc.
  void open() {
    term.press(platform::keys::Esc);
    book::openDaySchedule(book::DayScreenEnv{tk, store, files, run, config, client, printer, form});
  }

  // Columns 3 .. 54 of time row r (screen row r + 5), trailing blanks removed.
  std::string timeRow(int r) const {
    std::string s = text(r + 5, 3, 52);
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  }
  std::vector<std::string> timeRows(int from, int to) const {
    std::vector<std::string> out;
    for (int r = from; r <= to; ++r) out.push_back(timeRow(r));
    return out;
  }
  // The rows of the page as they are while the key wait after `afterTicks`
  // runs (for states inside a box or before the closing Esc); probes of
  // other names can stand at the same time.
  void snapshotAt(platform::Ticks afterTicks, std::vector<std::string>& rows, const std::string& name = "probe") {
    tk.setTimer(name, tk.now() + afterTicks, [this, &rows] {
      rows.clear();
      for (int r = 1; r <= 25; ++r) rows.push_back(rowText(r));
    });
  }
};

}  // namespace rixtest
