// The record-file error screen: one case per row of its table of codes.
#include <gtest/gtest.h>

#include "platform/errors.h"
#include "records/record_file_error.h"
#include "support/test_office.h"

namespace {

// Calls ShowRecordFileError with one code after another and compares the box, its colours, the
// bell, the waiting time and the state of the record files with a table. Two views of the screen
// are used: tk.page() is the working page, which must be restored after a box that is not fatal,
// while the presented rows still hold the last picture shown, where the box can be found after the
// call returns. Time is read from the test clock, so waits are measured in ticks.
struct RecordFileError : ::testing::Test, rixtest::TestOffice {

  // Row and column of the first presented occurrence of text.
  std::pair<int, int> find(const std::string& text) const {
    for (int r = 1; r <= 25; ++r) {
      const std::string row = presentedRowText(r);
      if (auto c = row.find(text); c != std::string::npos) return {r, int(c) + 1};
    }
    // Rows and columns count from 1, so row 0 cannot be a real position and means the text was not
    // found.
    return {0, 0};
  }
};

struct Case {
  int code;
  const char* file;
  // Whether the frame carries the " ERROR n has occurred " title; the test also fails when a title
  // appears on a box that should have none.
  bool titled;
  std::vector<std::string> lines;
  bool timed;  // 4 seconds, else until a key
  // The call must throw ProgramEnd and leave every record file closed.
  bool fatal;
};

TEST_F(RecordFileError, EachRowOfTheTable) {
  // Read and write faults show all three lines; the other fatal codes leave out the first, as they
  // do not point to hardware.
  const std::string hardware[] = {"This may be a hardware problem.", "Note error information.", "Program cannot continue."};
  const Case cases[] = {
      {122, "CLIENTS", false, {"KEY NOT FOUND IN INDEX"}, true, false},
      {123, "CLIENTS", false, {"END OF INDEX ENCOUNTERED"}, true, false},
      {124, "PROVIDER", false, {"DUPLICATE KEY NOT ALLOWED"}, true, false},
      {1, "CLIENTS", true, {"INVALID FUNCTION", "Has SHARE.EXE been installed?"}, false, false},
      {106, "CLIENTS", true, {"INVALID FIELD NAME", "Check expression syntax."}, false, false},
      {119, "CLIENTS", true, {"FIELD NOT FOUND", "Check expression syntax."}, false, false},
      {133, "CLIENTS", true, {"UNKNOWN FIELD IN KEY EXPRESSION", "Check expression syntax."}, false, false},
      {149, "CLIENTS", true, {"ERROR IN KEY EXPRESSION", "Check expression syntax."}, false, false},
      {2, "CLIENTS.DBF", true, {"FILE NOT FOUND", "FILE: CLIENTS.DBF"}, false, false},
      {21, "A:", true, {"DRIVE NOT READY", "FILE: A:"}, false, false},
      {115, "SERVICES.DBF", true, {"FILE IS NOT A VALID DBF FILE", "FILE: SERVICES.DBF"}, false, false},
      {120, "SERVICES.NDX", true, {"FILE IS NOT A VALID NDX FILE", "FILE: SERVICES.NDX"}, false, false},
      {5, "CLIENTS.DBF", false, {"File CLIENTS.DBF in use - retry later."}, true, false},
      {61, "CLIENTS.NDX", true, {"DISK FULL", "FILE: CLIENTS.NDX"}, false, false},
      {104, "CLIENTS.NDX", true, {"NOT A FILE", "CLIENTS.NDX is not a file."}, false, false},
      {33, "CLIENTS.DBF", false, {"File CLIENTS.DBF in use - retry later."}, true, false},
      {70, "PROVIDER.DBS", true, {"PERMISSION DENIED", "File PROVIDER.DBS cannot be written."}, false, false},
      {36, "CLIENTS", true, {"SHARING BUFFER OVERFLOW", "Increase number of SHARE locks."}, false, false},
      {113, "CLIENTS", true, {"INVALID RECORD NUMBER", "Try re-indexing"}, false, false},
      {155, "CLIENTS.NDX", true, {"INDEX FILE IS DAMAGED", "Try re-indexing"}, false, false},
      {30, "CLIENTS.DBF", true, {"READ FAULT", "FILE: CLIENTS.DBF", hardware[0], hardware[1], hardware[2]}, false, true},
      {29, "CLIENTS.DBF", true, {"WRITE FAULT", "FILE: CLIENTS.DBF", hardware[0], hardware[1], hardware[2]}, false, true},
      {250, "CLIENTS.DBF", true, {"UNDEFINED ERROR", "FILE: CLIENTS.DBF", hardware[1], hardware[2]}, false, true},
      {8, "CLIENTS.DBF", true, {"INSUFFICIENT MEMORY", "FILE: CLIENTS.DBF", hardware[1], hardware[2]}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("code " + std::to_string(c.code));
    // An open file makes the difference visible: a fatal code must close it, any other must leave
    // it open.
    ASSERT_TRUE(files.services.open());
    // A page full of pattern shows up a box that was not fully taken away, which a blank page
    // could hide.
    fillPattern();
    const platform::Page before = tk.page();
    // The bell count adds up across calls, so it is cleared for each row to expect exactly one
    // ring.
    term.clearSounds();
    const platform::Ticks start = clock.now();
    if (c.fatal) {
      EXPECT_THROW(files.ShowRecordFileError(c.code, c.file), platform::ProgramEnd);
      EXPECT_FALSE(files.anyFileOpen()) << "fatal codes close every record file";
      EXPECT_FALSE(files.services.isOpen());
    } else {
      EXPECT_NO_THROW(files.ShowRecordFileError(c.code, c.file));
      EXPECT_EQ(tk.page(), before) << "the screen is put back";
      EXPECT_TRUE(files.services.isOpen());
      files.services.close();
    }
    EXPECT_EQ(files.fileInUse(), c.file) << "named on the fatal screen";
    EXPECT_EQ(term.bellCount(), 1);
    // The box: its lines one below the other at one column, the title on
    // the frame row above them.
    auto [row, column] = find(c.lines[0]);
    // The rows and the cell below are worked out from this position, so nothing after it makes
    // sense if the first line was not found.
    ASSERT_GT(row, 0) << c.lines[0];
    for (std::size_t k = 1; k < c.lines.size(); ++k)
      EXPECT_EQ(presentedRowText(row + int(k)).substr(std::size_t(column - 1), c.lines[k].size()), c.lines[k]);
    const std::string title = " ERROR " + std::to_string(c.code) + " has occurred ";
    EXPECT_EQ(presentedRowText(row - 1).find(title) != std::string::npos, c.titled);
    // The 20 characters under the last line, from the same column, may hold frame or pattern but
    // no letters, so an extra line of text in the box is caught.
    const std::string below = presentedRowText(row + int(c.lines.size())).substr(std::size_t(column - 1), 20);
    EXPECT_EQ(below.find_first_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos)
        << "no further line: " << below;
    const platform::Cell cell = term.lastPresented()[platform::cellIndex(row, column)];
    EXPECT_EQ(cell.attr, ui::MakeAttribute(7, 4)) << "grey on red";
    EXPECT_EQ(tk.BoxColours.background, 7) << "box colours back to the default";
    const platform::Ticks waited = clock.now() - start;
    // A timed box runs its full 4 seconds on the test clock, give or take 2 ticks; the others must
    // end on the key with the clock unmoved.
    if (c.timed)
      EXPECT_NEAR(double(waited), 4 * platform::TicksPerSecond, 2.0);
    else
      EXPECT_EQ(waited, 0) << "waits for a key (the script's Esc)";
  }
}

TEST_F(RecordFileError, SuccessAndAlreadyShownSayNothing) {
  // 0 stands for success and 999 for an error already shown. An unchanged present count proves
  // that no box appeared even for a moment, which comparing the page alone would miss.
  for (int code : {0, 999}) {
    fillPattern();
    const platform::Page before = tk.page();
    const int presents = term.presentCount();
    files.ShowRecordFileError(code, "CLIENTS.DBF");
    EXPECT_EQ(tk.page(), before) << code;
    EXPECT_EQ(term.presentCount(), presents) << code;
    EXPECT_EQ(term.bellCount(), 0) << code;
  }
}

TEST_F(RecordFileError, DuplicateKeyBoxClosesOnAKeyBeforeItsTime) {
  // The key is waiting before the box opens, so the box must close at once instead of after its 4
  // seconds, and must use the key up so that it does not reach the next screen.
  term.type("x");
  const platform::Ticks start = clock.now();
  files.ShowRecordFileError(124, "CLIENTS.NDX");
  EXPECT_EQ(clock.now(), start);
  EXPECT_EQ(term.keysLeft(), 0u);
}

}  // namespace
