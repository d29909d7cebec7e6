// Quit never ends a run with book changes unsaved without a word: Exit no
// backup (and Backup and exit) saves the book first; when that fails the
// message is shown and the user is asked before the run ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "office_fixture.h"
#include "support/child_process.h"

namespace {

namespace fs = std::filesystem;
using rixtest::OfficeRun;
using ui::keys::Enter;
using ui::keys::Esc;
using ui::keys::F6;

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// In a child process: the office on a disk of its own; a block is booked
// while there is room, the disk fills, and leaving the day screen fails to
// save (its message answered). Then Quit / Exit no backup, whose save fails
// as well, and its message answered; with roomAtTheQuestion the disk has
// room again once the question is shown. `then` scripts the rest.
template <typename Then>
void quitOnAFullDisk(const fs::path& dir, rixtest::RecordingTerminal& term, bool roomAtTheQuestion, Then then) {
  rixtest::inChild([&] {
    std::map<std::string, std::string> files;
    for (const auto& f : fs::directory_iterator(dir)) files[f.path().filename().string()] = slurp(f.path());
    rixtest::FullDisk disk(dir);
    for (const auto& [name, bytes] : files) std::ofstream(dir / name, std::ios::binary) << bytes;
    const std::string before = slurp(dir / "APPTS.SCH");
    term.press(Enter);  // date
    term.press(Enter);  // office-information reminder
    term.type("s");     // no start-up update
    term.type("a");
    term.press(Enter);  // Appts / the day schedule
    term.press(F6);
    term.type("15");
    term.press(Enter);  // a block, journaled while there is room
    term.whenShown("-NOT AVAILABLE-", [&] {
      disk.fill();
      if (roomAtTheQuestion) term.whenShown("Book not saved - exit anyway?", [&] { disk.free(); });
    });
    term.press(Esc);    // leaving the screen: the save fails
    term.press(Enter);  // its message
    term.type("qe");    // Quit / Exit no backup: the save fails again
    term.press(Enter);  // its message
    then(disk, before);
  });
}

class QuitSaves : public OfficeRun {};

TEST_F(QuitSaves, TheBookIsSavedFirstAndAFailedSaveAsksBeforeTheRunEnds) {
  quitOnAFullDisk(dir, term, true, [&](rixtest::FullDisk&, const std::string& before) {
    term.press(Enter);  // "No" (the first choice): the run goes on
    term.type("qe");    // with room again: saved, and the run ends
    EXPECT_EQ(run(""), 0);
    EXPECT_EQ(term.keysLeft(), 0u);
    EXPECT_TRUE(term.seen("Appt file write error#  61 . Press a key"));
    EXPECT_EQ(slurp(dir / "APPTS.SCH").size(), before.size() + 23);
    EXPECT_TRUE(term.seen("RIX says '"));
  });
}

TEST_F(QuitSaves, ARunEndedAnywayAfterAFailedSaveKeepsTheChangeInTheJournal) {
  quitOnAFullDisk(dir, term, false, [&](rixtest::FullDisk& disk, const std::string& before) {
    term.type("y");  // exit anyway
    EXPECT_EQ(run(""), 0);
    EXPECT_EQ(term.keysLeft(), 0u);
    EXPECT_TRUE(term.seen("Book not saved - exit anyway?"));
    EXPECT_EQ(slurp(dir / "APPTS.SCH"), before);
    disk.free();
    // The next start has the block from the journal, and Quit saves it.
    term.press(Enter);
    term.press(Enter);
    term.type("s");
    term.type("qe");
    EXPECT_EQ(run(""), 0);
    EXPECT_EQ(slurp(dir / "APPTS.SCH").size(), before.size() + 23);
  });
}

}  // namespace
